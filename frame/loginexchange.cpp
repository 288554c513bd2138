#include "frame/loginexchange.h"

#include "app/tolmaven.h"
#include "frame/mainfrm.h"
#include "framework/base/AfxWipe.h"
#include "framework/ui/AfxMessageBox.h"

CLoginExchange::CLoginExchange(CMainFrame* pFrame, CTolmavenApp* pApp)
    : m_pFrame(pFrame), m_pApp(pApp), m_timer([this] { CheckTimeout(); }) {}

void CLoginExchange::Begin() {
    m_timer.Stop();
    const CString strFirst = m_pApp->m_login.Begin();
    if (strFirst.IsEmpty()) {
        return;
    }
    m_pApp->SendLine(strFirst);
    m_timer.Start(kCheckIntervalMs, TRUE);
}

BOOL CLoginExchange::Feed(std::string_view line) {
    if (!m_pApp->m_login.TakesLines()) {
        return FALSE;  // the common case: no login on this connection
    }
    const CString strLine(line);
    CStringList listSend;
    CString strFailure;
    CString strNotice;
    const BOOL bTaken = m_pApp->m_login.Feed(strLine, listSend, strFailure, strNotice);
    if (!strNotice.IsEmpty()) {
        m_pFrame->WriteToActiveWindow(strNotice);
    }
    Conclude(listSend, strFailure);
    return bTaken;
}

void CLoginExchange::End() {
    m_timer.Stop();
    m_pApp->m_login.Cancel();
}

void CLoginExchange::CheckTimeout() {
    CStringList listSend;
    CString strFailure;
    m_pApp->m_login.CheckTimeout(listSend, strFailure);
    Conclude(listSend, strFailure);
}

// What the negotiator answered goes out before its failure is said: the registration goes on
// while the message box is up.
void CLoginExchange::Conclude(CStringList& listSend, const CString& strFailure) {
    SendAll(listSend);
    if (!m_pApp->m_login.IsRunning()) {
        m_timer.Stop();
    }
    if (!strFailure.IsEmpty()) {
        AfxMessageBox(strFailure, MB_OK);
    }
}

void CLoginExchange::SendAll(CStringList& listSend) {
    while (!listSend.IsEmpty()) {
        CString strLine = listSend.RemoveHead();
        m_pApp->SendLine(strLine);
        AfxWipeString(strLine);  // it may carry the encoded password
    }
}
