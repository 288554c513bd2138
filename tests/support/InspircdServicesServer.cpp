/*
 * Extends the base configuration with a TLS client port, a link port for the services and the
 * modules that logins need. The base class writes the file first; then two further ports are
 * chosen and the extra tags appended. The ports are stored in mutable members because WriteConfig
 * is const, and both read 0 until it has run.
 */
#include "tests/support/InspircdServicesServer.h"

#include <fstream>

#include "tests/harness/LoopbackListener.h"
#include "tests/support/AthemeServices.h"

namespace {

// A free port in the Connect dialog's range that is none of those taken already.
int FreePort(int nTaken1, int nTaken2) {
    unsigned nPort = RandomDialogFieldPort();
    // The ports chosen earlier are not bound yet, so the listening probe alone would not show a
    // clash with them; they are compared by number as well.
    while (static_cast<int>(nPort) == nTaken1 || static_cast<int>(nPort) == nTaken2 ||
           !CanListenOnLoopback(nPort)) {
        nPort = RandomDialogFieldPort();
    }
    return static_cast<int>(nPort);
}

}  // namespace

bool InspircdServicesServer::IsInstalled() {
    return InspircdServer::IsInstalled() && AthemeServices::IsInstalled() && HaveOpenssl();
}

bool InspircdServicesServer::WriteConfig(const std::string& strDir, int nPort,
                                         std::string& error) const {
    TestCertificates* pCertificates = TestCertificates::Shared(error);
    // On failure error is left as the failing call set it, and no ports are chosen.
    if (pCertificates == nullptr || !InspircdServer::WriteConfig(strDir, nPort, error)) {
        return false;
    }
    // The 0 fills the second slot, as only the plain port has to be avoided so far.
    m_nTlsPort = FreePort(nPort, 0);
    m_nLinkPort = FreePort(nPort, m_nTlsPort);
    // Append mode keeps the base tags, which a plain open would truncate.
    std::ofstream conf(strDir + "/inspircd.conf", std::ios::app);
    // kServicesName must be the same in the link, uline and sasl tags, so that the server that
    // links in is also the one that gets the services' rights and the SASL exchanges.
    conf << "<module name=\"ssl_gnutls\">\n"
         << "<sslprofile name=\"clients\" provider=\"gnutls\" certfile=\""
         << pCertificates->CertFile(TestCertificates::IP_ADDRESS) << "\" keyfile=\""
         << pCertificates->KeyFile(TestCertificates::IP_ADDRESS) << "\" requestclientcert=\"no\">\n"
         << "<bind address=\"127.0.0.1\" port=\"" << m_nTlsPort
         << "\" type=\"clients\" ssl=\"clients\">\n"
         << "<bind address=\"127.0.0.1\" port=\"" << m_nLinkPort << "\" type=\"servers\">\n"
         << "<module name=\"spanningtree\">\n"
         << "<module name=\"services_account\">\n"
         << "<module name=\"sasl\">\n"
         << "<module name=\"cap\">\n"
         << "<module name=\"hidechans\">\n"
         << "<link name=\"" << kServicesName << "\" ipaddr=\"127.0.0.1\" port=\"" << m_nLinkPort
         << "\" allowmask=\"127.0.0.0/8\" sendpass=\"" << kLinkPassword << "\" recvpass=\""
         << kLinkPassword << "\">\n"
         << "<uline server=\"" << kServicesName << "\" silent=\"yes\">\n"
         << "<sasl target=\"" << kServicesName << "\">\n";
    conf.close();
    if (!conf) {
        error = "cannot write the services configuration";
        return false;
    }
    return true;
}
