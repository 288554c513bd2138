// A window: a command target that owns a native widget (opaque here) and receives window
// messages synchronously through its message map.
//
// Lifetime: DestroyWindow (or the widget going away) detaches the widget, destroys the child
// windows first, and then calls PostNcDestroy, where frames and views delete themselves. The
// destructor of a window that still has its widget destroys the widget.
#pragma once

#include "framework/base/CString.h"
#include "framework/ui/CCmdTarget.h"

struct CREATESTRUCT {
    DWORD style;
};

class CWnd : public CCmdTarget {
    DECLARE_DYNAMIC(CWnd)

public:
    CWnd();
    ~CWnd() override;

    static CWnd* FromHandle(HWND hWnd);  // the window attached to a native widget, or null

    // Calls the window procedure at once and returns its result; no queue is involved.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // The window's message procedure: WM_COMMAND goes to OnCmdMsg, other messages to the
    // message map, else DefWindowProc.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    virtual void SetWindowText(LPCTSTR lpszString);
    virtual void GetWindowText(CString& rString) const;
    virtual int GetWindowTextLength() const;

    BOOL ShowWindow(int nCmdShow);
    void UpdateWindow();
    BOOL IsWindowVisible() const;
    // Asks the desktop for the user's attention to the window's top-level window (its urgency
    // hint) unless that window is active; TRUE when it was active.
    BOOL FlashWindow(BOOL bInvert);
    CWnd* SetFocus();
    static CWnd* GetFocus();  // the window attached to the focus widget or one of its parents
    CWnd* GetParent() const;  // nearest ancestor with a window attached

    // The name that screen readers announce for the window; what it shows stays unchanged.
    void SetAccessibleName(LPCTSTR lpszName);

    int GetDlgCtrlID() const;
    void SetDlgCtrlID(int nID);
    CWnd* GetDlgItem(int nID) const;  // a descendant with that id; a wrapper is made if needed

    virtual BOOL DestroyWindow();

    HWND m_hWnd = nullptr;  // the native widget; null while the window does not exist

protected:
    // Attaches a newly made native widget to this window (the framework's window creation).
    void AttachHandle(HWND hWnd);
    // Moves this window onto another native widget, keeping its id; the old widget is left
    // to the caller.
    void ReplaceHandle(HWND hWnd);
    virtual void OnDestroy() {}      // the widget is about to go; children still exist
    virtual void PostNcDestroy() {}  // the widget is gone; frames and views delete themselves

    friend struct AfxWndLink;

private:
    void DetachAndNotify();
    struct AfxWndLink* m_pLink = nullptr;

    DECLARE_MESSAGE_MAP()
};
