/*
 * Owns one connected socket and buffers what arrives on it. Receive moves the waiting bytes into
 * m_pending, and the reading methods cut their results from there, so what one leaves over is
 * there for the next. WaitUntil alternates between reading and running the application's events,
 * which lets a client on the same thread answer; WaitReadable only polls. Barrier builds on this:
 * it sends a PING and returns what came before the matching PONG.
 */
#include "tests/harness/LoopbackPeer.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "framework/ui/CWinApp.h"

namespace {

// Each barrier's mark is new in the process, so that a late answer to an earlier one cannot
// pass for it.
unsigned g_nMarks = 0;

}  // namespace

LoopbackPeer::~LoopbackPeer() {
    Close();
}

LoopbackPeer::LoopbackPeer(LoopbackPeer&& other) noexcept
    : m_fd(other.m_fd), m_sawClose(other.m_sawClose), m_pending(std::move(other.m_pending)) {
    // The source gives up the descriptor, or its destructor would close the connection that was
    // just moved.
    other.m_fd = -1;
}

LoopbackPeer& LoopbackPeer::operator=(LoopbackPeer&& other) noexcept {
    if (this != &other) {
        // The connection held so far is closed before its descriptor is overwritten.
        Close();
        m_fd = other.m_fd;
        m_sawClose = other.m_sawClose;
        m_pending = std::move(other.m_pending);
        other.m_fd = -1;
    }
    return *this;
}

bool LoopbackPeer::SendAll(std::string_view bytes, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t r =
            ::send(m_fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (r > 0) {
            sent += static_cast<size_t>(r);
            continue;
        }
        if (r < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
            return false;
        }
        // The limit is checked only when send took nothing, so a transfer that keeps moving may
        // run longer.
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        // Waits at most 10 ms for room, so the deadline is looked at again soon.
        pollfd p{m_fd, POLLOUT, 0};
        ::poll(&p, 1, 10);
    }
    return true;
}

void LoopbackPeer::ShutdownSend() {
    ::shutdown(m_fd, SHUT_WR);
}

void LoopbackPeer::Receive() {
    if (m_fd < 0) {
        return;
    }
    char buffer[65536];
    for (;;) {
        const ssize_t r = ::recv(m_fd, buffer, sizeof(buffer), MSG_DONTWAIT);
        if (r > 0) {
            m_pending.append(buffer, static_cast<size_t>(r));
            continue;
        }
        // An orderly end and a real error, such as a reset, both count as closed; an empty or
        // interrupted read does not.
        if (r == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
            m_sawClose = true;
        }
        return;
    }
}

// Runs the application's waiting events and reads, until done holds or the time runs out.
bool LoopbackPeer::WaitUntil(const std::function<bool()>& done, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // Reading and testing come before the deadline check, so even a timeout of 0 finds what
        // has already arrived.
        Receive();
        if (done()) {
            return true;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        AfxPumpWaitingMessages();
        WaitReadable(1);
    }
}

bool LoopbackPeer::WaitReadable(int timeoutMs) {
    pollfd p{m_fd, POLLIN, 0};
    // Without a socket poll gets no descriptors, sleeps for the timeout and reports nothing
    // readable.
    return ::poll(&p, m_fd >= 0 ? 1 : 0, timeoutMs) > 0;
}

std::string LoopbackPeer::ReadAvailable() {
    Receive();
    std::string out;
    out.swap(m_pending);
    return out;
}

std::vector<std::string> LoopbackPeer::ReadLines() {
    Receive();
    std::vector<std::string> lines;
    size_t end;
    // Only finished lines are taken: from "a\r\nb" the result is "a", and "b" stays pending until
    // its line feed comes.
    while ((end = m_pending.find('\n')) != std::string::npos) {
        std::string line = m_pending.substr(0, end);
        m_pending.erase(0, end + 1);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string LoopbackPeer::ReadUntil(const std::string& needle, int timeoutMs) {
    size_t end = std::string::npos;
    // The predicate also records where the needle starts, for the cut below.
    WaitUntil([&] { return (end = m_pending.find(needle)) != std::string::npos; }, timeoutMs);
    if (end == std::string::npos) {
        // On a timeout everything read so far is handed over and the buffer is left empty.
        return ReadAvailable();
    }
    std::string head = m_pending.substr(0, end + needle.size());
    m_pending.erase(0, end + needle.size());
    return head;
}

std::string LoopbackPeer::NewMark() {
    return "mark-" + std::to_string(++g_nMarks);
}

std::string LoopbackPeer::Barrier() {
    return Barrier([this](const std::string& ping) { SendAll(ping); });
}

std::string LoopbackPeer::Barrier(const std::function<void(const std::string& ping)>& deliver) {
    const std::string mark = NewMark();
    deliver("PING :" + mark + "\r\n");
    // The line end belongs to the needle, so that mark-1 is not found in the answer for mark-10.
    const std::string pong = "PONG :" + mark + "\r\n";
    std::string before = ReadUntil(pong);
    // ReadUntil returns text without the needle on a timeout, so the ending tells whether the PONG
    // came.
    if (before.size() < pong.size() ||
        before.compare(before.size() - pong.size(), pong.size(), pong) != 0) {
        // The note becomes part of the result, so a comparison with the expected text fails and
        // shows which mark was missing.
        return before + "(no PONG :" + mark + " came)";
    }
    before.resize(before.size() - pong.size());
    return before;
}

void LoopbackPeer::SetReceiveBuffer(int bytes) {
    ::setsockopt(m_fd, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof(bytes));
}

void LoopbackPeer::Close(bool bReset) {
    if (m_fd < 0) {
        return;
    }
    if (bReset) {
        // Lingering for zero seconds makes close drop unsent data and send a reset instead of an
        // orderly end.
        linger value{1, 0};
        ::setsockopt(m_fd, SOL_SOCKET, SO_LINGER, &value, sizeof(value));
    }
    ::close(m_fd);
    // Makes a second Close do nothing. Bytes already in m_pending can still be read afterwards.
    m_fd = -1;
}
