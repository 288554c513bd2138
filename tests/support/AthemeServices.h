// Debian's Atheme services for end-to-end tests: NickServ for accounts and SaslServ for PLAIN
// logins, linked to an InspIRCd server's link port, with a temporary configuration and database.
// Started in the foreground and stopped again; its log goes to the temporary folder.
#pragma once

#include <sys/types.h>

#include <string>

class AthemeServices {
public:
    static constexpr const char* kProgram = "/usr/bin/atheme-services";

    AthemeServices() = default;
    ~AthemeServices();
    AthemeServices(const AthemeServices&) = delete;
    AthemeServices& operator=(const AthemeServices&) = delete;

    static bool IsInstalled();

    // Links to the server named strUplink at 127.0.0.1:nLinkPort; false with error set when the
    // services cannot be started.
    bool Start(const std::string& strUplink, int nLinkPort, std::string& error);
    void Stop();
    std::string Log() const;

private:
    bool WriteConfig(const std::string& strUplink, int nLinkPort) const;

    std::string m_strDir;
    pid_t m_pid = -1;
};
