// What a plain connection's receives read from the handle ahead of the caller, private to the
// framework's socket files. A caller that asks for a few hundred bytes per receive gets them
// from one large read of the handle instead of one system call each; the bytes, their order and
// the results the caller sees (data, 0 at the peer's close, an error after the data before it)
// are those of reading the handle directly.
#pragma once

#include <cstddef>
#include <memory>

class CReadAhead {
public:
    // Reads at most len bytes into buf: from what is held, topped up first from fd when less
    // than len is held. A peek leaves the bytes held. Returns the bytes read, 0 when the peer
    // has closed and nothing is held, or -errno (a failure only once what came before it is
    // read). With bytes held, the top-up never blocks.
    long Receive(int fd, void* buf, long len, bool peek);
    bool HoldsData() const { return m_begin < m_end; }
    // Forgets what is held (the handle is being closed).
    void Clear();

private:
    // One read of fd into the free room behind what is held: the bytes read, or 0 or -errno.
    long Fill(int fd);

    std::unique_ptr<char[]> m_buffer;  // made at the first receive
    size_t m_begin = 0;
    size_t m_end = 0;
    long m_deferredError = 0;  // a failure that came while bytes were still held
};
