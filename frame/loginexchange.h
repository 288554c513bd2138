// The login's part in the main frame: starts the session's negotiator at the registration,
// hands it the server's lines, sends what it answers, says its failure in a message box and
// gives it up when the server stays silent (checked once a second on the message loop).
#pragma once

#include <string_view>

#include "framework/base/CString.h"
#include "framework/base/CStringList.h"
#include "framework/ui/CTimer.h"

class CMainFrame;
class CTolmavenApp;

class CLoginExchange {
public:
    // How often the silence of the server is checked.
    static constexpr unsigned kCheckIntervalMs = 1000;

    CLoginExchange(CMainFrame* pFrame, CTolmavenApp* pApp);

    // The registration begins: CAP LS 302 goes out when a login was prepared.
    void Begin();
    // TRUE when the server line belonged to the login and is done with.
    BOOL Feed(std::string_view line);
    // The connection ended: a login it made or was to make is given up without a word (the end
    // of the connection is said elsewhere), and its password goes.
    void End();

private:
    void CheckTimeout();
    void Conclude(CStringList& listSend, const CString& strFailure);
    void SendAll(CStringList& listSend);

    CMainFrame* m_pFrame;
    CTolmavenApp* m_pApp;
    CTimer m_timer;
};
