// Debian's InspIRCd with a TLS port besides its plain one (its GnuTLS module), serving the
// trusted test certificate.
#pragma once

#include "tests/harness/TestCertificates.h"
#include "tests/support/InspircdServer.h"

class InspircdTlsServer : public InspircdServer {
public:
    // The certificates are made with the openssl program.
    static bool IsInstalled() { return InspircdServer::IsInstalled() && HaveOpenssl(); }

    int TlsPort() const { return m_nTlsPort; }

protected:
    bool WriteConfig(const std::string& strDir, int nPort, std::string& error) const override;

private:
    mutable int m_nTlsPort = 0;
};
