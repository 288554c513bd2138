// What the Server field of Connect To Server names: `ircs://[account@]host[:port]` (TLS),
// `irc://[account@]host[:port]` (plain TCP), or a bare `[account@]host` as before, which speaks TLS
// when the port is 6697. A port in the text wins over the Port field; `ircs://` without one
// takes 6697 while the Port field holds its preset 6667.
#pragma once

#include "framework/base/CString.h"

constexpr int IRC_DEFAULT_PORT = 6667;
constexpr int IRC_TLS_PORT = 6697;

class CServerAddress {
public:
    // Reads the field's text with the Port field's value; FALSE when a scheme's text names no
    // host or a port that is not one (1..65535).
    BOOL Parse(const CString& strField, int nPortField);

    CString m_strAccount;  // before an '@' of a scheme's text; empty when none
    CString m_strHost;     // what the windows show and the connection goes to
    int m_nPort = 0;
    BOOL m_bTls = FALSE;

private:
    // Reads "[account@]host[:port]" (a path after it is ignored); FALSE when it is not valid.
    BOOL ParseAuthority(const CString& strText);
    static BOOL ParsePort(const CString& strText, int& nPort);
};
