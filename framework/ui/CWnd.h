// A window: a command target that owns a native widget (opaque here) and receives window
// messages synchronously through its message map.
#pragma once

#include "framework/base/CString.h"
#include "framework/ui/CCmdTarget.h"

class CWnd : public CCmdTarget {
    DECLARE_DYNAMIC(CWnd)

public:
    CWnd();
    ~CWnd() override;

    HWND GetSafeHwnd() const { return m_hWnd; }

    // Calls the window procedure at once and returns its result; no queue is involved.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    // The window's message procedure: the message map, else DefWindowProc.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_hWnd = nullptr;  // the native widget; null while the window does not exist

    DECLARE_MESSAGE_MAP()
};
