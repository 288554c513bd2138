// Debian's ngircd with a TLS port besides its plain one (GnuTLS inside the server), serving
// one of the test certificates.
#pragma once

#include "tests/harness/TestCertificates.h"
#include "tests/support/NgircdServer.h"

class NgircdTlsServer : public NgircdServer {
public:
    // The certificates are made with the openssl program.
    static bool IsInstalled() { return NgircdServer::IsInstalled() && HaveOpenssl(); }

    // The certificate the next Start serves.
    void SetCertificate(TestCertificates::Kind kind) { m_kind = kind; }
    int TlsPort() const { return m_nTlsPort; }

protected:
    bool WriteConfig(const std::string& strDir, int nPort, std::string& error) const override;

private:
    TestCertificates::Kind m_kind = TestCertificates::TRUSTED;
    mutable int m_nTlsPort = 0;
};
