// A view: a child window that shows a document. Routes commands to itself, then its document.
//
// Create makes the widget and adds the view to the context's document; the view deletes itself
// when its window is destroyed (PostNcDestroy), and its destructor removes it from the document.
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
    CFrameWnd* GetParentFrame() const;  // the nearest frame among the ancestors, or null

    // Makes the view's widget as a child of pParent with id nID and adds the view to the
    // context's document.
    virtual BOOL Create(CWnd* pParent, UINT nID, CCreateContext* pContext);
    virtual void OnInitialUpdate() {}
    virtual void OnDraw(CDC* pDC) = 0;

    // Self, then the document's chain.
    BOOL OnCmdMsg(UINT nID, BOOL bExecute) override;

    // The widget took the keyboard focus: the view becomes its frame's active view.
    void OnFocusGained();

protected:
    CView();
    // Makes the native widget; pParent is the parent window.
    virtual HWND CreateNativeWidget(CWnd* pParent);
    void OnDestroy() override;      // stops being its frame's active view
    void PostNcDestroy() override;  // deletes the view object

    void OnNextPaneCmd();  // ID_NEXT_PANE
    void OnPrevPaneCmd();  // ID_PREV_PANE

    CDocument* m_pDocument = nullptr;
    friend class CDocument;

    DECLARE_MESSAGE_MAP()
};
