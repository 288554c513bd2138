/*
 * Links each window object to its native widget in both directions: m_hWnd leads to the widget,
 * and a property on the widget leads back to the window. GetParent and GetFocus climb the widget
 * tree until they meet a widget with that property, so plain toolkit widgets in between are
 * skipped. A connection to the widget's destroyed signal covers the case where the widget goes
 * first. The destructor, ReplaceHandle and DetachAndNotify each cut that connection before they
 * drop the link.
 */
#include "framework/ui/CWnd.h"

#include <QApplication>
#include <QPointer>
#include <vector>

#include "framework/toolkit/ControlText.h"
#include "framework/toolkit/QtText.h"
#include "framework/toolkit/WidgetIds.h"
#include "framework/ui/WndHandle.h"

namespace {

constexpr const char* kWndProperty = "afxWnd";

// A widget without the property yields an invalid QVariant, which converts to a null pointer, so
// null means that no window is attached.
CWnd* AttachedWnd(const QWidget* widget) {
    return widget != nullptr ? static_cast<CWnd*>(widget->property(kWndProperty).value<void*>())
                             : nullptr;
}

// The nearest descendants of widget that have a window attached.
void CollectChildWnds(QWidget* widget, std::vector<CWnd*>& out) {
    for (QObject* child : widget->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (w == nullptr) {
            continue;
        }
        if (CWnd* wnd = AttachedWnd(w)) {
            // The search stops here, since this window's own DestroyWindow deals with the windows
            // below it.
            out.push_back(wnd);
        } else {
            CollectChildWnds(w, out);
        }
    }
}

// Wraps a widget that has no window of its own (a dialog control); deleted with the widget.
class CTempWnd : public CWnd {
public:
    // Must be made with new: the widget's destroyed signal leads through DetachAndNotify to
    // PostNcDestroy, which deletes the wrapper.
    explicit CTempWnd(QWidget* widget) { AttachHandle(AfxHandle(widget)); }

protected:
    void PostNcDestroy() override { delete this; }
};

}  // namespace

struct AfxWndLink {
    QMetaObject::Connection destroyed;
};

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

CWnd::CWnd() = default;

CWnd::~CWnd() {
    QWidget* widget = AfxWidget(m_hWnd);
    if (widget != nullptr) {
        // Cut first, or deleting the widget would call back into this half-destroyed object.
        // m_pLink exists whenever m_hWnd is set, because AttachHandle sets both.
        QObject::disconnect(m_pLink->destroyed);
        widget->setProperty(kWndProperty, QVariant());
        m_hWnd = nullptr;
        delete widget;
    }
    delete m_pLink;
}

CWnd* AfxWndFromWidgetOrParent(QWidget* widget) {
    for (QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (CWnd* wnd = AttachedWnd(w)) {
            return wnd;
        }
    }
    return nullptr;
}

CWnd* CWnd::FromHandle(HWND hWnd) {
    return AttachedWnd(AfxWidget(hWnd));
}

void CWnd::AttachHandle(HWND hWnd) {
    QWidget* widget = AfxWidget(hWnd);
    m_hWnd = hWnd;
    widget->setProperty(kWndProperty, QVariant::fromValue(static_cast<void*>(this)));
    if (m_pLink == nullptr) {
        m_pLink = new AfxWndLink;
    }
    // Runs when the toolkit deletes the widget itself, for example along with its parent. The
    // lambda holds a bare this pointer, so the connection must be cut before the window object
    // goes.
    m_pLink->destroyed = QObject::connect(widget, &QObject::destroyed, [this] {
        if (m_hWnd != nullptr) {
            DetachAndNotify();
        }
    });
}

void CWnd::ReplaceHandle(HWND hWnd) {
    // The id is kept with the widget, so it is read from the old one before m_hWnd changes.
    const int id = GetDlgCtrlID();
    if (QWidget* old = AfxWidget(m_hWnd)) {
        QObject::disconnect(m_pLink->destroyed);
        // Without this the old widget would still lead back to this window in lookups.
        old->setProperty(kWndProperty, QVariant());
    }
    AttachHandle(hWnd);
    SetDlgCtrlID(id);
}

void CWnd::DetachAndNotify() {
    QWidget* widget = AfxWidget(m_hWnd);
    QObject::disconnect(m_pLink->destroyed);
    // Cleared before PostNcDestroy: if that deletes the window, the destructor then finds no
    // widget and does not delete it a second time.
    m_hWnd = nullptr;
    if (widget != nullptr) {
        widget->setProperty(kWndProperty, QVariant());
    }
    // Must stay last, since it may delete this object; DestroyWindow likewise reads no member
    // afterwards.
    PostNcDestroy();
}

BOOL CWnd::DestroyWindow() {
    QWidget* widget = AfxWidget(m_hWnd);
    if (widget == nullptr) {
        return FALSE;
    }
    // Called while the parent chain and the children are intact, which CView::OnDestroy needs to
    // find its frame.
    OnDestroy();
    std::vector<CWnd*> children;
    // Collected before any is destroyed, because each child's DestroyWindow takes its widget out
    // of the tree being walked.
    CollectChildWnds(widget, children);
    for (CWnd* child : children) {
        child->DestroyWindow();
    }
    widget->hide();
    // The widget may be running one of its own event handlers, so it goes later; the window
    // is detached from it now.
    widget->setParent(nullptr);
    widget->deleteLater();
    DetachAndNotify();
    return TRUE;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return WindowProc(message, wParam, lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND) {
        // The command id is the low word of wParam: 0x00010005 gives 5. The sender gets 0 whether
        // or not a target handled it.
        OnCmdMsg(static_cast<UINT>(LOWORD(static_cast<LPARAM>(wParam))), TRUE);
        return 0;
    }
    LRESULT result = 0;
    if (DispatchMapMessage(message, 0, wParam, lParam, &result)) {
        return result;
    }
    return DefWindowProc(message, wParam, lParam);
}

LRESULT CWnd::DefWindowProc(UINT, WPARAM, LPARAM) {
    return 0;
}

BOOL CWnd::FlashWindow(BOOL) {
    QWidget* widget = AfxWidget(m_hWnd);
    if (widget == nullptr) {
        return FALSE;
    }
    QWidget* window = widget->window();
    if (window->isActiveWindow()) {
        return TRUE;
    }
    QApplication::alert(window);
    return FALSE;
}

void CWnd::SetWindowText(LPCTSTR lpszString) {
    if (QWidget* w = AfxWidget(m_hWnd)) {
        // Null is shown as empty text, since a string_view must not be built from a null pointer.
        AfxSetControlText(w,
                          AfxToQString(std::string_view(lpszString != nullptr ? lpszString : "")));
    }
}

void CWnd::GetWindowText(CString& rString) const {
    QWidget* w = AfxWidget(m_hWnd);
    rString = w != nullptr ? AfxFromQString(AfxGetControlText(w)) : CString();
}

int CWnd::GetWindowTextLength() const {
    CString text;
    // Goes through the virtual call, so text supplied by an override is what gets measured.
    GetWindowText(text);
    return text.GetLength();
}

BOOL CWnd::ShowWindow(int nCmdShow) {
    QWidget* w = AfxWidget(m_hWnd);
    if (w == nullptr) {
        return FALSE;
    }
    const BOOL wasVisible = w->isVisible();
    // Every value but SW_HIDE simply shows the widget; minimized or maximized states are not
    // applied here. The result tells the earlier visibility, not success.
    w->setVisible(nCmdShow != SW_HIDE);
    return wasVisible;
}

void CWnd::UpdateWindow() {
    if (QWidget* w = AfxWidget(m_hWnd)) {
        // Schedules a repaint for the event loop instead of painting at once.
        w->update();
    }
}

BOOL CWnd::IsWindowVisible() const {
    QWidget* w = AfxWidget(m_hWnd);
    return w != nullptr && w->isVisible();
}

CWnd* CWnd::SetFocus() {
    // Read before the focus moves, as the caller gets the previous holder.
    CWnd* previous = GetFocus();
    if (QWidget* w = AfxWidget(m_hWnd)) {
        w->setFocus(Qt::OtherFocusReason);
    }
    return previous;
}

CWnd* CWnd::GetFocus() {
    return AfxWndFromWidgetOrParent(QApplication::focusWidget());
}

CWnd* CWnd::GetParent() const {
    QWidget* w = AfxWidget(m_hWnd);
    // Starts one level up, so that the window does not find itself.
    return w != nullptr ? AfxWndFromWidgetOrParent(w->parentWidget()) : nullptr;
}

void CWnd::SetAccessibleName(LPCTSTR lpszName) {
    if (QWidget* w = AfxWidget(m_hWnd)) {
        w->setAccessibleName(AfxToQString(std::string_view(lpszName != nullptr ? lpszName : "")));
    }
}

int CWnd::GetDlgCtrlID() const {
    return AfxGetControlId(AfxWidget(m_hWnd));
}

void CWnd::SetDlgCtrlID(int nID) {
    if (QWidget* w = AfxWidget(m_hWnd)) {
        AfxSetControlId(w, nID);
    }
}

CWnd* CWnd::GetDlgItem(int nID) const {
    QWidget* child = AfxFindControl(AfxWidget(m_hWnd), nID);
    if (child == nullptr) {
        return nullptr;
    }
    CWnd* wnd = AttachedWnd(child);
    // The wrapper attaches itself to the widget, so the next call for this id finds it instead of
    // making another.
    return wnd != nullptr ? wnd : new CTempWnd(child);
}
