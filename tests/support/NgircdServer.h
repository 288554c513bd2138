// A real IRC server for end-to-end tests: Debian's ngircd, started in the foreground on a free
// loopback port (in 1..32766, the range the Connect dialog accepts) with a temporary
// configuration (no PAM, no ident, no DNS, a short ping timeout), and stopped again.
#pragma once

#include <gtest/gtest.h>

#include <sys/types.h>
#include <string>

class NgircdServer {
public:
    static constexpr const char* kProgram = "/usr/sbin/ngircd";
    static constexpr const char* kName = "irc.test.local";
    // Seconds of silence after which the server PINGs a client; its minimum.
    static constexpr int kPingTimeoutSeconds = 5;

    NgircdServer() = default;
    ~NgircdServer();
    NgircdServer(const NgircdServer&) = delete;
    NgircdServer& operator=(const NgircdServer&) = delete;

    static bool IsInstalled();
    // Starts the server and waits until it accepts connections. On failure error says why.
    bool Start(std::string& error);
    void Stop();
    bool IsRunning() const { return m_pid > 0; }
    int Port() const { return m_nPort; }
    // The server's log (its standard output and error), for failure messages.
    std::string Log() const;

private:
    bool TryStart(int nPort, std::string& error);
    bool WriteConfig(int nPort, std::string& error) const;
    bool WaitUntilListening(int nTimeoutMs) const;

    std::string m_strDir;
    pid_t m_pid = -1;
    int m_nPort = 0;
};

// Base of end-to-end tests: each test gets its own running server. Without ngircd the test
// is skipped, or fails when CI=true.
class NgircdTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    NgircdServer m_server;
};
