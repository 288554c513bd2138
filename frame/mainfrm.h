// The main frame: the MDI frame that holds the channel windows, and the protocol engine that
// the session's socket reports to.
#pragma once

#include <string_view>

#include "frame/ircaction.h"
#include "frame/lineassembler.h"
#include "frame/loginexchange.h"
#include "frame/notifyqueue.h"
#include "framework/base/CString.h"
#include "framework/base/CStringList.h"
#include "framework/ui/CMDIFrameWnd.h"

class CTolmavenApp;
class CTolmavenView;

class CMainFrame : public CMDIFrameWnd {
    DECLARE_DYNAMIC(CMainFrame)

public:
    CMainFrame();
    ~CMainFrame() override;

    // Received bytes (wParam the count, lParam the text) or a socket status change.
    LRESULT OnSocketNotify(WPARAM wParam, LPARAM lParam);
    // Interprets every complete line waiting in m_listLines, in order.
    void InterpretLines();
    // Appends a line to the output pane registered for the channel.
    void WriteToChannel(const CString& strChannel, const CString& strText, BOOL bPrivate = FALSE);
    // Appends a line to the output pane of the active channel window.
    void WriteToActiveWindow(const CString& strText, BOOL bPrivate = FALSE);
    // Appends a line to the output pane of every channel window.
    void WriteToEveryWindow(const CString& strText);

    // Diagnostics: the base frame's checks and dump.
    void AssertValid() const override;
    void Dump(CDumpContext& dc) const override;

    CTolmavenApp* m_pApp;
    CStringList m_listLines;
    CString m_strPartialLine;

protected:
    // The socket no longer reports to a frame that is going.
    void OnDestroy() override;
    // Exit: asks first while lines wait to be sent.
    void OnClose() override;

private:
    // Cuts nCount received bytes into lines at LF, keeping an unfinished line for later.
    void SplitLines(char* pszData, int nCount);
    void HandleNotify(int nCode, char* pBytes);
    // Registers on CONNECTED; a failed (BROKEN) or closed (IDLE) connection has ended.
    void OnStatusChanged();
    // CAP LS when logging in, NICK, USER and JOIN of the pending channel, once the connection
    // is established.
    void Register();
    // Interprets one line, read in place.
    void InterpretLine(std::string_view line);
    void Perform(CIrcAction& action);
    // Appends the text at the end of the pane, ending it with CR LF unless it holds a line
    // break, without moving the user's selection or view. A line that names the user's
    // nickname, or a private message, is highlighted and asks for the user's attention when
    // the main window is not active.
    void AppendToPane(CTolmavenView* pPane, const CString& strText, BOOL bPrivate);
    void WithdrawFromSocket();

    CLineAssembler m_lineAssembler{m_listLines, m_strPartialLine};
    CLoginExchange m_loginExchange{this, m_pApp};
    // Kept from line to line with their buffers, so that a line allocates nothing on its way
    // from the socket to the pane.
    CIrcAction m_action;
    CString m_strPaneText;
    CNotifyQueue m_pendingNotifies;
    BOOL m_bHandlingNotify = FALSE;

    DECLARE_MESSAGE_MAP()
};
