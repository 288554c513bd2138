#include "bench/support/LoopbackBlast.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <vector>

namespace {

sockaddr_in Loopback(unsigned port) {
    sockaddr_in sin{};
    sin.sin_family = AF_INET;
    sin.sin_port = htons(static_cast<uint16_t>(port));
    sin.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return sin;
}

}  // namespace

LoopbackBlaster::LoopbackBlaster() {
    m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in sin = Loopback(0);
    ::bind(m_fd, reinterpret_cast<sockaddr*>(&sin), sizeof(sin));
    ::listen(m_fd, 4);
    socklen_t len = sizeof(sin);
    ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&sin), &len);
    m_port = ntohs(sin.sin_port);
}

LoopbackBlaster::~LoopbackBlaster() {
    Join();
    ::close(m_fd);
}

void LoopbackBlaster::Start(size_t bytes) {
    Join();
    m_thread = std::thread([fd = m_fd, bytes] {
        const int conn = ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
        if (conn < 0) {
            return;
        }
        std::vector<char> block(256 * 1024);
        for (size_t i = 0; i < block.size(); ++i) {
            block[i] = static_cast<char>('a' + i % 26);
        }
        size_t left = bytes;
        while (left > 0) {
            const size_t n = left < block.size() ? left : block.size();
            const ssize_t r = ::send(conn, block.data(), n, MSG_NOSIGNAL);
            if (r < 0) {
                if (errno == EINTR) {
                    continue;
                }
                break;
            }
            left -= static_cast<size_t>(r);
        }
        ::close(conn);
    });
}

void LoopbackBlaster::Join() {
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

size_t PlainPollReceive(unsigned port, bool bDrain, double* pSeconds) {
    const auto start = std::chrono::steady_clock::now();
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in sin = Loopback(port);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&sin), sizeof(sin)) < 0) {
        ::close(fd);
        *pSeconds = 0;
        return 0;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    size_t total = 0;
    char buffer[521];
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            break;
        }
        ssize_t r;
        do {
            r = ::recv(fd, buffer, 520, 0);
            if (r > 0) {
                buffer[r] = '\0';
                total += static_cast<size_t>(r);
            }
        } while (bDrain && r > 0);
        if (r == 0 || (r < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
            break;
        }
    }
    ::close(fd);
    *pSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return total;
}
