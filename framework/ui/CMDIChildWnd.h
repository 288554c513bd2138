// A child frame inside the MDI main frame's client area.
#pragma once

#include "framework/ui/CFrameWnd.h"

class CMDIFrameWnd;

class CMDIChildWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMDIChildWnd)

public:
    CMDIChildWnd();
    ~CMDIChildWnd() override;

    // Creates the child frame inside the application's main MDI frame; nIDResource names the
    // menu that is in force while this child is active.
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;

    CMDIFrameWnd* GetMDIFrame() const;
    void MDIActivate();
    void MDIDestroy();

    // Routing inside the child: active view (then its document and template), then the child
    // frame itself; the MDI main frame offers the rest.
    BOOL OnCmdMsgInChild(UINT nID, BOOL bExecute);

    void OnUpdateFrameTitle(BOOL bAddToTitle) override;

    DECLARE_MESSAGE_MAP()
};
