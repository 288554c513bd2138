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
#include "frame/mainfrm.h"
#include "framework/ui/AfxMessageBox.h"
#include "framework/ui/CDocTemplate.h"
#include "framework/ui/CView.h"
#include "net/socket.h"
#include "res/resource.h"

CTolmavenApp theApp;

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
CTolmavenApp::CTolmavenApp() : CWinApp(nullptr), m_pSocket(nullptr), m_pChannelMap(nullptr) {
    m_pChannelMap = new CMapStringToOb(10);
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

void CTolmavenApp::SendLine(const CString& strLine) {
    m_sendPath.SendLine(m_pSocket, strLine);
}

void CTolmavenApp::SendLines(CStringList& listLines) {
    m_sendPath.SendLines(m_pSocket, listLines);
}

void CTolmavenApp::SendPong(const CString& strLine) {
    m_sendPath.SendPong(m_pSocket, strLine);
}

void CTolmavenApp::OnConnectionEstablished() {
    m_sendPath.BeginConnection();
}

void CTolmavenApp::JoinPendingChannel() {
    SendLine("JOIN " + m_strChannel);
    m_strChannel.Empty();
}

void CTolmavenApp::OnWelcome() {
    m_sendPath.Welcome(m_pSocket);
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
    dlg.m_nPort = 6667;
    if (dlg.DoModal() != IDOK) {
        return;
    }
    m_nPort = dlg.m_nPort;
    m_strServer = dlg.m_strServer;
    m_strNickname = dlg.m_strNickname;
    if (!dlg.m_strChannel.IsEmpty()) {
        m_strChannel = dlg.m_strChannel;
    }
    // The socket of an earlier session (kept by Disconnect From Server) is closed first, and
    // what waited to be sent through it goes with it.
    DeleteSocket();
    m_sendPath.Reset();
    m_pSocket = new QSocket(TRUE);
    m_pSocket->SetNotify(m_pMainWnd, WM_SOCKET_NOTIFY);
    if (m_pSocket->Connect(m_strServer, static_cast<UINT>(m_nPort))) {
        m_bConnected = TRUE;
        OnFileNew();
    } else {
        AfxMessageBox("Host is unreachable.", MB_OK);
        DeleteSocket();
    }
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
    m_bConnected = FALSE;
}

// The name is stored even without a socket, for the next registration.
void CTolmavenApp::OnSetNickname() {
    CNicknameDlg dlg;
    dlg.m_strNickname = m_strNickname;
    if (dlg.DoModal() == IDOK) {
        SetNickname(dlg.m_strNickname);
    }
}

void CTolmavenApp::OnJoinNewChannel() {
    OnFileNew();
}

void CTolmavenApp::OnSendMessage() {
    CPrivateMessageDlg dlg;
    if (dlg.DoModal() != IDOK || dlg.m_strRecipient.IsEmpty()) {
        return;
    }
    CStringList listLines;
    CUserText::PrivmsgLines(dlg.m_strRecipient, dlg.m_strMessage, listLines);
    SendLines(listLines);
}

void CTolmavenApp::OnSendCommand() {
    CSendCommandDlg dlg;
    if (dlg.DoModal() != IDOK || dlg.m_strCommand.IsEmpty()) {
        return;
    }
    const CString strLine = CUserText::FirstLine(dlg.m_strCommand);
    if (!strLine.IsEmpty()) {
        SendLine(strLine);
    }
}
