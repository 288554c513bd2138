// A small IRC server for the flood benchmarks: accepts one client on loopback, waits for its
// registration, welcomes it, waits for its JOIN of the last channel, then sends a flood of
// PRIVMSG lines with distinct senders, spread evenly over the channels, followed by a PING, and
// measures the time from the first line to the PONG that answers the PING.
#pragma once

#include <atomic>
#include <string>
#include <thread>
#include <vector>

class FloodServer {
public:
    FloodServer() = default;
    ~FloodServer();
    FloodServer(const FloodServer&) = delete;
    FloodServer& operator=(const FloodServer&) = delete;

    // Listens on 127.0.0.1 on a free port in 1..32766.
    bool Listen();
    int Port() const { return m_nPort; }

    // Serves one client on a thread of its own.
    void Start(int nLines, const std::string& strChannel);
    void Start(int nLines, const std::vector<std::string>& channels);
    bool IsDone() const { return m_bDone.load(); }
    // Seconds from the first flood line to the PONG; negative when the run failed.
    double Seconds() const { return m_dSeconds; }
    // Joins the server thread.
    void Finish();

private:
    void Serve(int nLines, std::vector<std::string> channels);
    bool WaitForLineContaining(int fd, std::string& strBuffer, const std::string& strNeedle);
    bool SendAll(int fd, const std::string& strData);

    int m_listenFd = -1;
    int m_nPort = 0;
    std::thread m_thread;
    std::atomic<bool> m_bDone{false};
    double m_dSeconds = -1;
};
