// Debian's InspIRCd as a real IRC server for end-to-end tests: a temporary configuration with no
// DNS and no ident, a short ping interval, and a ping cookie that a client must answer before
// the server welcomes it.
#pragma once

#include "tests/support/ServerProcess.h"

class InspircdServer : public ServerProcess {
public:
    static constexpr const char* kProgram = "/usr/sbin/inspircd";
    static constexpr const char* kTitle = "Inspircd";  // for test names
    static constexpr const char* kName = "irc.insp.local";
    // Seconds between the server's PINGs; a client that has not answered by the next one is
    // dropped.
    static constexpr int kPingSeconds = 5;

    // What the server puts before a user name that no ident server confirmed.
    static constexpr const char* kUnverifiedMark = "";

    static bool IsInstalled();

protected:
    const char* Program() const override { return kProgram; }
    bool WriteConfig(const std::string& strDir, int nPort, std::string& error) const override;
    std::vector<std::string> Arguments(const std::string& strDir) const override;
};

using InspircdTest = ServerTest<InspircdServer>;
