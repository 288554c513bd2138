// Debian's InspIRCd ready for logins: besides its plain client port a TLS client port (GnuTLS
// inside the server, a certificate of the test's authority for 127.0.0.1), a port where the
// services link in, and the modules for SASL and services accounts. The services themselves
// (AthemeServices) are started once the server runs.
#pragma once

#include "tests/support/InspircdServer.h"
#include "tests/harness/TestCertificates.h"

class InspircdServicesServer : public InspircdServer {
public:
    static constexpr const char* kServicesName = "services.insp.local";
    static constexpr const char* kLinkPassword = "link-secret";

    // The services and the certificates are needed too.
    static bool IsInstalled();

    int TlsPort() const { return m_nTlsPort; }
    int LinkPort() const { return m_nLinkPort; }

protected:
    bool WriteConfig(const std::string& strDir, int nPort, std::string& error) const override;

private:
    mutable int m_nTlsPort = 0;
    mutable int m_nLinkPort = 0;
};
