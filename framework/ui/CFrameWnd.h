// A frame window: caption, menu, client area with an active view. Routes commands to its
// active view first, then itself, then the application.
#pragma once

#include "framework/ui/CCreateContext.h"
#include "framework/ui/CWnd.h"

class CView;
class CDocument;

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)

public:
    CFrameWnd();
    ~CFrameWnd() override;

    // Creates the frame from resource nIDResource: its title string, menu, accelerator table
    // and icon. FALSE when the window cannot be made.
    virtual BOOL LoadFrame(UINT nIDResource,
                           DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);

    CView* GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    virtual CDocument* GetActiveDocument();
    virtual CFrameWnd* GetActiveFrame() { return this; }

    void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
    virtual void ActivateFrame(int nCmdShow = -1);
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);

    BOOL OnCmdMsg(UINT nID, BOOL bExecute) override;

    UINT m_nIDHelp = 0;  // the resource id the frame was loaded from
    int m_nWindow = -1;  // window number in the caption when several frames show one document

protected:
    virtual BOOL OnCreateClient(CREATESTRUCT* lpcs, CCreateContext* pContext);
    void PostNcDestroy() override;  // deletes the frame object

    CView* m_pViewActive = nullptr;

    DECLARE_MESSAGE_MAP()
};
