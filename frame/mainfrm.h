// The main frame: the MDI frame that holds the channel windows, and the protocol engine that
// the session's socket reports to.
#pragma once

#include "frame/lineassembler.h"
#include "frame/notifyqueue.h"
#include "framework/base/CString.h"
#include "framework/base/CStringList.h"
#include "framework/ui/CMDIFrameWnd.h"

class CTolmavenApp;
class CTolmavenView;
struct CIrcAction;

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

    // Diagnostics: the base frame's checks and dump.
    void AssertValid() const override;
    void Dump(CDumpContext& dc) const override;

    CTolmavenApp* m_pApp;
    CStringList m_listLines;
    CString m_strPartialLine;

protected:
    // The socket no longer reports to a frame that is going.
    void OnDestroy() override;

private:
    // Cuts nCount received bytes into lines at LF, keeping an unfinished line for later.
    void SplitLines(char* pszData, int nCount);
    void HandleNotify(int nCode, char* pBytes);
    // NICK, USER and JOIN of the pending channel, once the connection is established.
    void Register();
    void Perform(const CIrcAction& action);
    void WithdrawFromSocket();
    // Appends a line without moving the user's selection or view. A line that names the
    // user's nickname, or a private message, is highlighted and asks for the user's
    // attention when the main window is not active.
    void AppendToPane(CTolmavenView* pPane, const CString& strText, BOOL bPrivate);

    CLineAssembler m_lineAssembler{m_listLines, m_strPartialLine};
    CNotifyQueue m_pendingNotifies;
    BOOL m_bHandlingNotify = FALSE;

    DECLARE_MESSAGE_MAP()
};
