#include "app/tolmaven.h"

#include "app/usertext.h"
#include "channel/ircmdiwn.h"
#include "channel/tolmadoc.h"
#include "channel/tolmavw.h"
#include "dialogs/aboutdlg.h"
#include "dialogs/conndial.h"
#include "dialogs/ircmessa.h"
#include "dialogs/ircnickn.h"
#include "dialogs/ircsendc.h"
#include "dialogs/logindlg.h"
#include "frame/mainfrm.h"
#include "framework/ui/AfxMessageBox.h"
#include "framework/ui/CDocTemplate.h"
#include "framework/ui/CTimer.h"
#include "framework/ui/CView.h"
#include "net/serveraddress.h"
#include "net/socket.h"
#include "res/resource.h"

CTolmavenApp theApp;

namespace {

BOOL Contains(const CStringList& list, const CString& strItem) {
    for (int i = 0; i < list.GetCount(); ++i) {
        if (list.GetAt(i) == strItem) {
            return TRUE;
        }
    }
    return FALSE;
}

}  // namespace

BEGIN_MESSAGE_MAP(CTolmavenApp, CWinApp)
ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
ON_COMMAND(ID_FILE_NEW, OnConnectToServer)
ON_COMMAND(ID_FILE_CLOSE, OnDisconnectFromServer)
ON_COMMAND(ID_SET_NICKNAME, OnSetNickname)
ON_COMMAND(ID_JOIN_CHANNEL, OnJoinNewChannel)
ON_COMMAND(ID_SEND_MESSAGE, OnSendMessage)
ON_COMMAND(ID_SEND_COMMAND, OnSendCommand)
END_MESSAGE_MAP()

// m_bConnected and m_nPort are left to static storage, which holds 0.
CTolmavenApp::CTolmavenApp()
    : CWinApp(nullptr),
      m_pSocket(nullptr),
      m_pChannelMap(nullptr),
      m_linkWatch([this](const CString& strPing) { SendLine(strPing); },
                  [this] { CloseConnection(kNoAnswerText); }),
      m_quitWait([this] { CloseConnection(kDisconnectedText); }) {
    m_pChannelMap = new CMapStringToOb(10);
    m_sendPath.SetSocketSource([this] { return m_pSocket; });
    m_sendPath.SetWaitingHandler([this](const void* pSource) { OnWaitingChanged(pSource); });
}

CTolmavenApp::~CTolmavenApp() {
    if (m_pSocket != nullptr) {
        delete m_pSocket;
        m_pSocket = nullptr;
    }
    if (m_pChannelMap != nullptr) {
        m_pChannelMap->RemoveAll();
        delete m_pChannelMap;
        m_pChannelMap = nullptr;
    }
}

BOOL CTolmavenApp::InitInstance() {
    if (!AfxSocketInit(nullptr)) {
        AfxMessageBox(IDS_SOCKETS_INIT_FAILED, MB_OK);  // the default help context
        return FALSE;
    }
    Enable3dControls();

    AddDocTemplate(new CMultiDocTemplate(IDR_CHANNELTYPE, RUNTIME_CLASS(CTolmavenDoc),
                                         RUNTIME_CLASS(CIRCMDIWnd), RUNTIME_CLASS(CTolmavenView)));

    auto* pMainFrame = new CMainFrame;
    if (!pMainFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)) {
        return FALSE;  // a frame that failed to load has deleted itself
    }
    m_pMainWnd = pMainFrame;

    EnableShellOpen();
    RegisterShellFileTypes();

    pMainFrame->ShowWindow(m_nCmdShow);
    pMainFrame->UpdateWindow();
    return TRUE;
}

void CTolmavenApp::SetNickname(const CString& strNickname) {
    // Send first and store afterwards, so that passing m_strNickname itself is correct.
    SendLine("NICK " + strNickname);
    m_strNickname = strNickname;
}

void CTolmavenApp::AddChannel(CView* pView, const CString& strChannel) {
    m_pChannelMap->SetAt(strChannel, pView);
}

BOOL CTolmavenApp::RemoveChannel(const CString& strChannel) {
    return m_pChannelMap->RemoveKey(strChannel);
}

void CTolmavenApp::RenameChannel(const CString& strOldName, const CString& strNewName) {
    CObject* pView = nullptr;
    if (!m_pChannelMap->Lookup(strOldName, pView)) {
        return;
    }
    m_pChannelMap->RemoveKey(strOldName);
    m_pChannelMap->SetAt(strNewName, pView);
}

// The registry holds only output panes, entered by AddChannel.
CTolmavenView* CTolmavenApp::FindChannelPane(const CString& strChannel) const {
    CObject* pView = nullptr;
    if (!m_pChannelMap->Lookup(strChannel, pView)) {
        return nullptr;
    }
    return static_cast<CTolmavenView*>(pView);
}

BOOL CTolmavenApp::SendLine(const CString& strLine, const void* pSource) {
    return m_sendPath.SendLine(m_pSocket, strLine, pSource);
}

BOOL CTolmavenApp::SendLines(CStringList& listLines, const void* pSource) {
    return m_sendPath.SendLines(m_pSocket, listLines, pSource);
}

BOOL CTolmavenApp::SendCommandLine(const CString& strLine, const void* pSource) {
    if (CSendPath::IsTooLong(strLine)) {
        AfxMessageBox("The command is longer than the 510 bytes a server accepts.",
                      MB_ICONEXCLAMATION);
        return FALSE;
    }
    return SendLine(strLine, pSource);
}

BOOL CTolmavenApp::RequireConnection() {
    if (m_sendPath.CanSend(m_pSocket)) {
        return TRUE;
    }
    AfxMessageBox(kNotConnectedText, MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
}

void CTolmavenApp::SendPong(const CString& strLine) {
    m_sendPath.SendPong(m_pSocket, strLine);
}

void CTolmavenApp::OnConnectionEstablished() {
    m_sendPath.BeginConnection();
}

// The open windows' channels are joined again right after it, in the order the windows were
// opened: after a connection that ended, they take their channels' traffic again.
void CTolmavenApp::JoinPendingChannel() {
    const CString strPending = m_strChannel;
    m_sendPath.SendAhead(m_pSocket, "JOIN " + m_strChannel);
    m_strChannel.Empty();
    CStringList listJoined(10);
    for (CTolmavenDoc* pDoc : GetChannelDocuments()) {
        const CString strChannel = pDoc->GetChannelName();
        if (strChannel.IsEmpty() || strChannel == strPending || Contains(listJoined, strChannel)) {
            continue;
        }
        listJoined.AddTail(strChannel);
        m_sendPath.SendAhead(m_pSocket, "JOIN " + strChannel);
    }
}

void CTolmavenApp::OnWelcome() {
    if (m_sendPath.Welcome(m_pSocket)) {
        m_linkWatch.Start();
    }
}

void CTolmavenApp::OnReceived() {
    m_linkWatch.Heard();
}

void CTolmavenApp::OnConnectionEnded(const CString& strLine) {
    if (!m_bLinkLive) {
        return;
    }
    m_bLinkLive = FALSE;
    m_bConnected = FALSE;
    m_linkWatch.Stop();
    m_sendPath.Close();
    if (m_pMainWnd != nullptr && m_pMainWnd->IsKindOf(RUNTIME_CLASS(CMainFrame))) {
        static_cast<CMainFrame*>(m_pMainWnd)->WriteToEveryWindow(strLine);
    }
}

void CTolmavenApp::CloseConnection(const CString& strLine) {
    m_quitWait.Cancel();
    DeleteSocket();
    OnConnectionEnded(strLine);
}

std::vector<CTolmavenDoc*> CTolmavenApp::GetChannelDocuments() const {
    std::vector<CTolmavenDoc*> docs;
    for (CDocTemplate* pTemplate : GetDocTemplates()) {
        for (CDocument* pDoc : pTemplate->GetDocuments()) {
            if (pDoc->IsKindOf(RUNTIME_CLASS(CTolmavenDoc)) &&
                static_cast<CTolmavenDoc*>(pDoc)->IsOpened()) {
                docs.push_back(static_cast<CTolmavenDoc*>(pDoc));
            }
        }
    }
    return docs;
}

CTolmavenDoc* CTolmavenApp::FindOtherChannelDocument(const CString& strChannel,
                                                     const CTolmavenDoc* pExcept) const {
    for (CTolmavenDoc* pDoc : GetChannelDocuments()) {
        if (pDoc != pExcept && pDoc->GetChannelName() == strChannel) {
            return pDoc;
        }
    }
    return nullptr;
}

void CTolmavenApp::RetitleWindows() {
    for (CTolmavenDoc* pDoc : GetChannelDocuments()) {
        pDoc->UpdateTitle();
    }
}

void CTolmavenApp::OnAppAbout() {
    CAboutDlg aboutDlg;
    aboutDlg.DoModal();
}

// Connect To Server: at most one connection attempt at a time.
void CTolmavenApp::OnConnectToServer() {
    if (m_bConnected) {
        return;
    }
    CConnectDlg dlg;
    dlg.m_nPort = IRC_DEFAULT_PORT;
    if (dlg.DoModal() != IDOK) {
        return;
    }
    CServerAddress address;
    const BOOL bAddress = address.Parse(dlg.m_strServer, dlg.m_nPort);
    m_login.Cancel();
    if (bAddress && !address.m_strAccount.IsEmpty() && !PrepareLogin(address)) {
        return;
    }
    m_nPort = address.m_nPort;
    m_strServer = address.m_strHost;
    m_strNickname = dlg.m_strNickname;
    if (!dlg.m_strChannel.IsEmpty()) {
        m_strChannel = dlg.m_strChannel;
    }
    // The socket of an earlier session (one whose QUIT is still going out, or one that ended)
    // is closed first, and what waited to be sent through it goes with it.
    CloseConnection(kDisconnectedText);
    m_sendPath.Reset();
    m_pSocket = new QSocket(TRUE);
    m_pSocket->SetNotify(m_pMainWnd, WM_SOCKET_NOTIFY);
    if (bAddress && ConnectSocket(address)) {
        m_bConnected = TRUE;
        m_bLinkLive = TRUE;
        OnFileNew();
    } else {
        AfxMessageBox("Host is unreachable.", MB_OK);
        DeleteSocket();
        m_login.Cancel();
    }
}

// The login the registration will make for the account the Server field names: never over
// plain TCP, where the password would cross the network readable. FALSE when the command ends
// here (refused, or the Log In dialog cancelled).
BOOL CTolmavenApp::PrepareLogin(const CServerAddress& address) {
    if (!address.m_bTls) {
        AfxMessageBox("Logging in needs a TLS connection: use ircs://account@host.", MB_OK);
        return FALSE;
    }
    CLoginDlg dlg;
    dlg.m_strAccount = address.m_strAccount;
    dlg.m_strHost = address.m_strHost;
    if (dlg.DoModal() != IDOK) {
        return FALSE;
    }
    m_login.Prepare(address.m_strAccount, address.m_strHost, dlg.m_strPassword);
    return TRUE;
}

// Plain TCP, or TLS to the host the address names.
BOOL CTolmavenApp::ConnectSocket(const CServerAddress& address) {
    const UINT nPort = static_cast<UINT>(address.m_nPort);
    if (address.m_bTls && !m_pSocket->EnableTls(address.m_strHost, nPort)) {
        return FALSE;
    }
    return m_pSocket->Connect(address.m_strHost, nPort);
}

// Withdraws the socket from the session before deleting it, so that nothing sends through it
// or hears from it while its close procedure dispatches waiting messages.
void CTolmavenApp::DeleteSocket() {
    QSocket* pSocket = m_pSocket;
    m_pSocket = nullptr;
    if (pSocket != nullptr) {
        pSocket->SetNotify(nullptr, 0);
        delete pSocket;
    }
}

void CTolmavenApp::OnDisconnectFromServer() {
    Disconnect(CString());
}

void CTolmavenApp::Disconnect(const CString& strReason) {
    switch (AskAboutWaitingLines()) {
        case IDCANCEL:
            return;
        case IDYES:
            m_afterSent = AfterSent::kDisconnect;
            m_strQuitReason = strReason;
            return;
        default:
            m_sendPath.DropWaiting();
            DoDisconnect(strReason);
    }
}

// QUIT, and the connection closes once it has gone out; a connection still being made closes
// at once. The channel windows stay, for the next connection to rejoin.
void CTolmavenApp::DoDisconnect(const CString& strReason) {
    m_afterSent = AfterSent::kNothing;
    m_bConnected = FALSE;
    if (!m_bLinkLive || m_quitWait.IsWaiting()) {
        return;
    }
    const CString strQuit = strReason.IsEmpty() ? CString("QUIT") : "QUIT :" + strReason;
    if (m_sendPath.IsConnected(m_pSocket) && SendLine(strQuit)) {
        m_sendPath.Close();
        m_quitWait.Begin(m_pSocket);
        return;
    }
    CloseConnection(kDisconnectedText);
}

BOOL CTolmavenApp::CanExitNow() {
    switch (AskAboutWaitingLines()) {
        case IDCANCEL:
            return FALSE;
        case IDYES:
            m_afterSent = AfterSent::kExit;
            return FALSE;
        default:
            m_afterSent = AfterSent::kNothing;
            m_sendPath.DropWaiting();
            m_sendPath.Unpace();  // the PARTs of the closing windows go before the end
            return TRUE;
    }
}

int CTolmavenApp::AskAboutWaitingLines() {
    const int nWaiting = m_sendPath.CountWaiting();
    if (nWaiting == 0) {
        return IDNO;
    }
    CString text;
    text.Format("%d lines have not been sent yet. Send them first?", nWaiting);
    return AfxMessageBox(text, MB_YESNOCANCEL | MB_ICONQUESTION);
}

void CTolmavenApp::OnWaitingChanged(const void* pSource) {
    if (pSource != nullptr) {
        const_cast<CTolmavenDoc*>(static_cast<const CTolmavenDoc*>(pSource))->UpdateTitle();
    }
    if (m_afterSent != AfterSent::kNothing && m_sendPath.CountWaiting() == 0) {
        AfterLinesSent();
    }
}

// The lines have gone: the Disconnect or Exit that waited for them goes on, once the send path
// has finished its own work.
void CTolmavenApp::AfterLinesSent() {
    if (!m_pAfterSentTimer) {
        m_pAfterSentTimer = std::make_unique<CTimer>([this] {
            const AfterSent what = m_afterSent;
            m_afterSent = AfterSent::kNothing;
            if (what == AfterSent::kDisconnect) {
                DoDisconnect(m_strQuitReason);
            } else if (what == AfterSent::kExit && m_pMainWnd != nullptr) {
                m_pMainWnd->SendMessage(WM_CLOSE);
            }
        });
    }
    m_pAfterSentTimer->Start(0);
}

void CTolmavenApp::CloseChannelLater(const void* pDoc) {
    m_pClosingDoc = pDoc;
    if (!m_pCloseTimer) {
        m_pCloseTimer = std::make_unique<CTimer>([this] {
            auto* pFrame = static_cast<CMainFrame*>(m_pMainWnd);
            CMDIChildWnd* pChild = pFrame != nullptr ? pFrame->MDIGetActive() : nullptr;
            const void* pClosing = m_pClosingDoc;
            m_pClosingDoc = nullptr;
            if (pChild != nullptr && pClosing != nullptr &&
                pChild->GetActiveDocument() == pClosing) {
                pFrame->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
            }
        });
    }
    m_pCloseTimer->Start(0);
}

void CTolmavenApp::OpenChannel(const CString& strChannel) {
    CMainFrame* pFrame = static_cast<CMainFrame*>(m_pMainWnd);
    CTolmavenView* pPane = FindChannelPane(strChannel);
    if (pPane != nullptr && pFrame != nullptr) {
        if (CFrameWnd* pChild = pPane->GetParentFrame()) {
            pFrame->MDIActivate(pChild);
        }
        return;
    }
    // The new document takes the pending channel's place for its name.
    const CString strPending = m_strChannel;
    m_strChannel = strChannel;
    OnFileNew();
    m_strChannel = strPending;
}

// Without a connection the dialog stays open after the box, with what was typed.
void CTolmavenApp::OnSetNickname() {
    CNicknameDlg dlg;
    dlg.m_strNickname = m_strNickname;
    dlg.SetConfirmCheck([this] { return RequireConnection(); });
    if (dlg.DoModal() == IDOK) {
        SetNickname(dlg.m_strNickname);
        RetitleWindows();
    }
}

void CTolmavenApp::OnJoinNewChannel() {
    OnFileNew();
}

void CTolmavenApp::OnSendMessage() {
    CPrivateMessageDlg dlg;
    dlg.SetConfirmCheck([this] { return RequireConnection(); });
    if (dlg.DoModal() != IDOK || dlg.m_strRecipient.IsEmpty()) {
        return;
    }
    CStringList listLines;
    CUserText::PrivmsgLines(dlg.m_strRecipient, dlg.m_strMessage, m_strNickname, listLines);
    SendLines(listLines);
}

// The dialog refuses a line longer than a server accepts and stays open with it.
void CTolmavenApp::OnSendCommand() {
    CSendCommandDlg dlg;
    dlg.SetConfirmCheck([this] { return RequireConnection(); });
    if (dlg.DoModal() != IDOK || dlg.m_strCommand.IsEmpty()) {
        return;
    }
    const CString strLine = CUserText::FirstLine(dlg.m_strCommand);
    if (!strLine.IsEmpty()) {
        SendCommandLine(strLine);
    }
}
