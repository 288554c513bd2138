/*
 * Runs the top-level frame windows around views: building them, naming them, routing their
 * commands and closing them. LoadFrame makes the window and its first view, then
 * InitialUpdateFrame chooses the active view, initialises the views and sets the title. Menu and
 * accelerator commands arrive as WM_COMMAND and are offered to the active view, the frame and the
 * application in turn. A shared list of frame objects answers which frames show a document, judged
 * by each frame's active view, and closing and window numbering both rely on it.
 */
#include "framework/ui/CFrameWnd.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMainWindow>
#include <QScreen>
#include <algorithm>
#include <vector>

#include "framework/base/AfxRes.h"
#include "framework/resources/AfxAccelerators.h"
#include "framework/resources/QtIcon.h"
#include "framework/toolkit/QtText.h"
#include "framework/ui/CDocument.h"
#include "framework/ui/CView.h"
#include "framework/ui/CWinApp.h"
#include "framework/ui/FrameState.h"
#include "framework/ui/FrameWidgets.h"
#include "framework/ui/WndHandle.h"

namespace {

constexpr int kDefaultWidth = 800;
constexpr int kDefaultHeight = 600;
constexpr int kScreenPercent = 90;  // of the available screen, leaving room for the frame

// The default size, but never larger than the screen leaves room for, whatever its scale.
QSize FirstSize(const QWidget* window) {
    // On a screen with 1000 x 600 available the room is 900 x 540, so the result is 800 x 540.
    // Each side is limited separately, and without a screen the default stands.
    QSize size(kDefaultWidth, kDefaultHeight);
    if (const QScreen* screen = window->screen()) {
        const QSize room = screen->availableGeometry().size();
        size = size.boundedTo(
            QSize(room.width() * kScreenPercent / 100, room.height() * kScreenPercent / 100));
    }
    return size;
}

// Every frame object, in creation order.
std::vector<CFrameWnd*>& Frames() {
    // Holds plain pointers and owns nothing: the constructor adds a frame and the destructor
    // removes it. A listed frame may have no window yet or no longer, so users of the list check
    // m_hWnd.
    static std::vector<CFrameWnd*> frames;
    return frames;
}

// The frame that a window belongs to: the nearest frame at or above it.
CFrameWnd* FrameOf(CWnd* pWnd) {
    for (CWnd* w = pWnd; w != nullptr; w = w->GetParent()) {
        if (w->IsKindOf(RUNTIME_CLASS(CFrameWnd))) {
            return static_cast<CFrameWnd*>(w);
        }
    }
    return nullptr;
}

// A view that takes the focus (a click, Tab, F6) becomes its frame's active view.
void TrackFocus(QWidget*, QWidget* now) {
    for (CWnd* w = AfxWndFromWidgetOrParent(now); w != nullptr; w = w->GetParent()) {
        if (AfxIsView(w)) {
            if (CFrameWnd* frame = FrameOf(w->GetParent())) {
                // Setting the view again would call SetFocus on it and could pull the focus away
                // from a child widget inside the view that was just clicked.
                if (frame->GetActiveView() != w) {
                    frame->SetActiveView(static_cast<CView*>(w), FALSE);
                }
            }
            // Stops at the nearest view, so a view around it does not become active instead.
            return;
        }
    }
}

void ConnectFocusTracking() {
    // Every LoadFrame call comes here, but one connection serves all frames. The flag is set only
    // after connecting, so a call made before the application object exists is simply tried again
    // next time.
    static bool connected = false;
    if (!connected && qApp != nullptr) {
        QObject::connect(qApp, &QApplication::focusChanged, qApp, &TrackFocus);
        connected = true;
    }
}

CString FirstDocString(UINT nID) {
    CString text;
    text.LoadString(nID);
    // "Editor\nText" gives "Editor"; a string without a line break is used whole.
    const int end = text.Find('\n');
    return end < 0 ? text : text.Left(end);
}

}  // namespace

BOOL AfxIsView(const CWnd* pWnd) {
    return pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CView));
}

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
ON_WM_CLOSE()
END_MESSAGE_MAP()

CFrameWnd::CFrameWnd() : m_pState(new AfxFrameState) {
    Frames().push_back(this);
}

CFrameWnd::~CFrameWnd() {
    auto& frames = Frames();
    frames.erase(std::remove(frames.begin(), frames.end(), this), frames.end());
    delete m_pState;
}

void CFrameWnd::SetUpTopLevel(HWND hWnd, UINT nIDResource) {
    // The casts are unchecked: hWnd must belong to an AfxMainWindow, as the one LoadFrame has just
    // made does.
    auto* window = static_cast<QMainWindow*>(AfxWidget(hWnd));
    static_cast<AfxMainWindow*>(window)->SetCaption(AfxToQString(m_strTitle));
    window->setWindowIcon(AfxLoadQIcon(nIDResource));
    window->resize(FirstSize(window));
    // The hooks look the frame up each time: the window can outlive the frame object briefly.
    auto execute = [window](UINT nID) {
        if (CWnd* frame = CWnd::FromHandle(AfxHandle(window))) {
            frame->SendMessage(WM_COMMAND, nID);
        }
    };
    AfxInstallAccelerators(window, nIDResource, execute);
    AfxMenuBar::Hooks hooks;
    hooks.execute = execute;
    // FALSE only asks whether a handler exists along the command route and runs nothing.
    hooks.isHandled = [window](UINT nID) -> BOOL {
        CWnd* frame = CWnd::FromHandle(AfxHandle(window));
        return frame != nullptr && frame->OnCmdMsg(nID, FALSE);
    };
    State().menuBar = std::make_unique<AfxMenuBar>(window, hooks);
    State().menuBar->Show(nIDResource);
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd*, CCreateContext* pContext) {
    ConnectFocusTracking();
    m_nIDHelp = nIDResource;
    m_dwStyle = dwDefaultStyle;
    // Set before SetUpTopLevel, which puts it in the caption. It stays the fixed first part that
    // OnUpdateFrameTitle builds on.
    m_strTitle = FirstDocString(nIDResource);
    auto* window = new AfxMainWindow;
    // Must come before the set-up and the client: the menu and accelerator hooks find the frame by
    // this handle, and the view is created as a child of this window.
    AttachHandle(AfxHandle(window));
    SetUpTopLevel(m_hWnd, nIDResource);
    CREATESTRUCT cs{dwDefaultStyle};
    if (!OnCreateClient(&cs, pContext)) {
        // No member is touched after this, because PostNcDestroy deletes the frame; a caller that
        // gets FALSE must not use it either.
        DestroyWindow();
        return FALSE;
    }
    if (dwDefaultStyle & WS_VISIBLE) {
        ActivateFrame();
    }
    return TRUE;
}

BOOL CFrameWnd::OnCreateClient(CREATESTRUCT*, CCreateContext* pContext) {
    // A frame without a view class is valid and simply stays empty.
    if (pContext == nullptr || pContext->m_pNewViewClass == nullptr) {
        return TRUE;
    }
    auto* pView =
        static_cast<CView*>(AfxCreateObject(pContext->m_pNewViewClass, RUNTIME_CLASS(CView)));
    if (pView == nullptr) {
        return FALSE;
    }
    // This id is what InitialUpdateFrame looks for when it picks the active view, and what makes
    // an edit view mark its document modified.
    if (!pView->Create(this, AFX_IDW_PANE_FIRST, pContext)) {
        return FALSE;  // a view that failed to create has deleted itself
    }
    if (auto* window = dynamic_cast<QMainWindow*>(AfxWidget(m_hWnd))) {
        window->setCentralWidget(AfxWidget(pView));
    }
    return TRUE;
}

CView* CFrameWnd::GetActiveView() const {
    QWidget* widget = m_pState->activeViewWidget;
    // The stored view pointer is only compared, never followed, until its widget is known to map
    // to that same view. A view that has gone therefore gives null and not a stale pointer.
    if (m_pViewActive == nullptr || widget == nullptr ||
        CWnd::FromHandle(AfxHandle(widget)) != m_pViewActive) {
        return nullptr;
    }
    return m_pViewActive;
}

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL) {
    // View and widget are stored together because GetActiveView accepts the one only if it matches
    // the other. Null clears both.
    m_pViewActive = pViewNew;
    m_pState->activeViewWidget = AfxWidget(pViewNew);
    // A frame in the background does not take the focus; ActivateFrame hands it to the view later.
    if (pViewNew != nullptr && IsFrameActive()) {
        pViewNew->SetFocus();
    }
}

void CFrameWnd::SetWindowText(LPCTSTR lpszString) {
    if (auto* window = dynamic_cast<AfxMainWindow*>(AfxWidget(m_hWnd))) {
        window->SetCaption(AfxToQString(std::string_view(lpszString != nullptr ? lpszString : "")));
    } else {
        CWnd::SetWindowText(lpszString);
    }
}

BOOL CFrameWnd::IsFrameActive() const {
    QWidget* widget = AfxWidget(m_hWnd);
    return widget != nullptr && widget->isActiveWindow();
}

CDocument* CFrameWnd::GetActiveDocument() {
    CView* view = GetActiveView();
    return view != nullptr ? view->GetDocument() : nullptr;
}

void CFrameWnd::CollectViews(std::vector<CView*>& rViews) const {
    QWidget* widget = AfxWidget(m_hWnd);
    if (widget == nullptr) {
        return;
    }
    // The search goes through all levels, so views inside splitters are found as well. Results are
    // added to rViews without clearing it.
    for (QWidget* child : widget->findChildren<QWidget*>()) {
        CWnd* wnd = CWnd::FromHandle(AfxHandle(child));
        if (AfxIsView(wnd)) {
            rViews.push_back(static_cast<CView*>(wnd));
        }
    }
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible) {
    std::vector<CView*> views;
    CollectViews(views);
    // An active view chosen earlier is kept. Otherwise the pane with the first id wins, and
    // failing that the first view found.
    if (GetActiveView() == nullptr && !views.empty()) {
        CView* first = views.front();
        for (CView* v : views) {
            if (v->GetDlgCtrlID() == static_cast<int>(AFX_IDW_PANE_FIRST)) {
                first = v;
                break;
            }
        }
        SetActiveView(first, FALSE);
    }
    // Runs over the collected list before the frame is shown, so the views are initialised by the
    // time they appear.
    for (CView* v : views) {
        v->OnInitialUpdate();
    }
    if (bMakeVisible) {
        ActivateFrame();
    }
    if (pDoc != nullptr) {
        // All frames of the document are renumbered, since this one may turn a single window into
        // two. The active view must be set by now, because frames are matched to a document
        // through it.
        AfxUpdateFrameCounts(pDoc);
    } else {
        OnUpdateFrameTitle(TRUE);
    }
}

void CFrameWnd::ActivateFrame(int nCmdShow) {
    QWidget* widget = AfxWidget(m_hWnd);
    if (widget == nullptr) {
        return;
    }
    ShowWindow(nCmdShow == -1 ? SW_SHOW : nCmdShow);
    widget->raise();
    widget->activateWindow();
    // Needed even when the active view was set earlier, as SetActiveView gives no focus while the
    // frame is inactive.
    if (CView* view = GetActiveView()) {
        view->SetFocus();
    }
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
    CString title = m_strTitle;
    CDocument* doc = GetActiveDocument();
    // With the frame title "Editor", the document title "notes" and window number 2 this gives
    // "Editor - notes:2"; number 0 leaves out ":2". Without the style, the request or a document,
    // only "Editor" remains.
    if (bAddToTitle && (m_dwStyle & FWS_ADDTOTITLE) && doc != nullptr) {
        title += " - ";
        title += doc->GetTitle();
        if (m_nWindow > 0) {
            CString number;
            number.Format(":%d", m_nWindow);
            title += number;
        }
    }
    SetWindowText(title);
}

BOOL CFrameWnd::OnCmdMsgViewThenFrame(UINT nID, BOOL bExecute) {
    if (CView* view = GetActiveView()) {
        if (view->OnCmdMsg(nID, bExecute)) {
            return TRUE;
        }
    }
    // Looks in the frame's own message map by naming the base class; calling OnCmdMsg unqualified
    // would come back here through the override.
    return CCmdTarget::OnCmdMsg(nID, bExecute);
}

BOOL CFrameWnd::OnCmdMsgApp(UINT nID, BOOL bExecute) {
    CWinApp* app = AfxGetApp();
    return app != nullptr && app->OnCmdMsg(nID, bExecute);
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, BOOL bExecute) {
    // The application sees a command only when both the view and the frame have declined it.
    return OnCmdMsgViewThenFrame(nID, bExecute) || OnCmdMsgApp(nID, bExecute);
}

BOOL CFrameWnd::IsLastFrameOf(CDocument* pDoc) const {
    for (CFrameWnd* frame : Frames()) {
        // Skips this frame and those without a window. Another frame counts only if its active
        // view shows pDoc.
        if (frame == this || frame->m_hWnd == nullptr) {
            continue;
        }
        CView* view = frame->GetActiveView();
        if (view != nullptr && view->GetDocument() == pDoc) {
            return FALSE;
        }
    }
    return TRUE;
}

void CFrameWnd::OnClose() {
    CWinApp* app = AfxGetApp();
    if (app != nullptr && app->m_pMainWnd == this) {
        // The question comes before anything is destroyed, so a refusal leaves every window open.
        if (!app->SaveAllModified()) {
            return;
        }
        app->CloseAllDocuments(FALSE);
        DestroyWindow();
        return;
    }
    CDocument* doc = GetActiveDocument();
    if (doc != nullptr && !doc->CanCloseFrame(this)) {
        return;
    }
    // The last frame of a self-deleting document closes through the document. In other cases only
    // this window goes, and the document stays for its other frames or its owner.
    if (doc != nullptr && doc->m_bAutoDelete && IsLastFrameOf(doc)) {
        doc->OnCloseDocument();  // destroys every frame on the document, this one too
        return;
    }
    DestroyWindow();
}

void CFrameWnd::PostNcDestroy() {
    CWinApp* app = AfxGetApp();
    if (app != nullptr && app->m_pMainWnd == this) {
        // Cleared before the object is deleted, so the application does not keep a pointer to a
        // dead frame.
        app->m_pMainWnd = nullptr;
        QCoreApplication::exit(0);  // ends the message loop when it runs
    }
    // The frame must have been made with new, and nothing may use it after this; the destructor
    // also takes it off the frame list.
    delete this;
}

void AfxUpdateFrameCounts(CDocument* pDoc) {
    // Collected first because numbering needs the total: a single frame gets 0, two get 1 and 2.
    // Numbers follow creation order and close up, so when the second of three frames has gone, the
    // third changes from 3 to 2.
    std::vector<CFrameWnd*> frames;
    for (CFrameWnd* frame : Frames()) {
        CView* view = frame->m_hWnd != nullptr ? frame->GetActiveView() : nullptr;
        if (view != nullptr && view->GetDocument() == pDoc) {
            frames.push_back(frame);
        }
    }
    int number = 1;
    for (CFrameWnd* frame : frames) {
        frame->m_nWindow = frames.size() > 1 ? number++ : 0;
        frame->OnUpdateFrameTitle(TRUE);
    }
}
