// The application object: start-up hook, message loop, and the last target of command routing.
#pragma once

#include <vector>

#include "framework/base/CString.h"
#include "framework/ui/CWnd.h"

class CDocTemplate;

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

    // Document templates; the application owns them and deletes them when it goes.
    void AddDocTemplate(CDocTemplate* pTemplate);
    void DeleteDocTemplates();
    const std::vector<CDocTemplate*>& GetDocTemplates() const { return m_templateList; }
    // Asks every modified document its save question; FALSE when the user cancelled.
    virtual BOOL SaveAllModified();
    // Closes every document (each through its OnCloseDocument).
    void CloseAllDocuments(BOOL bEndSession);

    // Desktop registration of the document type, written only when absent.
    void EnableShellOpen();
    void RegisterShellFileTypes(BOOL bCompat = FALSE);

    CString m_strAppName;            // caption of message boxes
    CWnd* m_pMainWnd = nullptr;      // the main frame, not owned
    int m_nCmdShow = SW_SHOWNORMAL;  // how the main frame is first shown

protected:
    void OnFileNew();  // a new document through the (first) document template
    void OnAppExit();  // closes the main window: save questions, documents, then the loop

    std::vector<CDocTemplate*> m_templateList;

private:
    CWinApp* m_pPreviousApp;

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
