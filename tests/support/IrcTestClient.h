// A small scripted IRC client for end-to-end tests: a loopback connection that registers,
// joins, sends lines and waits for lines it expects. Waiting keeps the toolkit's event loop
// running, so the client under test goes on working meanwhile. Server PINGs are answered.
#pragma once

#include <string>
#include <vector>

#include "tests/harness/LoopbackListener.h"

class IrcTestClient {
public:
    IrcTestClient() = default;
    IrcTestClient(const IrcTestClient&) = delete;
    IrcTestClient& operator=(const IrcTestClient&) = delete;

    bool Connect(int nPort);
    // NICK and USER, then waits for the welcome reply.
    bool Register(const std::string& strNick, int nTimeoutMs = 10000);
    // JOIN, then waits for the end of the names list.
    bool Join(const std::string& strChannel, int nTimeoutMs = 10000);
    // Sends one line; CR LF is added.
    void Send(const std::string& strLine);
    void Close();

    // Waits for a line, received after the last line matched, that contains needle; the lines
    // up to it count as matched. Returns the line, or an empty string on timeout.
    std::string WaitForLine(const std::string& strNeedle, int nTimeoutMs = 10000);
    // TRUE when some line received so far contains needle.
    bool HasLine(const std::string& strNeedle);
    // Keeps reading (and answering PINGs) for nMs while the event loop runs.
    void Idle(int nMs);
    // Waits until the server has closed the connection.
    bool WaitForClose(int nTimeoutMs = 10000);

    const std::vector<std::string>& Lines() const { return m_lines; }
    std::string Transcript() const;

private:
    void Poll();

    LoopbackPeer m_peer;
    std::vector<std::string> m_lines;
    size_t m_nMatched = 0;
};
