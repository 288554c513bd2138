#include "net/serveraddress.h"

namespace {

// The schemes the field takes, and whether they speak TLS.
struct Scheme {
    const char* pszPrefix;
    BOOL bTls;
};

constexpr Scheme kSchemes[] = {
    {"ircs://", TRUE},
    {"irc://", FALSE},
};

constexpr int kMaxPort = 65535;

// The scheme the text starts with (in any case), or null.
const Scheme* FindScheme(const CString& strText) {
    for (const Scheme& scheme : kSchemes) {
        const CString strPrefix(scheme.pszPrefix);
        if (strText.Left(strPrefix.GetLength()).CompareNoCase(strPrefix) == 0) {
            return &scheme;
        }
    }
    return nullptr;
}

}  // namespace

BOOL CServerAddress::Parse(const CString& strField, int nPortField) {
    m_strAccount.Empty();
    m_strHost.Empty();
    m_nPort = 0;
    m_bTls = FALSE;
    const Scheme* pScheme = FindScheme(strField);
    if (pScheme == nullptr) {
        // A bare host, taken as it is, but for an account before an '@' (no host name has
        // one): the account must not go unnoticed, it decides whether the client logs in.
        const int nAt = strField.ReverseFind('@');
        m_strAccount = nAt > 0 ? strField.Left(nAt) : CString();
        m_strHost = nAt > 0 ? strField.Mid(nAt + 1) : strField;
        m_nPort = nPortField;
        m_bTls = nPortField == IRC_TLS_PORT;
        return TRUE;
    }
    m_bTls = pScheme->bTls;
    m_nPort = m_bTls && nPortField == IRC_DEFAULT_PORT ? IRC_TLS_PORT : nPortField;
    return ParseAuthority(strField.Mid(CString(pScheme->pszPrefix).GetLength()));
}

BOOL CServerAddress::ParseAuthority(const CString& strText) {
    const int nSlash = strText.Find('/');
    CString strAuthority = nSlash >= 0 ? strText.Left(nSlash) : strText;
    const int nAt = strAuthority.ReverseFind('@');
    if (nAt >= 0) {
        m_strAccount = strAuthority.Left(nAt);
        strAuthority = strAuthority.Mid(nAt + 1);
        if (m_strAccount.IsEmpty()) {
            return FALSE;
        }
    }
    const int nColon = strAuthority.Find(':');
    m_strHost = nColon >= 0 ? strAuthority.Left(nColon) : strAuthority;
    if (nColon >= 0 && !ParsePort(strAuthority.Mid(nColon + 1), m_nPort)) {
        return FALSE;
    }
    return !m_strHost.IsEmpty();
}

BOOL CServerAddress::ParsePort(const CString& strText, int& nPort) {
    if (strText.IsEmpty() || strText.GetLength() > 5) {
        return FALSE;
    }
    int nValue = 0;
    for (int i = 0; i < strText.GetLength(); ++i) {
        const char ch = strText[i];
        if (ch < '0' || ch > '9') {
            return FALSE;
        }
        nValue = nValue * 10 + (ch - '0');
    }
    if (nValue < 1 || nValue > kMaxPort) {
        return FALSE;
    }
    nPort = nValue;
    return TRUE;
}
