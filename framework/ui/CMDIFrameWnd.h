// The main frame of a multiple-document interface: its client area holds the child frames.
// Handles the Window menu's commands and keeps the menu of the active child in force.
#pragma once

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

    CDocument* GetActiveDocument() override;
    CFrameWnd* GetActiveFrame() override;

    // Routing: the active child frame's chain (view, document, template, child frame), then
    // this frame, then the application.
    BOOL OnCmdMsg(UINT nID, BOOL bExecute) override;

protected:
    void OnWindowNew();
    void OnWindowCascade();
    void OnWindowTile();
    void OnWindowArrange();

    DECLARE_MESSAGE_MAP()
};
