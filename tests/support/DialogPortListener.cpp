/*
 * Opens a loopback listener on a random port instead of letting the system choose one, since the
 * port must fit the dialog's range. Accept then turns a pending connection into a LoopbackPeer
 * that owns the new descriptor.
 */
#include "tests/support/DialogPortListener.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <random>

DialogPortListener::DialogPortListener() {
    std::mt19937 random(std::random_device{}());
    // A taken port makes bind or listen fail and another is drawn. After 50 failures m_fd stays
    // -1, which IsListening reports and Accept checks before polling.
    for (int attempt = 0; attempt < 50 && m_fd < 0; ++attempt) {
        const int nPort = std::uniform_int_distribution<int>(10000, 32766)(random);
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<uint16_t>(nPort));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
            ::listen(fd, 4) == 0) {
            m_fd = fd;
            m_nPort = nPort;
        } else {
            ::close(fd);
        }
    }
}

DialogPortListener::~DialogPortListener() {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

LoopbackPeer DialogPortListener::Accept(int timeoutMs) {
    pollfd p{m_fd, POLLIN, 0};
    if (m_fd < 0 || ::poll(&p, 1, timeoutMs) <= 0) {
        return LoopbackPeer();
    }
    const int fd = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd >= 0) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    return LoopbackPeer(fd);
}
