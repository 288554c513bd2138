/*
 * Creates loopback sockets and hands connections out as LoopbackPeer objects, which then own the
 * descriptors. The listener's constructor binds, then asks the system which port it got; a port of
 * 0 stands for failure throughout. Accepted and connected sockets are both made non-blocking
 * before they are handed over.
 */
#include "tests/harness/LoopbackListener.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <random>

namespace {

sockaddr_in LoopbackAddress(unsigned port) {
    sockaddr_in sin{};
    sin.sin_family = AF_INET;
    sin.sin_port = htons(static_cast<uint16_t>(port));
    sin.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return sin;
}

void MakeNonBlocking(int fd) {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
}

// A socket listening on the port (0: one of the system's choice), or -1.
int ListenOn(unsigned port, int receiveBuffer) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Set before listen, so that connections have the size from their handshake on.
    if (receiveBuffer > 0) {
        ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof(receiveBuffer));
    }
    sockaddr_in sin = LoopbackAddress(port);
    // A port already in use fails here, and the caller sees -1.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&sin), sizeof(sin)) != 0 || ::listen(fd, 16) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

LoopbackListener::LoopbackListener(int receiveBuffer)
    : LoopbackListener(ListenPort::Any, receiveBuffer) {}

LoopbackListener::LoopbackListener(ListenPort port, int receiveBuffer) {
    if (port == ListenPort::Any) {
        m_fd = ListenOn(0, receiveBuffer);
    } else {
        // A drawn port may be taken, so up to 50 are tried; m_fd starts at -1 and the first
        // success ends the loop.
        for (int attempt = 0; attempt < 50 && m_fd < 0; ++attempt) {
            m_fd = ListenOn(RandomDialogFieldPort(), receiveBuffer);
        }
    }
    if (m_fd < 0) {
        // m_port stays 0, which is what IsListening goes by.
        return;
    }
    sockaddr_in sin{};
    socklen_t len = sizeof(sin);
    ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&sin), &len);
    // Read back from the socket because a bind to port 0 leaves the choice to the system.
    m_port = ntohs(sin.sin_port);
}

LoopbackListener::~LoopbackListener() {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

LoopbackPeer LoopbackListener::Accept(int timeoutMs) {
    pollfd p{m_fd, POLLIN, 0};
    // The descriptor is tested first: poll ignores a negative one and would wait out the whole
    // time, or forever with -1.
    if (m_fd < 0 || ::poll(&p, 1, timeoutMs) <= 0) {
        return LoopbackPeer();
    }
    const int fd = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd >= 0) {
        // An accepted socket does not take over non-blocking mode from the listener on Linux, so
        // it is set here.
        MakeNonBlocking(fd);
    }
    return LoopbackPeer(fd);
}

LoopbackPeer ConnectLoopback(unsigned port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in sin = LoopbackAddress(port);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&sin), sizeof(sin)) < 0) {
        ::close(fd);
        return LoopbackPeer();
    }
    // Only after connect, which would otherwise return before the connection stands.
    MakeNonBlocking(fd);
    return LoopbackPeer(fd);
}

unsigned UnusedLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in sin = LoopbackAddress(0);
    ::bind(fd, reinterpret_cast<sockaddr*>(&sin), sizeof(sin));
    socklen_t len = sizeof(sin);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&sin), &len);
    ::close(fd);
    // The address was copied into sin before the close, so the port can still be read from it.
    return ntohs(sin.sin_port);
}

bool CanListenOnLoopback(unsigned port) {
    const int fd = ListenOn(port, 0);
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    return true;
}

unsigned RandomDialogFieldPort() {
    // Seeded once per process; the process id is mixed in so that processes running side by side
    // draw differently.
    static std::mt19937 s_random(std::random_device{}() ^ static_cast<unsigned>(::getpid()));
    // Both ends are included, so 10000 and 32766 can come up.
    return std::uniform_int_distribution<unsigned>(10000, 32766)(s_random);
}
