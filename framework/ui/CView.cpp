/*
 * Ties a view to its widget, its frame and its document. Create attaches the widget before joining
 * the document. Teardown runs in stages: OnDestroy gives up the active-view role while the parent
 * chain can still be walked, PostNcDestroy deletes the object, and the destructor leaves the
 * document. Commands go to the view's own handlers first, and to the document only when those
 * decline.
 */
#include "framework/ui/CView.h"

#include <QWidget>

#include "framework/base/AfxRes.h"
#include "framework/ui/CDocument.h"
#include "framework/ui/CFrameWnd.h"
#include "framework/ui/CSplitterWnd.h"
#include "framework/ui/WndHandle.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
ON_COMMAND(ID_NEXT_PANE, OnNextPaneCmd)
ON_COMMAND(ID_PREV_PANE, OnPrevPaneCmd)
END_MESSAGE_MAP()

CView::CView() = default;

CView::~CView() {
    if (m_pDocument != nullptr) {
        m_pDocument->RemoveView(this);
    }
}

CFrameWnd* CView::GetParentFrame() const {
    for (CWnd* p = GetParent(); p != nullptr; p = p->GetParent()) {
        if (p->IsKindOf(RUNTIME_CLASS(CFrameWnd))) {
            return static_cast<CFrameWnd*>(p);
        }
    }
    return nullptr;
}

HWND CView::CreateNativeWidget(CWnd* pParent) {
    return AfxHandle(new QWidget(AfxWidget(pParent)));
}

BOOL CView::Create(CWnd* pParent, UINT nID, CCreateContext* pContext) {
    HWND hWnd = CreateNativeWidget(pParent);
    if (hWnd == nullptr) {
        return FALSE;
    }
    // Must come before SetDlgCtrlID, which does nothing while no widget is attached.
    AttachHandle(hWnd);
    SetDlgCtrlID(static_cast<int>(nID));
    if (pContext != nullptr && pContext->m_pCurrentDoc != nullptr) {
        pContext->m_pCurrentDoc->AddView(this);
    }
    return TRUE;
}

BOOL CView::OnCmdMsg(UINT nID, BOOL bExecute) {
    if (CWnd::OnCmdMsg(nID, bExecute)) {
        return TRUE;
    }
    return m_pDocument != nullptr ? m_pDocument->OnCmdMsg(nID, bExecute) : FALSE;
}

void CView::OnFocusGained() {
    CFrameWnd* pFrame = GetParentFrame();
    // Focus returning to the view that is already active changes nothing.
    if (pFrame != nullptr && pFrame->GetActiveView() != this) {
        pFrame->SetActiveView(this, FALSE);
    }
}

void CView::OnDestroy() {
    CFrameWnd* pFrame = GetParentFrame();
    // A view that is not the active one leaves the frame's choice alone when it goes.
    if (pFrame != nullptr && pFrame->GetActiveView() == this) {
        pFrame->SetActiveView(nullptr, FALSE);
    }
}

void CView::PostNcDestroy() {
    // Requires a view made with new; no member may be used after this.
    delete this;
}

void CView::OnNextPaneCmd() {
    if (CWnd* pParent = GetParent(); pParent != nullptr) {
        // The cast below relies on this check; with any other direct parent the command has no
        // effect.
        if (pParent->IsKindOf(RUNTIME_CLASS(CSplitterWnd))) {
            static_cast<CSplitterWnd*>(pParent)->ActivateNext(this, FALSE);
        }
    }
}

void CView::OnPrevPaneCmd() {
    if (CWnd* pParent = GetParent(); pParent != nullptr) {
        if (pParent->IsKindOf(RUNTIME_CLASS(CSplitterWnd))) {
            static_cast<CSplitterWnd*>(pParent)->ActivateNext(this, TRUE);
        }
    }
}
