// The main frame of a multiple-document interface: its client area holds the child frames.
// Handles the Window menu's commands, keeps the menu of the active child in force (its own
// while no child is open), lists the open children in the Window popup and shows the active
// child's title in its caption.
#pragma once

#include <vector>

#include "framework/ui/CFrameWnd.h"

class CMDIChildWnd;

class CMDIFrameWnd : public CFrameWnd {
    DECLARE_DYNAMIC(CMDIFrameWnd)

public:
    CMDIFrameWnd();
    ~CMDIFrameWnd() override;

    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;

    // The active child frame, or null when none is open.
    CMDIChildWnd* MDIGetActive(BOOL* pbMaximized = nullptr) const;
    void MDIActivate(CWnd* pWndActivate);
    void MDICascade();
    void MDITile();
    void MDIIconArrange();
    // The open child frames, in the order they were created.
    std::vector<CMDIChildWnd*> GetChildFrames() const;

    CDocument* GetActiveDocument() override;
    CFrameWnd* GetActiveFrame() override;
    // "Title - active child's caption", or the title alone when no child is open.
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;

    // Routing: the active child frame's chain (view, document, template, child frame), then
    // this frame, then the application.
    BOOL OnCmdMsg(UINT nID, BOOL bExecute) override;

    // Called by child frames when they are created, activated, retitled or destroyed: puts
    // the right menu in force and refreshes the caption and the window list.
    void OnChildChanged(CMDIChildWnd* pActivated = nullptr);

    // The toolkit's container of the child windows (framework-internal).
    HWND GetMDIClientHandle() const;

protected:
    BOOL OnCreateClient(CREATESTRUCT* lpcs, CCreateContext* pContext) override;
    void OnDestroy() override;

    void OnWindowNew();
    void OnWindowCascade();
    void OnWindowTile();
    void OnWindowArrange();

private:
    void ConnectMenuHooks();

    DECLARE_MESSAGE_MAP()
};
