/*
 * Ties a child frame to two nested widgets: an AfxFrameClient that carries the frame's handle and
 * the AfxMdiSubWindow around it, kept in State().subWindow. LoadFrame builds the pair hidden,
 * ActivateFrame shows it and MDIActivate makes it current. Activation, retitling and destruction
 * report to the main frame's OnChildChanged, which settles menu and caption. Commands for the
 * active child go up to the main frame, which comes back through OnCmdMsgInChild.
 */
#include "framework/ui/CMDIChildWnd.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>

#include "framework/resources/QtIcon.h"
#include "framework/toolkit/QtText.h"
#include "framework/ui/CDocument.h"
#include "framework/ui/CMDIFrameWnd.h"
#include "framework/ui/CView.h"
#include "framework/ui/CWinApp.h"
#include "framework/ui/FrameState.h"
#include "framework/ui/FrameWidgets.h"
#include "framework/ui/MdiCascade.h"
#include "framework/ui/WndHandle.h"

namespace {

// Only a null parent falls back to the application's main window; a parent of another class gives
// null, and LoadFrame then fails.
CMDIFrameWnd* MDIFrameFor(CWnd* pParentWnd) {
    CWnd* candidate = pParentWnd;
    if (candidate == nullptr && AfxGetApp() != nullptr) {
        candidate = AfxGetApp()->m_pMainWnd;
    }
    return candidate != nullptr && candidate->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd))
               ? static_cast<CMDIFrameWnd*>(candidate)
               : nullptr;
}

}  // namespace

IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
END_MESSAGE_MAP()

CMDIChildWnd::CMDIChildWnd() = default;
CMDIChildWnd::~CMDIChildWnd() = default;

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                             CCreateContext* pContext) {
    m_pMDIFrame = MDIFrameFor(pParentWnd);
    QMdiArea* area = m_pMDIFrame != nullptr
                         ? static_cast<QMdiArea*>(AfxWidget(m_pMDIFrame->GetMDIClientHandle()))
                         : nullptr;
    if (area == nullptr) {
        // No window exists yet to trigger this, so it is called directly to delete the frame
        // object; no member may be touched afterwards.
        PostNcDestroy();
        return FALSE;
    }
    m_nIDHelp = nIDResource;
    m_dwStyle = dwDefaultStyle;
    auto* client = new AfxFrameClient;
    auto* sub = new AfxMdiSubWindow;
    sub->setWidget(client);
    sub->setWindowIcon(AfxLoadQIcon(nIDResource));
    area->addSubWindow(sub);
    sub->hide();
    sub->resize(AfxDefaultChildSize(area));
    sub->move(AfxNextCascadePosition(area, sub));
    State().subWindow = sub;
    // From here m_hWnd means the client widget, not the sub-window, so code that moves, titles or
    // shows the outer window has to go through State().subWindow.
    AttachHandle(AfxHandle(client));
    CREATESTRUCT cs{dwDefaultStyle};
    if (!OnCreateClient(&cs, pContext)) {
        DestroyWindow();
        return FALSE;
    }
    client->RecalcLayout();
    if (dwDefaultStyle & WS_VISIBLE) {
        ActivateFrame();
    }
    return TRUE;
}

void CMDIChildWnd::MDIActivate() {
    QMdiSubWindow* sub = State().subWindow;
    if (sub == nullptr || m_pMDIFrame == nullptr) {
        return;
    }
    if (QMdiArea* area = sub->mdiArea()) {
        area->setActiveSubWindow(sub);
    }
    // Called explicitly because the area's activation signal does not come when the sub-window is
    // already the active one.
    m_pMDIFrame->OnChildChanged(this);
    if (CView* view = GetActiveView()) {
        view->SetFocus();
    }
}

void CMDIChildWnd::OnActivatedByUser() {
    // A click into one of the panes has already made that pane the active view.
    QWidget* focus = QApplication::focusWidget();
    CView* view = GetActiveView();
    // Focus moves unless it is already in a view inside this child; no focus, a non-view or
    // another child's view all lead to SetFocus.
    if (view != nullptr && (focus == nullptr || !AfxIsView(AfxWndFromWidgetOrParent(focus)) ||
                            !AfxWidget(m_hWnd)->isAncestorOf(focus))) {
        view->SetFocus();
    }
}

void CMDIChildWnd::ActivateFrame(int nCmdShow) {
    QMdiSubWindow* sub = State().subWindow;
    if (sub == nullptr) {
        return;
    }
    const int show = nCmdShow == -1 ? SW_SHOW : nCmdShow;
    BOOL maximized = FALSE;
    // Read before anything is shown, since showing this child can itself change which child is
    // active. If another child is active and maximized, -1 becomes SW_SHOW and still ends in
    // showMaximized.
    CMDIChildWnd* previous =
        m_pMDIFrame != nullptr ? m_pMDIFrame->MDIGetActive(&maximized) : nullptr;
    if (show == SW_HIDE) {
        sub->hide();
    } else if (show == SW_SHOWMAXIMIZED || (previous != nullptr && previous != this && maximized)) {
        sub->showMaximized();
    } else if (show == SW_SHOWMINIMIZED) {
        sub->showMinimized();
    } else {
        sub->show();
    }
    AfxWidget(m_hWnd)->show();
    if (show != SW_HIDE) {
        MDIActivate();
    }
}

BOOL CMDIChildWnd::DestroyWindow() {
    // Both pointers are copied to locals because the base call deletes this object; the QPointer
    // turns null if the sub-window goes with it.
    QPointer<QMdiSubWindow> sub = State().subWindow;
    CMDIFrameWnd* main = m_pMDIFrame;
    if (!CFrameWnd::DestroyWindow()) {  // deletes this frame object
        return FALSE;
    }
    if (sub != nullptr) {
        if (QMdiArea* area = sub->mdiArea()) {
            area->removeSubWindow(sub);
        }
        sub->hide();
        // Deferred deletion lets an event handler of the sub-window that is still on the call
        // stack finish first.
        sub->deleteLater();
    }
    if (main != nullptr) {
        main->OnChildChanged();
    }
    return TRUE;
}

BOOL CMDIChildWnd::OnCmdMsgInChild(UINT nID, BOOL bExecute) {
    return OnCmdMsgViewThenFrame(nID, bExecute);
}

BOOL CMDIChildWnd::OnCmdMsg(UINT nID, BOOL bExecute) {
    // The main frame calls OnCmdMsgInChild, not this method, so the two do not recurse. An
    // inactive child skips the main frame's own map.
    if (m_pMDIFrame != nullptr && m_pMDIFrame->MDIGetActive() == this) {
        return m_pMDIFrame->OnCmdMsg(nID, bExecute);
    }
    return OnCmdMsgInChild(nID, bExecute) || OnCmdMsgApp(nID, bExecute);
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
    CDocument* doc = GetActiveDocument();
    if (bAddToTitle && doc != nullptr) {
        CString title = doc->GetTitle();
        // With title "Report" and m_nWindow 2 the caption is "Report:2"; the initial -1 adds
        // nothing.
        if (m_nWindow > 0) {
            CString number;
            number.Format(":%d", m_nWindow);
            title += number;
        }
        SetWindowText(title);  // also refreshes the main frame
    } else if (m_pMDIFrame != nullptr) {
        m_pMDIFrame->OnChildChanged();
    }
}

void CMDIChildWnd::SetWindowText(LPCTSTR lpszString) {
    // The text must be stored first: OnChildChanged below makes the main frame read it back with
    // GetWindowText.
    CFrameWnd::SetWindowText(lpszString);
    if (QMdiSubWindow* sub = State().subWindow) {
        const QString title =
            AfxToQString(std::string_view(lpszString != nullptr ? lpszString : ""));
        sub->setWindowTitle(title);
        // A child window is no top-level window, so screen readers would not take its title.
        sub->setAccessibleName(title);
    }
    if (m_pMDIFrame != nullptr) {
        m_pMDIFrame->OnChildChanged();
    }
}

BOOL CMDIChildWnd::IsFrameActive() const {
    return m_pMDIFrame != nullptr && m_pMDIFrame->MDIGetActive() == this;
}
