/*
 * Supplies what is particular to InspIRCd for a server process run by tests: whether its program
 * can be executed, its configuration files and its command line. WriteConfig and Arguments must
 * agree on the name inspircd.conf inside strDir, and the derived servers append their own tags to
 * that same file.
 */
#include "tests/support/InspircdServer.h"

#include <unistd.h>

#include <fstream>

bool InspircdServer::IsInstalled() {
    return access(kProgram, X_OK) == 0;
}

bool InspircdServer::WriteConfig(const std::string& strDir, int nPort, std::string& error) const {
    std::ofstream motd(strDir + "/inspircd.motd");
    motd << "Welcome: this is the InspIRCd test server\n";
    motd.close();
    std::ofstream conf(strDir + "/inspircd.conf");
    // The message of the day, pid file and log all lie in strDir, so servers given different
    // directories share no files. The bind address keeps the client port on loopback.
    conf << "<server name=\"" << kName << "\" description=\"Tolmaven test server\" "
         << "network=\"TestNet\">\n"
         << "<admin name=\"test\" nick=\"test\" email=\"test@test.local\">\n"
         << "<bind address=\"127.0.0.1\" port=\"" << nPort << "\" type=\"clients\">\n"
         << "<connect allow=\"*\" timeout=\"60\" pingfreq=\"" << kPingSeconds << "\" "
         << "threshold=\"1000\" localmax=\"1000\" globalmax=\"1000\" limit=\"1000\" "
         << "hardsendq=\"1048576\" softsendq=\"8192\" recvq=\"8192\" "
         << "resolvehostnames=\"no\" useident=\"no\">\n"
         << "<files motd=\"" << strDir << "/inspircd.motd\">\n"
         << "<pid file=\"" << strDir << "/inspircd.pid\">\n"
         << "<dns server=\"127.0.0.1\" timeout=\"1\">\n"
         << "<options prefixquit=\"Quit: \" syntaxhints=\"no\">\n"
         << "<log method=\"file\" type=\"* -USERINPUT -USEROUTPUT\" level=\"default\" "
         << "target=\"" << strDir << "/inspircd.log\">\n"
         << "<module name=\"conn_waitpong\">\n"
         << "<waitpong sendsnotice=\"no\" killonbadreply=\"yes\">\n";
    conf.close();
    // A stream keeps its failed state and close flushes it, so this one check covers errors in
    // opening, writing and flushing either file.
    if (!motd || !conf) {
        error = "cannot write the configuration";
        return false;
    }
    return true;
}

// In the foreground; as root (CI runs so) only with the option that allows it.
std::vector<std::string> InspircdServer::Arguments(const std::string& strDir) const {
    std::vector<std::string> arguments = {"--config", strDir + "/inspircd.conf", "--nofork"};
    if (geteuid() == 0) {
        arguments.push_back("--runasroot");
    }
    return arguments;
}
