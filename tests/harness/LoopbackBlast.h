// The loopback side of the socket benchmark, on plain POSIX sockets: a peer that sends a
// given number of bytes as fast as it can from a helper thread, and the plain reader that the
// socket's receive path is compared with.
#pragma once

#include <cstddef>
#include <thread>

#include "tests/harness/LoopbackListener.h"

// Listens on 127.0.0.1; Start accepts one connection on a helper thread, sends the bytes as
// fast as the connection takes them and closes it.
class LoopbackBlaster {
public:
    LoopbackBlaster() = default;
    ~LoopbackBlaster();
    LoopbackBlaster(const LoopbackBlaster&) = delete;
    LoopbackBlaster& operator=(const LoopbackBlaster&) = delete;

    unsigned Port() const { return m_listener.Port(); }
    void Start(size_t bytes);
    void Join();

private:
    LoopbackListener m_listener;
    std::thread m_thread;
};

// Connects to 127.0.0.1:port and reads until the peer closes with a poll-and-recv loop, 520
// bytes per recv: one poll per recv, or with bDrain one poll and then recv until nothing is
// left. Returns the bytes read; *pSeconds gets the time from connect to the close.
size_t PlainPollReceive(unsigned port, bool bDrain, double* pSeconds);
