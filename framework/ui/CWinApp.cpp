#include "framework/ui/CWinApp.h"

#include <QApplication>
#include <cstdlib>

#include "framework/base/AfxRes.h"
#include "framework/toolkit/ToolkitStartGuard.h"

namespace {

CWinApp* g_pApp = nullptr;

// Set once the process has begun to exit. The toolkit's own globals are already being torn
// down then, so nothing may dispatch messages any more (an application object's destructor
// closing its socket would otherwise paint half-destroyed widgets).
bool g_bExiting = false;

void MarkExiting() {
    g_bExiting = true;
}

}  // namespace

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
ON_COMMAND(ID_APP_EXIT, OnAppExit)
END_MESSAGE_MAP()

// A second application object (a test's) stands in for the first while it lives.
CWinApp::CWinApp(LPCTSTR lpszAppName) : m_strAppName(lpszAppName), m_pPreviousApp(g_pApp) {
    g_pApp = this;
}

CWinApp::~CWinApp() {
    DeleteDocTemplates();
    if (g_pApp == this) {
        g_pApp = m_pPreviousApp;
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
        const AfxToolkitStartGuard guard(*argc > 0 ? argv[0] : nullptr);
        new QApplication(*argc, argv);  // lives until process exit
        // Registered after the application object was built, so it runs before that
        // object's destructor.
        std::atexit(MarkExiting);
    }
    CWinApp* app = AfxGetApp();
    if (app != nullptr && app->m_strAppName.IsEmpty()) {
        app->m_strAppName.LoadString(AFX_IDS_APP_TITLE);
    }
    return TRUE;
}

void AfxPumpWaitingMessages() {
    if (g_bExiting || QCoreApplication::instance() == nullptr) {
        return;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

int AfxWinMain(int argc, char** argv) {
    // The command line is not read: the toolkit gets the program's name alone, so that none
    // of its own options (platform, style, display) can change or stop the start-up.
    static char* s_argv[] = {argc > 0 ? argv[0] : nullptr, nullptr};
    static int s_argc = argc > 0 ? 1 : 0;  // QApplication keeps a reference to argc
    if (!AfxInitToolkit(&s_argc, s_argv)) {
        return 1;
    }
    CWinApp* app = AfxGetApp();
    if (app == nullptr || !app->InitInstance()) {
        return 0;
    }
    const int code = app->Run();
    // The toolkit goes now, while the whole of it still exists; whatever the application
    // object's destructor does later (closing sockets, pumping messages) finds no toolkit
    // and touches none of it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete QApplication::instance();
    return code;
}

// Exit: the main window's close request asks the save questions, closes the documents and
// destroys the main window, which ends the message loop.
void CWinApp::OnAppExit() {
    if (m_pMainWnd != nullptr) {
        m_pMainWnd->SendMessage(WM_CLOSE);
    }
}
