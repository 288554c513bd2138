/*
 * Turns the -1-and-errno convention of the system calls into one signed number, mostly through
 * Result, so that callers need not look at errno. Nothing is remembered between calls, and the
 * descriptor stays the caller's to close. PendingError and ResolveIPv4 differ from the rest: one
 * gives a positive errno value, the other a bool.
 */
#include "framework/net/PosixSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace AfxPosix {

namespace {

// errno means something only right after a failed call, so the system call is made in the argument
// itself: connect giving -1 with EINPROGRESS becomes -EINPROGRESS.
int Result(long r) {
    return r < 0 ? -errno : static_cast<int>(r);
}

}  // namespace

int StreamSocket() {
    return Result(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
}

int Close(int fd) {
    return Result(::close(fd));
}

int Connect(int fd, const sockaddr* addr, int len) {
    return Result(::connect(fd, addr, static_cast<socklen_t>(len)));
}

int PendingError(int fd) {
    // Reading SO_ERROR also clears it, so a second call gives 0 and the caller must keep the first
    // value.
    int error = 0;
    socklen_t len = sizeof(error);
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len) < 0) {
        return errno;
    }
    return error;
}

long Send(int fd, const void* buf, long len, bool oob) {
    const ssize_t r = ::send(fd, buf, static_cast<size_t>(len), MSG_NOSIGNAL | (oob ? MSG_OOB : 0));
    return r < 0 ? -errno : r;
}

long Recv(int fd, void* buf, long len, bool peek, bool oob, bool dontWait) {
    // dontWait holds for this one call, whatever mode the handle is in.
    const int flags = (peek ? MSG_PEEK : 0) | (oob ? MSG_OOB : 0) | (dontWait ? MSG_DONTWAIT : 0);
    const ssize_t r = ::recv(fd, buf, static_cast<size_t>(len), flags);
    return r < 0 ? -errno : r;
}

int Accept(int fd) {
    // On Linux an accepted socket does not inherit these flags from the listener, so they are
    // asked for again.
    return Result(::accept4(fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
}

int Listen(int fd, int backlog) {
    return Result(::listen(fd, backlog));
}

int Bind(int fd, const char* dotted, unsigned port) {
    sockaddr_in sin{};
    sin.sin_family = AF_INET;
    sin.sin_port = htons(static_cast<uint16_t>(port));
    sin.sin_addr.s_addr = htonl(INADDR_ANY);
    // Only a dotted address passes: a host name such as localhost gives -EINVAL, without a lookup.
    if (dotted != nullptr && ::inet_pton(AF_INET, dotted, &sin.sin_addr) != 1) {
        return -EINVAL;
    }
    return Result(::bind(fd, reinterpret_cast<sockaddr*>(&sin), sizeof(sin)));
}

int GetSockName(int fd, std::string& dotted, unsigned& port) {
    sockaddr_in sin{};
    socklen_t len = sizeof(sin);
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&sin), &len) < 0) {
        return -errno;
    }
    char text[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &sin.sin_addr, text, sizeof(text));
    dotted = text;
    port = ntohs(sin.sin_port);
    return 0;
}

int SetLinger(int fd, bool on, int seconds) {
    linger value{};
    value.l_onoff = on ? 1 : 0;
    value.l_linger = seconds;
    return Result(::setsockopt(fd, SOL_SOCKET, SO_LINGER, &value, sizeof(value)));
}

int SetIntOption(int fd, int posixLevel, int posixName, int value) {
    return Result(::setsockopt(fd, posixLevel, posixName, &value, sizeof(value)));
}

int SetNonBlocking(int fd, bool on) {
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0) {
        return -errno;
    }
    // F_SETFL replaces the whole set, so the other status flags are written back as they were
    // read.
    return Result(::fcntl(fd, F_SETFL, on ? (flags | O_NONBLOCK) : (flags & ~O_NONBLOCK)));
}

int WaitReadable(int fd) {
    pollfd p{fd, POLLIN, 0};
    int r;
    do {
        // poll also returns for a hang-up or an error, so 1 means that a read will not wait, not
        // that data has come.
        r = ::poll(&p, 1, -1);
    } while (r < 0 && errno == EINTR);
    return Result(r);
}

bool ResolveIPv4(const char* host, unsigned port, void* out) {
    sockaddr_in sin{};
    sin.sin_family = AF_INET;
    sin.sin_port = htons(static_cast<uint16_t>(port));
    if (host == nullptr) {
        return false;
    }
    // A dotted address needs no lookup. For a name, getaddrinfo may block the thread, and the
    // first address found is the one used.
    if (::inet_pton(AF_INET, host, &sin.sin_addr) != 1) {
        addrinfo hints{};
        hints.ai_family = AF_INET;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        if (::getaddrinfo(host, nullptr, &hints, &found) != 0 || found == nullptr) {
            return false;
        }
        sin.sin_addr = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr;
        ::freeaddrinfo(found);
    }
    static_assert(sizeof(sin) == kIPv4AddressSize);
    std::memcpy(out, &sin, sizeof(sin));
    return true;
}

void IgnoreBrokenPipe() {
    ::signal(SIGPIPE, SIG_IGN);
}

int LevelSocket() {
    return SOL_SOCKET;
}
int OptionSendBuffer() {
    return SO_SNDBUF;
}
int OptionReceiveBuffer() {
    return SO_RCVBUF;
}
int OptionReuseAddress() {
    return SO_REUSEADDR;
}
int OptionKeepAlive() {
    return SO_KEEPALIVE;
}

}  // namespace AfxPosix
