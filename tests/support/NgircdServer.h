// Debian's ngircd as a real IRC server for end-to-end tests: a temporary configuration with no
// PAM, no ident, no DNS and a short ping timeout.
#pragma once

#include "tests/support/ServerProcess.h"

class NgircdServer : public ServerProcess {
public:
    static constexpr const char* kProgram = "/usr/sbin/ngircd";
    static constexpr const char* kTitle = "Ngircd";  // for test names
    static constexpr const char* kName = "irc.test.local";
    // Seconds of silence after which the server PINGs a client; its minimum.
    static constexpr int kPingTimeoutSeconds = 5;

    // What the server puts before a user name that no ident server confirmed.
    static constexpr const char* kUnverifiedMark = "~";

    static bool IsInstalled();

protected:
    const char* Program() const override { return kProgram; }
    bool WriteConfig(const std::string& strDir, int nPort, std::string& error) const override;
    std::vector<std::string> Arguments(const std::string& strDir) const override;
};

using NgircdTest = ServerTest<NgircdServer>;
