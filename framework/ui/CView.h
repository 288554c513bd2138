// A view: a child window that shows a document. Routes commands to itself, then its document.
#pragma once

#include "framework/ui/CCreateContext.h"
#include "framework/ui/CWnd.h"

class CDocument;
class CFrameWnd;

// Drawing context passed to OnDraw; the toolkit widgets paint themselves.
class CDC {};

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)

public:
    ~CView() override;  // leaves its document

    CDocument* GetDocument() const { return m_pDocument; }
    CFrameWnd* GetParentFrame() const;

    // Makes the view's widget as a child of pParent with id nID and adds the view to the
    // context's document.
    virtual BOOL Create(CWnd* pParent, UINT nID, CCreateContext* pContext);
    virtual void OnInitialUpdate() {}
    virtual void OnDraw(CDC* pDC) = 0;

    // Self, then the document's chain.
    BOOL OnCmdMsg(UINT nID, BOOL bExecute) override;

protected:
    CView();
    // Makes the native widget; pParent is the parent window.
    virtual HWND CreateNativeWidget(CWnd* pParent);
    void PostNcDestroy() override;  // deletes the view object

    void OnNextPaneCmd();  // ID_NEXT_PANE
    void OnPrevPaneCmd();  // ID_PREV_PANE

    CDocument* m_pDocument = nullptr;
    friend class CDocument;

    DECLARE_MESSAGE_MAP()
};
