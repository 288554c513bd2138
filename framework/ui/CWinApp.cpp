#include "framework/ui/CWinApp.h"

#include <QApplication>

#include "framework/base/AfxRes.h"

namespace {

CWinApp* g_pApp = nullptr;

}  // namespace

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCTSTR lpszAppName) : m_strAppName(lpszAppName) {
    g_pApp = this;
}

CWinApp::~CWinApp() {
    if (g_pApp == this) {
        g_pApp = nullptr;
    }
}

BOOL CWinApp::InitInstance() {
    return TRUE;
}

int CWinApp::Run() {
    const int code = QApplication::exec();
    const int exitCode = ExitInstance();
    return code != 0 ? code : exitCode;
}

int CWinApp::ExitInstance() {
    return 0;
}

CWinApp* AfxGetApp() {
    return g_pApp;
}

BOOL AfxInitToolkit(int* argc, char** argv) {
    if (QApplication::instance() == nullptr) {
        new QApplication(*argc, argv);  // lives until process exit
    }
    CWinApp* app = AfxGetApp();
    if (app != nullptr && app->m_strAppName.IsEmpty()) {
        app->m_strAppName.LoadString(AFX_IDS_APP_TITLE);
    }
    return TRUE;
}

void AfxPumpWaitingMessages() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

int AfxWinMain(int argc, char** argv) {
    static int s_argc = argc;  // QApplication keeps a reference to argc
    if (!AfxInitToolkit(&s_argc, argv)) {
        return 1;
    }
    CWinApp* app = AfxGetApp();
    if (app == nullptr || !app->InitInstance()) {
        return 0;
    }
    return app->Run();
}

BOOL CWinApp::SaveAllModified() { return TRUE; }

// Placeholders until documents and desktop registration exist.
void CWinApp::AddDocTemplate(CDocTemplate* pTemplate) { m_templateList.push_back(pTemplate); }
void CWinApp::CloseAllDocuments(BOOL) {}
void CWinApp::OnFileNew() {}
void CWinApp::OnAppExit() {}
