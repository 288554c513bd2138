/*
 * Prepares what a test needs to run the installed ngircd: a check for the program, a configuration
 * file and a command line. WriteConfig puts ngircd.conf into the given directory and Arguments
 * points the server at that same path, so the two must agree on the file name.
 */
#include "tests/support/NgircdServer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

bool NgircdServer::IsInstalled() {
    return access(kProgram, X_OK) == 0;
}

bool NgircdServer::WriteConfig(const std::string& strDir, int nPort, std::string& error) const {
    const std::string strInclude = strDir + "/conf.d";
    mkdir(strInclude.c_str(), 0700);
    std::ofstream conf(strDir + "/ngircd.conf");
    conf << "[Global]\n"
         << "Name = " << kName << "\n"
         << "Info = Tolmaven test server\n"
         << "AdminInfo1 = test\nAdminInfo2 = test\nAdminEMail = test@test.local\n"
         << "Listen = 127.0.0.1\n"
         << "Ports = " << nPort << "\n"
         << "MotdPhrase = Welcome: this is the test server\n"
         << "[Limits]\n"
         << "PingTimeout = " << kPingTimeoutSeconds << "\n"
         << "PongTimeout = 5\n"
         << "MaxConnectionsIP = 0\n"
         << "MaxJoins = 0\n"
         << "MaxPenaltyTime = 0\n"
         << "[Options]\n"
         << "PAM = no\nIdent = no\nDNS = no\n"
         << "IncludeDir = " << strInclude << "\n";
    // Closing flushes the buffered text, so a write that fails only now still shows in the stream
    // state tested next.
    conf.close();
    if (!conf) {
        error = "cannot write the configuration";
        return false;
    }
    return true;
}

std::vector<std::string> NgircdServer::Arguments(const std::string& strDir) const {
    // With -n ngircd stays in the foreground, so the process that was started remains the server
    // itself.
    return {"-n", "-f", strDir + "/ngircd.conf"};
}
