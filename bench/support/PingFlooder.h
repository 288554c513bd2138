// A server that stops reading but keeps sending PINGs: accepts one client on loopback with a
// small receive buffer, sends it a number of PING lines from a helper thread without ever
// reading, then one message to a channel, and closes its sending side.
#pragma once

#include <string>
#include <thread>

class PingFlooder {
public:
    PingFlooder();
    ~PingFlooder();
    PingFlooder(const PingFlooder&) = delete;
    PingFlooder& operator=(const PingFlooder&) = delete;

    bool IsListening() const { return m_fd >= 0; }
    unsigned Port() const { return m_port; }
    // Serves the next client with nPings PINGs, then the message "done" to the channel.
    void Start(int nPings, const std::string& strChannel);
    // Joins the helper thread and closes the connection.
    void Finish();

private:
    int m_fd = -1;
    int m_conn = -1;
    unsigned m_port = 0;
    std::thread m_thread;
};
