#include "app/tolmaven.h"

#include "channel/ircmdiwn.h"
#include "channel/tolmadoc.h"
#include "channel/tolmavw.h"
#include "dialogs/aboutdlg.h"
#include "frame/mainfrm.h"
#include "framework/ui/AfxMessageBox.h"
#include "framework/ui/CDocTemplate.h"
#include "framework/ui/CView.h"
#include "net/socket.h"
#include "res/resource.h"

CTolmavenApp theApp;

BEGIN_MESSAGE_MAP(CTolmavenApp, CWinApp)
ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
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
    if (m_pSocket != nullptr) {
        m_pSocket->SendString("NICK " + strNickname + "\r\n");
    }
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
    AddChannel(static_cast<CView*>(pView), strNewName);
}

void CTolmavenApp::OnAppAbout() {
    CAboutDlg aboutDlg;
    aboutDlg.DoModal();
}
