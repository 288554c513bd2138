// A child frame inside the MDI main frame's client area.
//
// LoadFrame makes the child's window (hidden) in the main frame's client area and calls
// OnCreateClient, where a derived frame builds its panes with this frame as their parent;
// every pane window that is a direct child fills the client area. InitialUpdateFrame (or
// ActivateFrame) shows and activates it. The close box sends WM_CLOSE: the document is asked
// CanCloseFrame(this); the last frame of a document closes the document (OnCloseDocument),
// any other frame just goes (DestroyWindow).
#pragma once

#include "framework/ui/CFrameWnd.h"

class CMDIFrameWnd;

class CMDIChildWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMDIChildWnd)

public:
    CMDIChildWnd();
    ~CMDIChildWnd() override;

    // Creates the child frame inside pParentWnd (or the application's main window, when that
    // is an MDI frame); nIDResource names the menu that is in force while this child is
    // active, and its icon. On FALSE the frame object is gone.
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;

    // Activates the child and gives its active view the focus.
    void MDIActivate();
    // The toolkit activated the child (a click, the keyboard): focuses the active view unless
    // the focus is in one of the child's views already.
    void OnActivatedByUser();
    void ActivateFrame(int nCmdShow = -1) override;
    BOOL DestroyWindow() override;

    // Routing inside the child: active view (then its document and template), then the child
    // frame itself; the MDI main frame offers the rest.
    BOOL OnCmdMsgInChild(UINT nID, BOOL bExecute);
    // A command sent to the child directly takes the main frame's whole route.
    BOOL OnCmdMsg(UINT nID, BOOL bExecute) override;

    // Caption: the active document's title, with ":n" when several frames show it.
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    void SetWindowText(LPCTSTR lpszString) override;

protected:
    BOOL IsFrameActive() const override;

private:
    CMDIFrameWnd* m_pMDIFrame = nullptr;

    DECLARE_MESSAGE_MAP()
};
