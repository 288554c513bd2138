// The certificates the user chose to trust although they failed the check: each for one host
// and port, by its SHA-256 fingerprint, until the program exits. Nothing is written anywhere.
#pragma once

#include "framework/base/CString.h"

class CCertificateTrust {
public:
    static BOOL IsTrusted(const CString& strHost, UINT nPort, const CString& strFingerprint);
    static void Trust(const CString& strHost, UINT nPort, const CString& strFingerprint);
    // Forgets every choice, as an exit does.
    static void ForgetAll();
};
