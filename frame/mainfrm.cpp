#include "frame/mainfrm.h"

#include "app/tolmaven.h"
#include "channel/ircmdiwn.h"
#include "channel/tolmavw.h"
#include "frame/ircinterpreter.h"
#include "frame/ircmention.h"
#include "framework/net/WinSock.h"
#include "net/socket.h"
#include "res/resource.h"

namespace {

const char kLineEnd[] = "\r\n";

// The host name for the USER line; "localhost" when the local name cannot be read.
CString LocalHostName() {
    char szName[128] = {};
    if (gethostname(szName, sizeof szName - 1) != 0 || szName[0] == '\0') {
        return "localhost";
    }
    szName[sizeof szName - 1] = '\0';
    return szName;
}

}  // namespace

IMPLEMENT_DYNAMIC(CMainFrame, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWnd)
ON_MESSAGE(WM_SOCKET_NOTIFY, OnSocketNotify)
END_MESSAGE_MAP()

CMainFrame::CMainFrame() : m_pApp(static_cast<CTolmavenApp*>(AfxGetApp())), m_listLines(10) {}

CMainFrame::~CMainFrame() {
    WithdrawFromSocket();
}

void CMainFrame::OnDestroy() {
    WithdrawFromSocket();
    CMDIFrameWnd::OnDestroy();
}

void CMainFrame::OnClose() {
    if (m_pApp != nullptr && !m_pApp->CanExitNow()) {
        return;
    }
    CMDIFrameWnd::OnClose();
}

void CMainFrame::WithdrawFromSocket() {
    QSocket* pSocket = m_pApp != nullptr ? m_pApp->m_pSocket : nullptr;
    if (pSocket != nullptr && pSocket->m_pNotifyWnd == this) {
        pSocket->SetNotify(nullptr, 0);
    }
}

void CMainFrame::AssertValid() const {
    CMDIFrameWnd::AssertValid();
}

void CMainFrame::Dump(CDumpContext& dc) const {
    CMDIFrameWnd::Dump(dc);
}

LRESULT CMainFrame::OnSocketNotify(WPARAM wParam, LPARAM lParam) {
    // A notification that arrives while one is handled (during the message box of a failed
    // send) waits, so that the running chunk is split and interpreted first.
    if (m_bHandlingNotify) {
        m_pendingNotifies.Add(wParam, lParam);
        return 0;
    }
    m_bHandlingNotify = TRUE;
    HandleNotify(static_cast<int>(wParam), reinterpret_cast<char*>(lParam));
    while (!m_pendingNotifies.IsEmpty()) {
        CNotifyQueue::Item item = m_pendingNotifies.RemoveHead();
        // A count that came without bytes has nothing to split, as when handled at once.
        char* pBytes = item.strBytes.IsEmpty() ? nullptr : item.strBytes.GetBuffer(0);
        HandleNotify(static_cast<int>(item.wParam), pBytes);
    }
    m_bHandlingNotify = FALSE;
    return 0;
}

void CMainFrame::HandleNotify(int nCode, char* pBytes) {
    if (nCode > 0 && pBytes != nullptr) {
        m_pApp->OnReceived();
        SplitLines(pBytes, nCode);
        InterpretLines();
    } else if (nCode == QSOCK_STATUS_CHANGED) {
        OnStatusChanged();
    }
}

// The application sees an end once per connection: an IDLE after BROKEN changes nothing.
void CMainFrame::OnStatusChanged() {
    QSocket* pSocket = m_pApp->m_pSocket;
    if (pSocket == nullptr) {
        return;
    }
    const int nStatus = pSocket->GetStatus();
    if (nStatus == CONNECTED) {
        Register();
    } else if (nStatus == BROKEN || nStatus == IDLE) {
        m_loginExchange.End();
        m_pApp->OnConnectionEnded(CTolmavenApp::kDisconnectedText);
    }
}

// A line that the chunk holds whole is read where it stands, after the lines queued before it.
void CMainFrame::SplitLines(char* pszData, int nCount) {
    m_lineAssembler.SplitInPlace(pszData, nCount, [this](std::string_view line) {
        InterpretLines();
        InterpretLine(line);
    });
}

// The unfinished line of an earlier connection is dropped first: it never joins this
// connection's first line. The pending channel's JOIN goes out at the server's welcome.
void CMainFrame::Register() {
    m_lineAssembler.Reset();
    m_pApp->OnConnectionEstablished();
    m_loginExchange.Begin();
    m_pApp->SetNickname(m_pApp->m_strNickname);
    m_pApp->SendLine("USER pcuser " + LocalHostName() + " ignore :Vabex User");
    m_pApp->JoinPendingChannel();
}

void CMainFrame::InterpretLines() {
    while (!m_listLines.IsEmpty()) {
        const CString strLine = m_listLines.RemoveHead();
        InterpretLine(strLine.view());
    }
}

// A line of the login is done with there.
void CMainFrame::InterpretLine(std::string_view line) {
    if (m_loginExchange.Feed(line)) {
        return;
    }
    CIrcInterpreter::Interpret(line, m_action);
    Perform(m_action);
}

// A text for a pane gets its line end in the action's own buffer, so that the pane takes it
// as it stands instead of a copy with the line end added.
void CMainFrame::Perform(CIrcAction& action) {
    if (action.nKind == CIrcAction::kWriteChannel || action.nKind == CIrcAction::kWriteActive) {
        action.strText.Append(kLineEnd);
    }
    switch (action.nKind) {
        case CIrcAction::kPong:
            m_pApp->SendPong(action.strText);
            break;
        case CIrcAction::kWelcome:
            m_pApp->OnWelcome();
            break;
        case CIrcAction::kWriteChannel:
            WriteToChannel(action.strChannel, action.strText, action.bPrivate);
            break;
        case CIrcAction::kWriteActive:
            WriteToActiveWindow(action.strText, action.bPrivate);
            break;
        case CIrcAction::kNothing:
            break;
    }
}

// Without moving the user's selection or view; a line that names the user's nickname, or a
// private message, is highlighted and asks for the user's attention.
void CMainFrame::AppendToPane(CTolmavenView* pPane, const CString& strText, BOOL bPrivate) {
    const BOOL bHighlight = bPrivate || CIrcMention::NamesNickname(strText, m_pApp->m_strNickname);
    if (strText.Find('\n') >= 0) {
        pPane->AppendText(strText, bHighlight);
    } else {
        m_strPaneText = strText;
        m_strPaneText += kLineEnd;
        pPane->AppendText(m_strPaneText, bHighlight);
    }
    if (bHighlight) {
        FlashWindow(TRUE);
    }
}

void CMainFrame::WriteToChannel(const CString& strChannel, const CString& strText, BOOL bPrivate) {
    CTolmavenView* pPane = m_pApp->FindChannelPane(strChannel);
    if (pPane == nullptr) {
        return;  // no window for that channel: the text is dropped
    }
    AppendToPane(pPane, strText, bPrivate);
}

void CMainFrame::WriteToEveryWindow(const CString& strText) {
    for (CMDIChildWnd* pChild : GetChildFrames()) {
        if (!pChild->IsKindOf(RUNTIME_CLASS(CIRCMDIWnd))) {
            continue;
        }
        CTolmavenView* pPane = static_cast<CIRCMDIWnd*>(pChild)->m_pOutputView;
        if (pPane != nullptr) {
            AppendToPane(pPane, strText, FALSE);
        }
    }
}

void CMainFrame::WriteToActiveWindow(const CString& strText, BOOL bPrivate) {
    CMDIChildWnd* pChild = MDIGetActive();
    if (pChild == nullptr || !pChild->IsKindOf(RUNTIME_CLASS(CIRCMDIWnd))) {
        return;  // no channel window: the text is dropped
    }
    CTolmavenView* pPane = static_cast<CIRCMDIWnd*>(pChild)->m_pOutputView;
    if (pPane != nullptr) {
        AppendToPane(pPane, strText, bPrivate);
    }
}
