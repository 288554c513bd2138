// The application object: start-up hook, message loop, and the last target of command routing.
#pragma once

#include "framework/base/CString.h"
#include "framework/ui/CWnd.h"

class CWinApp : public CCmdTarget {
    DECLARE_DYNAMIC(CWinApp)

public:
    // With no name the title comes from the string table (AFX_IDS_APP_TITLE) at start-up.
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;

    virtual BOOL InitInstance();
    virtual int Run();  // the message loop; returns the exit code
    virtual int ExitInstance();

    BOOL Enable3dControls() { return TRUE; }

    CString m_strAppName;            // caption of message boxes
    CWnd* m_pMainWnd = nullptr;      // the main frame, not owned
    int m_nCmdShow = SW_SHOWNORMAL;  // how the main frame is first shown

    DECLARE_MESSAGE_MAP()
};

CWinApp* AfxGetApp();

// Creates the toolkit's application, runs InitInstance and then the message loop.
int AfxWinMain(int argc, char** argv);

// Runs the toolkit's application object for callers that drive InitInstance themselves (tests).
// Safe to call more than once; returns FALSE when no display platform can be started.
BOOL AfxInitToolkit(int* argc, char** argv);

// Dispatches every message waiting in the thread's queue and returns; leaves a quit request
// in place for the main loop.
void AfxPumpWaitingMessages();
