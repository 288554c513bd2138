// A server that stops reading but keeps sending PINGs: accepts one client on loopback with a
// small receive buffer, sends it a number of PING lines from a helper thread without ever
// reading, then one message to a channel, and closes its sending side.
#pragma once

#include <string>
#include <thread>

#include "tests/harness/LoopbackListener.h"

class PingFlooder {
public:
    PingFlooder();
    ~PingFlooder();
    PingFlooder(const PingFlooder&) = delete;
    PingFlooder& operator=(const PingFlooder&) = delete;

    bool IsListening() const { return m_listener.IsListening(); }
    unsigned Port() const { return m_listener.Port(); }
    // Serves the next client with nPings PINGs, then the message "done" to the channel.
    void Start(int nPings, const std::string& strChannel);
    // Joins the helper thread and closes the connection.
    void Finish();

private:
    LoopbackListener m_listener;
    LoopbackPeer m_peer;  // written by the helper thread until Finish joins it
    std::thread m_thread;
};
