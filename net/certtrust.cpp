/*
 * Remembers the user's accepted certificates in one in-memory set, keyed by host, port and
 * fingerprint together, so a change in any of them no longer matches.
 */
#include "net/certtrust.h"

#include <set>
#include <string>

namespace {

std::set<std::string>& Trusted() {
    static std::set<std::string> trusted;
    return trusted;
}

// Host names match in any case; the port and fingerprint follow.
std::string KeyOf(const CString& strHost, UINT nPort, const CString& strFingerprint) {
    CString strLower = strHost;
    strLower.MakeLower();
    // The line feeds keep the fields apart; without them port 66 with a fingerprint starting "97"
    // could give the same key as port 6697.
    return std::string(strLower) + '\n' + std::to_string(nPort) + '\n' +
           std::string(strFingerprint);
}

}  // namespace

BOOL CCertificateTrust::IsTrusted(const CString& strHost, UINT nPort,
                                  const CString& strFingerprint) {
    // An empty fingerprint identifies no certificate, so it never matches here and is never stored
    // by Trust.
    return !strFingerprint.IsEmpty() && Trusted().count(KeyOf(strHost, nPort, strFingerprint)) > 0;
}

void CCertificateTrust::Trust(const CString& strHost, UINT nPort, const CString& strFingerprint) {
    if (!strFingerprint.IsEmpty()) {
        Trusted().insert(KeyOf(strHost, nPort, strFingerprint));
    }
}

void CCertificateTrust::ForgetAll() {
    Trusted().clear();
}
