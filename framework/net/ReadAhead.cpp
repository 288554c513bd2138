#include "framework/net/ReadAhead.h"

#include <algorithm>
#include <cstring>

#include "framework/net/PosixSocket.h"
#include "framework/net/WinSockErrors.h"

namespace {

// Large enough that a flood costs one system call per few hundred lines; small enough to keep
// per connection.
constexpr size_t kReadAheadBytes = 64 * 1024;

}  // namespace

long CReadAhead::Receive(int fd, void* buf, long len, bool peek) {
    if (len <= 0) {
        return AfxPosix::Recv(fd, buf, len, peek, false, false);
    }
    const size_t nWanted = static_cast<size_t>(len);
    if (!HoldsData() && m_deferredError == 0 && nWanted >= kReadAheadBytes) {
        return AfxPosix::Recv(fd, buf, len, peek, false, false);  // no gain in copying twice
    }
    if (m_end - m_begin < nWanted && m_deferredError == 0) {
        const long r = Fill(fd);
        if (!HoldsData()) {
            return r;  // nothing came: the read's own 0 or failure
        }
    }
    if (!HoldsData()) {
        const long r = m_deferredError;  // the failure behind the bytes, now that they are read
        m_deferredError = 0;
        return r;
    }
    const size_t n = std::min(nWanted, m_end - m_begin);
    std::memcpy(buf, m_buffer.get() + m_begin, n);
    if (!peek) {
        m_begin += n;
        if (m_begin == m_end) {
            m_begin = m_end = 0;
        }
    }
    return static_cast<long>(n);
}

long CReadAhead::Fill(int fd) {
    if (m_buffer == nullptr) {
        m_buffer = std::make_unique<char[]>(kReadAheadBytes);
    }
    if (m_begin > 0) {
        std::memmove(m_buffer.get(), m_buffer.get() + m_begin, m_end - m_begin);
        m_end -= m_begin;
        m_begin = 0;
    }
    const bool bHeld = HoldsData();
    // With bytes held the caller gets those now: the top-up must not wait on a blocking handle.
    const long r = AfxPosix::Recv(fd, m_buffer.get() + m_end,
                                  static_cast<long>(kReadAheadBytes - m_end), false, false, bHeld);
    if (r > 0) {
        m_end += static_cast<size_t>(r);
    } else if (r < 0 && bHeld && !AfxNet::WouldBlock(r)) {
        m_deferredError = r;
    }
    return r;
}

void CReadAhead::Clear() {
    m_buffer.reset();
    m_begin = m_end = 0;
    m_deferredError = 0;
}
