// A real IRC server program for end-to-end tests, started in the foreground on a free loopback
// port (in 1..32766, the range the Connect dialog accepts) with a temporary configuration that
// a subclass writes, and stopped again. Its standard output and error go to a log in the
// temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <sys/types.h>
#include <string>
#include <vector>

class ServerProcess {
public:
    ServerProcess() = default;
    virtual ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // Starts the server and waits until it accepts connections. On failure error says why.
    bool Start(std::string& error);
    void Stop();
    // Stops the server and starts it again on the same port, with a configuration written anew.
    bool Restart(std::string& error);
    bool IsRunning() const { return m_pid > 0; }
    int Port() const { return m_nPort; }
    // The server's log, for failure messages.
    std::string Log() const;

protected:
    virtual const char* Program() const = 0;
    // Writes the configuration for nPort into the folder.
    virtual bool WriteConfig(const std::string& strDir, int nPort, std::string& error) const = 0;
    // The arguments after the program's name.
    virtual std::vector<std::string> Arguments(const std::string& strDir) const = 0;

private:
    bool TryStart(int nPort, std::string& error);
    bool WaitUntilListening(int nTimeoutMs) const;

    std::string m_strDir;
    pid_t m_pid = -1;
    int m_nPort = 0;
};

// Fails under CI=true (the suite must run there), and skips otherwise.
void FailOrSkipMissing(const char* pszProgram);

// Stops the child process pid (SIGTERM, SIGKILL after 5 s) and reaps it; pid becomes -1.
// Nothing happens for a pid that is not positive.
void StopChildProcess(pid_t& pid);

// Base of end-to-end tests: each test gets its own running server of type Server. Without the
// server's program the test is skipped, or fails when CI=true.
template <class Server>
class ServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Server::IsInstalled()) {
            FailOrSkipMissing(Server::kProgram);
            return;
        }
        std::string error;
        ASSERT_TRUE(m_server.Start(error)) << error;
    }
    void TearDown() override { m_server.Stop(); }

    Server m_server;
};
