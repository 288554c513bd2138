// A small IRC server for the flood benchmarks: accepts one client on loopback, waits for its
// registration, welcomes it, waits for its JOIN of the last channel, then sends a flood of
// PRIVMSG lines with distinct senders, spread evenly over the channels, followed by a PING, and
// measures the time from the first line to the PONG that answers the PING.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/harness/LoopbackListener.h"
#include "tests/harness/TlsServerPeer.h"

class FloodServer {
public:
    FloodServer();
    ~FloodServer();
    FloodServer(const FloodServer&) = delete;
    FloodServer& operator=(const FloodServer&) = delete;

    // Whether it listens on 127.0.0.1, on a free port that the Connect dialog accepts.
    bool IsListening() const { return m_listener.IsListening(); }
    unsigned Port() const { return m_listener.Port(); }

    // The next client is served over TLS with the certificate and key files.
    void UseTls(const std::string& strCertFile, const std::string& strKeyFile);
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
    // Sends the flood and the PING after it; the time runs from the first line to the PONG.
    void Flood(int nLines, const std::vector<std::string>& channels);
    bool WaitForLineContaining(const std::string& strNeedle);
    bool Send(const std::string& strBytes);

    LoopbackListener m_listener;
    LoopbackPeer m_peer;        // used by the server thread until Finish joins it
    std::string m_strCertFile;  // empty: plain TCP
    std::string m_strKeyFile;
    std::unique_ptr<TlsServerPeer> m_tls;  // over m_peer's connection, for TLS
    std::string m_strReceived;
    std::thread m_thread;
    std::atomic<bool> m_bDone{false};
    double m_dSeconds = -1;
};
