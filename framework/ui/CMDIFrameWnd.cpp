/*
 * Keeps a QMdiArea of child frames, the menu bar and the main caption in step. State() holds the
 * shared parts: mdiArea, activeChild and menuBar. OnChildChanged is the hub: child frames and the
 * area's activation signal call it, and it settles the active child, then the menu, then the
 * caption and window list. Commands and document queries start from MDIGetActive, which checks the
 * stored child against the list of open ones.
 */
#include "framework/ui/CMDIFrameWnd.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>

#include "framework/base/AfxRes.h"
#include "framework/toolkit/QtText.h"
#include "framework/ui/CDocTemplate.h"
#include "framework/ui/CDocument.h"
#include "framework/ui/CMDIChildWnd.h"
#include "framework/ui/FrameState.h"
#include "framework/ui/MdiCascade.h"
#include "framework/ui/WndHandle.h"

namespace {

constexpr int kIconWidth = 160;  // width of a minimized child when icons are arranged

// Looks at the inner widget because a child frame's handle belongs to its client, not to the
// sub-window. Gives null for a null sub-window or a widget without a CMDIChildWnd.
CMDIChildWnd* ChildOf(QMdiSubWindow* sub) {
    CWnd* wnd = sub != nullptr ? CWnd::FromHandle(AfxHandle(sub->widget())) : nullptr;
    return wnd != nullptr && wnd->IsKindOf(RUNTIME_CLASS(CMDIChildWnd))
               ? static_cast<CMDIChildWnd*>(wnd)
               : nullptr;
}

// Lets the callbacks below capture the widget and look the frame up on each call, so they do
// nothing when no frame is found instead of using a stale pointer.
CMDIFrameWnd* MDIFrameOf(QWidget* window) {
    CWnd* wnd = CWnd::FromHandle(AfxHandle(window));
    return wnd != nullptr && wnd->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd))
               ? static_cast<CMDIFrameWnd*>(wnd)
               : nullptr;
}

}  // namespace

IMPLEMENT_DYNAMIC(CMDIFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
ON_COMMAND(ID_WINDOW_NEW, OnWindowNew)
ON_COMMAND(ID_WINDOW_CASCADE, OnWindowCascade)
ON_COMMAND(ID_WINDOW_TILE_HORZ, OnWindowTile)
ON_COMMAND(ID_WINDOW_ARRANGE, OnWindowArrange)
END_MESSAGE_MAP()

CMDIFrameWnd::CMDIFrameWnd() = default;
CMDIFrameWnd::~CMDIFrameWnd() = default;

BOOL CMDIFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                             CCreateContext* pContext) {
    // On FALSE the frame object is already deleted, so return without touching a member. The hooks
    // come after this call because they need the window and its menu bar; OnChildChanged then puts
    // up the frame's own menu while no child is open.
    if (!CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext)) {
        return FALSE;
    }
    ConnectMenuHooks();
    OnChildChanged();
    return TRUE;
}

BOOL CMDIFrameWnd::OnCreateClient(CREATESTRUCT*, CCreateContext*) {
    auto* window = static_cast<QMainWindow*>(AfxWidget(m_hWnd));
    auto* area = new QMdiArea(window);
    area->setObjectName("afxMdiClient");
    window->setCentralWidget(area);
    State().mdiArea = area;
    // The area is also the context object, so the connection ends with it. Qt passes null when the
    // last active window is deactivated; that is ignored and activeChild stays as it was.
    QObject::connect(area, &QMdiArea::subWindowActivated, area, [window](QMdiSubWindow* sub) {
        CMDIFrameWnd* frame = MDIFrameOf(window);
        CMDIChildWnd* child = ChildOf(sub);
        if (frame != nullptr && child != nullptr) {
            // The active child is recorded before focus is given, because the child's
            // IsFrameActive asks MDIGetActive.
            frame->OnChildChanged(child);
            child->OnActivatedByUser();
        }
    });
    return TRUE;
}

// The three hooks share one index: the position in GetChildFrames, which is creation order. With
// three children and the second active, activeWindow gives 1, and activateWindow(2) activates the
// third. Changing the order in one hook would make the Window popup activate the wrong child.
void CMDIFrameWnd::ConnectMenuHooks() {
    auto* window = AfxWidget(m_hWnd);
    AfxMenuBar::Hooks& hooks = State().menuBar->GetHooks();
    hooks.windowTitles = [window] {
        std::vector<QString> titles;
        if (CMDIFrameWnd* frame = MDIFrameOf(window)) {
            for (CMDIChildWnd* child : frame->GetChildFrames()) {
                CString title;
                child->GetWindowText(title);
                titles.push_back(AfxToQString(title));
            }
        }
        return titles;
    };
    hooks.activeWindow = [window] {
        CMDIFrameWnd* frame = MDIFrameOf(window);
        if (frame == nullptr) {
            return -1;
        }
        const auto children = frame->GetChildFrames();
        const auto it = std::find(children.begin(), children.end(), frame->MDIGetActive());
        return it == children.end() ? -1 : static_cast<int>(it - children.begin());
    };
    hooks.activateWindow = [window](int index) {
        CMDIFrameWnd* frame = MDIFrameOf(window);
        if (frame == nullptr) {
            return;
        }
        const auto children = frame->GetChildFrames();
        // An index beyond the current list, such as one from before a child closed, is ignored.
        if (index >= 0 && index < static_cast<int>(children.size())) {
            frame->MDIActivate(children[static_cast<size_t>(index)]);
        }
    };
}

HWND CMDIFrameWnd::GetMDIClientHandle() const {
    return AfxHandle(State().mdiArea.data());
}

std::vector<CMDIChildWnd*> CMDIFrameWnd::GetChildFrames() const {
    std::vector<CMDIChildWnd*> children;
    if (QMdiArea* area = State().mdiArea) {
        for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder)) {
            if (CMDIChildWnd* child = ChildOf(sub)) {
                children.push_back(child);
            }
        }
    }
    return children;
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const {
    const auto children = GetChildFrames();
    CMDIChildWnd* active = State().activeChild;
    // Compares addresses only, so a stored pointer to a deleted child is never dereferenced and
    // simply counts as no active child.
    if (std::find(children.begin(), children.end(), active) == children.end()) {
        active = nullptr;
    }
    if (pbMaximized != nullptr) {
        QWidget* client = active != nullptr ? AfxWidget(active) : nullptr;
        auto* sub =
            client != nullptr ? qobject_cast<QMdiSubWindow*>(client->parentWidget()) : nullptr;
        *pbMaximized = sub != nullptr && sub->isMaximized();
    }
    return active;
}

void CMDIFrameWnd::OnChildChanged(CMDIChildWnd* pActivated) {
    AfxFrameState& state = State();
    // While the main frame is being torn down, children still report here; the menu and caption
    // are then left alone.
    if (state.destroying || m_hWnd == nullptr) {
        return;
    }
    const auto children = GetChildFrames();
    // A pActivated that is not among the open children is ignored and the previous choice stands.
    if (pActivated != nullptr &&
        std::find(children.begin(), children.end(), pActivated) != children.end()) {
        state.activeChild = pActivated;
    }
    // The stored child has closed or none was set. The history lists the most recently activated
    // window last, so it is walked backwards: after A, B and C were activated in turn and C
    // closed, B takes over.
    if (std::find(children.begin(), children.end(), state.activeChild) == children.end()) {
        QMdiArea* area = state.mdiArea;
        const auto history = area != nullptr ? area->subWindowList(QMdiArea::ActivationHistoryOrder)
                                             : QList<QMdiSubWindow*>();
        state.activeChild = nullptr;
        for (auto it = history.rbegin(); it != history.rend() && state.activeChild == nullptr;
             ++it) {
            state.activeChild = ChildOf(*it);
        }
    }
    CMDIChildWnd* active = state.activeChild;
    // When Show returns FALSE for the child's resource id, or no child is open, the frame's own
    // menu is used.
    if (active == nullptr || !state.menuBar->Show(active->m_nIDHelp)) {
        state.menuBar->Show(m_nIDHelp);
    }
    OnUpdateFrameTitle(TRUE);
}

void CMDIFrameWnd::MDIActivate(CWnd* pWndActivate) {
    if (pWndActivate != nullptr && pWndActivate->IsKindOf(RUNTIME_CLASS(CMDIChildWnd))) {
        static_cast<CMDIChildWnd*>(pWndActivate)->MDIActivate();
    }
}

void CMDIFrameWnd::MDICascade() {
    if (QMdiArea* area = State().mdiArea) {
        AfxCascadeChildren(area);
    }
}

void CMDIFrameWnd::MDITile() {
    if (QMdiArea* area = State().mdiArea) {
        AfxTileChildren(area);
    }
}

void CMDIFrameWnd::MDIIconArrange() {
    QMdiArea* area = State().mdiArea;
    if (area == nullptr) {
        return;
    }
    // Minimized children line up along the bottom edge, left to right.
    int x = 0;
    const int bottom = area->viewport()->height();
    for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder)) {
        if (sub->isMinimized()) {
            sub->move(x, bottom - sub->height());
            // Each icon takes at least kIconWidth: one 120 wide puts the next at x 160, and one
            // 200 wide after that puts the third at 360.
            x += std::max(sub->width(), kIconWidth);
        }
    }
}

CDocument* CMDIFrameWnd::GetActiveDocument() {
    CMDIChildWnd* child = MDIGetActive();
    return child != nullptr ? child->GetActiveDocument() : nullptr;
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame() {
    CMDIChildWnd* child = MDIGetActive();
    return child != nullptr ? static_cast<CFrameWnd*>(child) : this;
}

void CMDIFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
    CString title = m_strTitle;
    CMDIChildWnd* child = MDIGetActive();
    // "App" with an active child captioned "Report:2" becomes "App - Report:2". An empty child
    // caption adds no dash.
    if (bAddToTitle && (m_dwStyle & FWS_ADDTOTITLE) && child != nullptr) {
        CString childTitle;
        child->GetWindowText(childTitle);
        if (!childTitle.IsEmpty()) {
            title += " - ";
            title += childTitle;
        }
    }
    SetWindowText(title);
    if (State().menuBar) {
        // Runs whatever the caption came to, because a child's retitling arrives here through
        // OnChildChanged and the popup lists those captions.
        State().menuBar->RefreshWindowList();
    }
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, BOOL bExecute) {
    if (CMDIChildWnd* child = MDIGetActive()) {
        if (child->OnCmdMsgInChild(nID, bExecute)) {
            return TRUE;
        }
    }
    // Calls CCmdTarget directly to search just this frame's map; CFrameWnd's version would add its
    // own view and application steps. The first taker ends the route.
    return CCmdTarget::OnCmdMsg(nID, bExecute) || OnCmdMsgApp(nID, bExecute);
}

void CMDIFrameWnd::OnDestroy() {
    // Must be set before the base teardown, so that OnChildChanged returns at once for children
    // destroyed along the way.
    State().destroying = true;
    CFrameWnd::OnDestroy();
}

// Opens a second frame on the active child's document, which both frames then share. Without a
// child, document or template it does nothing. InitialUpdateFrame has to follow, since
// CreateNewFrame alone does not give the views their first update.
void CMDIFrameWnd::OnWindowNew() {
    CMDIChildWnd* child = MDIGetActive();
    CDocument* doc = child != nullptr ? child->GetActiveDocument() : nullptr;
    CDocTemplate* docTemplate = doc != nullptr ? doc->GetDocTemplate() : nullptr;
    if (docTemplate == nullptr) {
        return;
    }
    CFrameWnd* frame = docTemplate->CreateNewFrame(doc, child);
    if (frame != nullptr) {
        docTemplate->InitialUpdateFrame(frame, doc);
    }
}

void CMDIFrameWnd::OnWindowCascade() {
    MDICascade();
}

void CMDIFrameWnd::OnWindowTile() {
    MDITile();
}

void CMDIFrameWnd::OnWindowArrange() {
    MDIIconArrange();
}
