/*
 * Adds a TLS client port to the base server's configuration. The base class writes inspircd.conf,
 * then the GnuTLS module, a profile with the test certificate and a second bind tag are appended,
 * and TlsPort reports the port chosen.
 */
#include "tests/support/InspircdTlsServer.h"

#include <fstream>

#include "tests/harness/LoopbackListener.h"

bool InspircdTlsServer::WriteConfig(const std::string& strDir, int nPort,
                                    std::string& error) const {
    TestCertificates* pCertificates = TestCertificates::Shared(error);
    if (pCertificates == nullptr || !InspircdServer::WriteConfig(strDir, nPort, error)) {
        return false;
    }
    unsigned nTlsPort = RandomDialogFieldPort();
    // The plain port is not bound yet and would pass the probe, so it is excluded by number.
    while (static_cast<int>(nTlsPort) == nPort || !CanListenOnLoopback(nTlsPort)) {
        nTlsPort = RandomDialogFieldPort();
    }
    m_nTlsPort = static_cast<int>(nTlsPort);
    std::ofstream conf(strDir + "/inspircd.conf", std::ios::app);
    // The bind tag refers to the profile by its name, so both must say Clients.
    conf << "<module name=\"ssl_gnutls\">\n"
         << "<sslprofile name=\"Clients\" provider=\"gnutls\" "
         << "certfile=\"" << pCertificates->CertFile(TestCertificates::TRUSTED) << "\" "
         << "keyfile=\"" << pCertificates->KeyFile(TestCertificates::TRUSTED) << "\" "
         << "requestclientcert=\"no\">\n"
         << "<bind address=\"127.0.0.1\" port=\"" << m_nTlsPort << "\" type=\"clients\" "
         << "ssl=\"Clients\">\n";
    conf.close();
    if (!conf) {
        error = "cannot write the TLS configuration";
        return false;
    }
    return true;
}
