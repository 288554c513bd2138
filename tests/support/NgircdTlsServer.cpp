/*
 * Adds a TLS port to the plain ngircd configuration. The base class writes the file first, then an
 * [SSL] section with the chosen certificate is appended to it.
 */
#include "tests/support/NgircdTlsServer.h"

#include <fstream>

#include "tests/harness/LoopbackListener.h"

bool NgircdTlsServer::WriteConfig(const std::string& strDir, int nPort, std::string& error) const {
    TestCertificates* pCertificates = TestCertificates::Shared(error);
    if (pCertificates == nullptr || !NgircdServer::WriteConfig(strDir, nPort, error)) {
        return false;
    }
    // A restart keeps the TLS port while it is free.
    unsigned nTlsPort = static_cast<unsigned>(m_nTlsPort);
    // Zero means no port was chosen yet. The TLS port must also differ from nPort, since one
    // server listens on both.
    while (nTlsPort == 0 || static_cast<int>(nTlsPort) == nPort || !CanListenOnLoopback(nTlsPort)) {
        nTlsPort = RandomDialogFieldPort();
    }
    m_nTlsPort = static_cast<int>(nTlsPort);
    // Append mode keeps the base configuration; a plain open would truncate it.
    std::ofstream conf(strDir + "/ngircd.conf", std::ios::app);
    conf << "[SSL]\n"
         << "CertFile = " << pCertificates->CertFile(m_kind) << "\n"
         << "KeyFile = " << pCertificates->KeyFile(m_kind) << "\n"
         << "Ports = " << m_nTlsPort << "\n";
    conf.close();
    if (!conf) {
        error = "cannot write the TLS configuration";
        return false;
    }
    return true;
}
