/*
 * Provides both ends of a loopback transfer: a helper thread that accepts one connection and
 * writes a repeating alphabet, and a reader that counts bytes until the stream ends. The sender
 * closes its peer when the thread's function returns, and that close is what ends the reader's
 * loop.
 */
#include "tests/harness/LoopbackBlast.h"

#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <string_view>

LoopbackBlaster::~LoopbackBlaster() {
    Join();
}

void LoopbackBlaster::Start(size_t bytes) {
    // Assigning to a thread that is still joinable would terminate the process, so an earlier run
    // is waited for first.
    Join();
    m_thread = std::thread([this, bytes] {
        // There is no time limit, so Join waits until a client has connected.
        LoopbackPeer peer = m_listener.Accept(-1);
        if (!peer.IsOpen()) {
            return;
        }
        std::string block(256 * 1024, '\0');
        for (size_t i = 0; i < block.size(); ++i) {
            block[i] = static_cast<char>('a' + i % 26);
        }
        for (size_t left = bytes; left > 0;) {
            // The last piece may be short: 600000 bytes go out as 262144, 262144 and 75712.
            const size_t n = left < block.size() ? left : block.size();
            if (!peer.SendAll(std::string_view(block).substr(0, n), 60000)) {
                break;
            }
            left -= n;
        }
    });
}

void LoopbackBlaster::Join() {
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

size_t PlainPollReceive(unsigned port, bool bDrain, double* pSeconds) {
    const auto start = std::chrono::steady_clock::now();
    LoopbackPeer peer = ConnectLoopback(port);
    if (!peer.IsOpen()) {
        *pSeconds = 0;
        return 0;
    }
    const int fd = peer.Fd();
    size_t total = 0;
    // One byte more than recv may fill, for the zero written after the data.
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
    peer.Close();
    *pSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return total;
}
