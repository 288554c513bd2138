/*
 * Wraps loopback TCP sockets for tests. A LoopbackPeer owns one connected descriptor, which it
 * gets from LoopbackListener::Accept or ConnectLoopback and closes when destroyed; moving it hands
 * the descriptor over. Sending retries until a deadline, while reading takes only what has already
 * arrived. DescriptorExhauster makes new sockets fail by leaving no descriptor free.
 */
#include "tests/support/LoopbackPeer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <vector>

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

}  // namespace

LoopbackPeer::~LoopbackPeer() {
    Close();
}

LoopbackPeer::LoopbackPeer(LoopbackPeer&& other) noexcept
    : m_fd(other.m_fd), m_sawClose(other.m_sawClose) {
    // Without this both objects would close the same descriptor, and the second close could hit
    // one opened since under that number.
    other.m_fd = -1;
}

LoopbackPeer& LoopbackPeer::operator=(LoopbackPeer&& other) noexcept {
    if (this != &other) {
        // The descriptor held so far is closed before it is overwritten, or it would leak.
        Close();
        m_fd = other.m_fd;
        m_sawClose = other.m_sawClose;
        other.m_fd = -1;
    }
    return *this;
}

bool LoopbackPeer::SendAll(const std::string& bytes, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    size_t sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE
        // that would end the test process. A send may take only part: if 4 of 10 bytes go out, the
        // next call starts at offset 4.
        const ssize_t r =
            ::send(m_fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (r > 0) {
            sent += static_cast<size_t>(r);
            continue;
        }
        // A full send buffer and an interrupted call are worth another try; other errors are
        // final.
        if (r < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
            return false;
        }
        // Checked only after a send that made no progress, so data that keeps flowing is not cut
        // off.
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        // Waits for buffer space in steps of at most 10 ms, so the deadline is looked at again
        // soon.
        pollfd p{m_fd, POLLOUT, 0};
        ::poll(&p, 1, 10);
    }
    return true;
}

std::string LoopbackPeer::ReadAvailable() {
    std::string out;
    char buffer[65536];
    for (;;) {
        const ssize_t r = ::recv(m_fd, buffer, sizeof(buffer), MSG_DONTWAIT);
        if (r > 0) {
            out.append(buffer, static_cast<size_t>(r));
            continue;
        }
        // Zero means that the other side has finished sending. A negative result, such as EAGAIN
        // once the buffer is drained, ends the read without setting the flag. Bytes gathered
        // before either are still returned.
        if (r == 0) {
            m_sawClose = true;
        }
        return out;
    }
}

void LoopbackPeer::SetReceiveBuffer(int bytes) {
    ::setsockopt(m_fd, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof(bytes));
}

void LoopbackPeer::Close(bool bReset) {
    if (m_fd < 0) {
        return;
    }
    if (bReset) {
        // Lingering switched on with a time of 0 makes close discard unsent data and reset the
        // connection instead of ending it in order.
        linger value{1, 0};
        ::setsockopt(m_fd, SOL_SOCKET, SO_LINGER, &value, sizeof(value));
    }
    ::close(m_fd);
    m_fd = -1;
}

LoopbackListener::LoopbackListener(int receiveBuffer) {
    m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Has to come before listen, as accepted sockets inherit the size and the window is negotiated
    // during the handshake.
    if (receiveBuffer > 0) {
        ::setsockopt(m_fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof(receiveBuffer));
    }
    // Port 0 lets the system pick a free port, which getsockname reads back below.
    sockaddr_in sin = LoopbackAddress(0);
    ::bind(m_fd, reinterpret_cast<sockaddr*>(&sin), sizeof(sin));
    ::listen(m_fd, 16);
    socklen_t len = sizeof(sin);
    ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&sin), &len);
    m_port = ntohs(sin.sin_port);
}

LoopbackListener::~LoopbackListener() {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

LoopbackPeer LoopbackListener::Accept(int timeoutMs) {
    pollfd p{m_fd, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0) {
        return LoopbackPeer();
    }
    const int fd = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd >= 0) {
        // The accepted socket does not inherit this mode from the listener.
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
    // Set only after connecting: on a non-blocking socket connect could return EINPROGRESS, which
    // the check above would take for a failure.
    MakeNonBlocking(fd);
    return LoopbackPeer(fd);
}

// Binds to a port of the system's choice without listening and frees it again, so a connection to
// it is refused as long as nobody else takes it.
unsigned UnusedLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in sin = LoopbackAddress(0);
    ::bind(fd, reinterpret_cast<sockaddr*>(&sin), sizeof(sin));
    socklen_t len = sizeof(sin);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&sin), &len);
    ::close(fd);
    return ntohs(sin.sin_port);
}

DescriptorExhauster::DescriptorExhauster() {
    rlimit limit{};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    m_oldLimit = limit.rlim_cur;
    // A limit just above the descriptors in use, then every free one below it taken.
    int highest = 0;
    for (int fd = 0; fd < 4096; ++fd) {
        if (::fcntl(fd, F_GETFD) >= 0) {
            highest = fd;
        }
    }
    limit.rlim_cur = static_cast<rlim_t>(highest + 8);
    ::setrlimit(RLIMIT_NOFILE, &limit);
    for (;;) {
        const int fd = ::dup(0);
        // dup takes the lowest free number, so gaps below highest are filled as well before it
        // fails at the limit.
        if (fd < 0) {
            break;
        }
        m_fds.push_back(fd);
    }
}

void DescriptorExhauster::Release() {
    for (int fd : m_fds) {
        ::close(fd);
    }
    m_fds.clear();
}

DescriptorExhauster::~DescriptorExhauster() {
    // Does nothing after an earlier Release, which emptied m_fds; closing those numbers twice
    // could hit descriptors opened since.
    Release();
    // Read afresh so that the hard limit is passed back unchanged and only the soft one is
    // restored.
    rlimit limit{};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(m_oldLimit);
    ::setrlimit(RLIMIT_NOFILE, &limit);
}
