/*
 * Runs one server as a child process: the first Start makes a private folder, picks a free port,
 * has the subclass write the configuration, then forks and polls until a connection succeeds. Stop
 * ends and reaps the child but keeps the folder and port number, so Restart can come back on the
 * same port. The folder goes with the object.
 */
#include "tests/support/ServerProcess.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/harness/LoopbackListener.h"

// The child ends before its folder is deleted, so it can't write there any more. The error_code
// overload keeps a failed removal from throwing out of the destructor.
ServerProcess::~ServerProcess() {
    Stop();
    if (!m_strDir.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(m_strDir, ec);
    }
}

bool ServerProcess::Start(std::string& error) {
    if (m_strDir.empty()) {
        char templ[] = "/tmp/tolmaven-server-XXXXXX";
        if (mkdtemp(templ) == nullptr) {
            error = "cannot make a temporary folder";
            return false;
        }
        m_strDir = templ;
    }
    // A port can be taken between the check and the server's own bind, so a failed try moves on to
    // another random port.
    for (int attempt = 0; attempt < 20; ++attempt) {
        const unsigned nPort = RandomDialogFieldPort();
        if (CanListenOnLoopback(nPort) && TryStart(static_cast<int>(nPort), error)) {
            return true;
        }
    }
    error = std::string(Program()) + " did not start: " + error + "\n" + Log();
    return false;
}

bool ServerProcess::Restart(std::string& error) {
    const int nPort = m_nPort;
    Stop();
    // The port may linger a moment after the old process ended.
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (CanListenOnLoopback(static_cast<unsigned>(nPort)) && TryStart(nPort, error)) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    error = std::string(Program()) + " did not start again: " + error + "\n" + Log();
    return false;
}

bool ServerProcess::TryStart(int nPort, std::string& error) {
    if (!WriteConfig(m_strDir, nPort, error)) {
        return false;
    }
    std::vector<std::string> arguments = Arguments(m_strDir);
    arguments.insert(arguments.begin(), Program());
    std::vector<char*> argv;
    // argv borrows the strings' buffers, so arguments must not change or go away before execv.
    for (std::string& strArgument : arguments) {
        argv.push_back(strArgument.data());
    }
    argv.push_back(nullptr);
    const std::string strLog = m_strDir + "/server.log";
    const pid_t pid = fork();
    if (pid < 0) {
        error = "fork failed";
        return false;
    }
    if (pid == 0) {
        // O_TRUNC empties the log on each launch, so Log() shows the latest try only.
        const int fd = open(strLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd >= 0) {
            dup2(fd, 1);
            dup2(fd, 2);
        }
        execv(Program(), argv.data());
        // Reached only if execv fails. _exit skips the exit handlers and stdio buffers copied from
        // the test process.
        _exit(127);
    }
    m_pid = pid;
    m_nPort = nPort;
    if (WaitUntilListening(10000)) {
        return true;
    }
    error = "not listening on port " + std::to_string(nPort);
    Stop();
    return false;
}

bool ServerProcess::WaitUntilListening(int nTimeoutMs) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(nTimeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            return false;  // it ended, for example because the port was taken
        }
        if (ConnectLoopback(static_cast<unsigned>(m_nPort)).IsOpen()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

void StopChildProcess(pid_t& pid) {
    if (pid <= 0) {
        return;
    }
    kill(pid, SIGTERM);
    int status = 0;
    // waitpid gives 0 while the child runs, so 250 waits of 20 ms allow 5 s. Once the child is
    // reaped here, the next waitpid returns -1 and SIGKILL is not sent.
    for (int i = 0; i < 250 && waitpid(pid, &status, WNOHANG) == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (waitpid(pid, &status, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    pid = -1;
}

void ServerProcess::Stop() {
    StopChildProcess(m_pid);
}

std::string ServerProcess::Log() const {
    std::ifstream in(m_strDir + "/server.log");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// FAIL and GTEST_SKIP return from this function only, so the caller must return by itself
// afterwards.
void FailOrSkipMissing(const char* pszProgram) {
    const char* ci = std::getenv("CI");
    if (ci != nullptr && std::strcmp(ci, "true") == 0) {
        FAIL() << pszProgram << " is missing (run `make test`, which installs it)";
    }
    GTEST_SKIP() << pszProgram << " is missing";
}
