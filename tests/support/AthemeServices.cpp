/*
 * Runs the services daemon as a child process inside a private temporary folder. Start makes the
 * folder, has WriteConfig fill in the configuration and then forks; m_strDir and m_pid carry the
 * folder and the child on to the later calls. Start does not wait for the daemon, so true means
 * only that the fork worked. Whether the program ran and linked to the server has to be observed
 * from outside.
 */
#include "tests/support/AthemeServices.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "tests/support/InspircdServicesServer.h"
#include "tests/support/ServerProcess.h"

// The child is stopped before its folder is removed, because its configuration, database, log and
// pid file all live there. An empty m_strDir means that Start never got a folder. The error_code
// overload keeps a failed removal from throwing out of the destructor.
AthemeServices::~AthemeServices() {
    Stop();
    if (!m_strDir.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(m_strDir, ec);
    }
}

// A missing program and one without execute permission give the same false.
bool AthemeServices::IsInstalled() {
    return access(kProgram, X_OK) == 0;
}

bool AthemeServices::Start(const std::string& strUplink, int nLinkPort, std::string& error) {
    // mkdtemp replaces the six X characters in place, so the path must be a writable string and
    // holds the real folder name only after the call.
    std::string strTemplate =
        (std::filesystem::temp_directory_path() / "tolmaven-services-XXXXXX").string();
    if (mkdtemp(strTemplate.data()) == nullptr) {
        error = "cannot make a temporary folder";
        return false;
    }
    // Set before the configuration is written, so the destructor removes the folder even when a
    // later step fails.
    m_strDir = strTemplate;
    if (!WriteConfig(strUplink, nLinkPort)) {
        error = "cannot write the services configuration";
        return false;
    }
    // With -n the daemon does not detach, so the pid from fork stays the daemon's own and is the
    // one to stop. The other options point each file it uses into the temporary folder.
    std::vector<std::string> arguments = {kProgram, "-n",
                                          "-c",     m_strDir + "/atheme.conf",
                                          "-D",     m_strDir,
                                          "-l",     m_strDir + "/atheme.log",
                                          "-p",     m_strDir + "/atheme.pid"};
    // These pointers lead into the strings of arguments, which must neither change nor go away
    // before execv. The vector is therefore complete before the first pointer is taken.
    std::vector<char*> argv;
    for (std::string& strArgument : arguments) {
        argv.push_back(strArgument.data());
    }
    // execv finds the end of the list by this null pointer.
    argv.push_back(nullptr);
    // Built before the fork, so that the child has nothing to allocate. If another thread held the
    // heap lock at the fork, an allocation in the child could hang.
    const std::string strOutput = m_strDir + "/output.log";
    const pid_t pid = fork();
    if (pid < 0) {
        error = "fork failed";
        return false;
    }
    if (pid == 0) {
        const int fd = open(strOutput.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // Without the output file the child still starts and keeps the output it inherited.
        if (fd >= 0) {
            dup2(fd, 1);
            dup2(fd, 2);
        }
        execv(kProgram, argv.data());
        // Reached only when execv failed. _exit skips the exit handlers and stream buffers copied
        // from the test process, which would otherwise run or be written a second time. 127 is the
        // shell's status for a command that cannot be found.
        _exit(127);
    }
    m_pid = pid;
    return true;
}

// Accounts with NickServ, PLAIN logins with SaslServ; no mail, no flood limits, no delays.
bool AthemeServices::WriteConfig(const std::string& strUplink, int nLinkPort) const {
    const char* pszName = InspircdServicesServer::kServicesName;
    std::ofstream conf(m_strDir + "/atheme.conf");
    // The services' name and the link password come from InspircdServicesServer, so both ends of
    // the link use the same values. The password is the same in both directions.
    conf << "loadmodule \"modules/protocol/inspircd\";\n"
         << "loadmodule \"modules/backend/opensex\";\n"
         << "loadmodule \"modules/crypto/pbkdf2v2\";\n"
         << "loadmodule \"modules/nickserv/main\";\n"
         << "loadmodule \"modules/nickserv/register\";\n"
         << "loadmodule \"modules/nickserv/identify\";\n"
         << "loadmodule \"modules/saslserv/main\";\n"
         << "loadmodule \"modules/saslserv/plain\";\n"
         << "serverinfo {\n"
         << "  name = \"" << pszName << "\";\n"
         << "  desc = \"Tolmaven test services\";\n"
         << "  numeric = \"00A\";\n"
         << "  recontime = 1;\n"
         << "  netname = \"TestNet\";\n"
         << "  hidehostsuffix = \"users.test\";\n"
         << "  adminname = \"test\";\n"
         << "  adminemail = \"test@test.local\";\n"
         << "  registeremail = \"noreply@test.local\";\n"
         << "  loglevel = { error; info; admin; network; };\n"
         << "  maxlogins = 5;\n"
         << "  maxusers = 5;\n"
         << "  mdlimit = 30;\n"
         << "  emaillimit = 10;\n"
         << "  emailtime = 300;\n"
         << "  auth = none;\n"
         << "  casemapping = rfc1459;\n"
         << "};\n"
         << "uplink \"" << strUplink << "\" {\n"
         << "  host = \"127.0.0.1\";\n"
         << "  port = " << nLinkPort << ";\n"
         << "  send_password = \"" << InspircdServicesServer::kLinkPassword << "\";\n"
         << "  receive_password = \"" << InspircdServicesServer::kLinkPassword << "\";\n"
         << "};\n"
         << "nickserv {\n"
         << "  nick = \"NickServ\";\n"
         << "  user = \"NickServ\";\n"
         << "  host = \"" << pszName << "\";\n"
         << "  real = \"Nickname Services\";\n"
         << "  maxnicks = 5;\n"
         << "  expire = 30;\n"
         << "};\n"
         << "saslserv {\n"
         << "  nick = \"SaslServ\";\n"
         << "  user = \"SaslServ\";\n"
         << "  host = \"" << pszName << "\";\n"
         << "  real = \"SASL Authentication Agent\";\n"
         << "};\n"
         << "general {\n"
         << "  flood_msgs = 0;\n"
         << "  flood_time = 10;\n"
         << "  ratelimit_uses = 0;\n"
         << "  ratelimit_period = 60;\n"
         << "  kline_time = 7;\n"
         << "  commit_interval = 5;\n"
         << "  uplink_sendq_limit = 1048576;\n"
         << "  language = \"en\";\n"
         << "};\n";
    // One check at the end is enough: a stream that failed to open or to write stays failed and
    // ignores later output. Closing first flushes the buffer, so an error in the last write counts
    // too.
    conf.close();
    return static_cast<bool>(conf);
}

void AthemeServices::Stop() {
    StopChildProcess(m_pid);
}

std::string AthemeServices::Log() const {
    std::stringstream text;
    for (const char* pszFile : {"/output.log", "/atheme.log"}) {
        std::ifstream in(m_strDir + pszFile);
        text << in.rdbuf();
    }
    return text.str();
}
