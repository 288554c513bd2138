/*
 * Puts a view on top of one of two interchangeable widgets, an editable one and a read-only one,
 * both driven through the AfxEditControl interface. Calls reach the widget through Control(), and
 * without one they do nothing or give an empty or failing result. A character key goes from the
 * widget to the host, on to the view as WM_CHAR, and from OnChar back into the control. Text
 * changes meet in OnEditChange: the program's own calls invoke it directly, while the editable
 * widget's changes arrive by signal. Switching between editable and read-only replaces the whole
 * widget, so no caller may keep a widget or control pointer across SetReadOnly.
 */
#include "framework/ui/CEditView.h"

#include <QKeyEvent>
#include <QSplitter>
#include <string>

#include "framework/base/AfxRes.h"
#include "framework/base/CArchive.h"
#include "framework/text/AfxEditHost.h"
#include "framework/text/AfxEditKeys.h"
#include "framework/text/AfxEditWidget.h"
#include "framework/text/AfxTextView.h"
#include "framework/ui/CDocument.h"
#include "framework/ui/WndHandle.h"

namespace {

// A file larger than this is cut when loaded: the control could not show more anyway.
constexpr UINT kMaxLoadBytes = 4 * CEditView::kDefaultLimit;

// Copies the active window's selection colours into the inactive colour group. The palette is a
// copy, so it has to be set back on the widget to take effect.
void KeepSelectionVisible(QWidget* widget) {
    QPalette palette = widget->palette();
    for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText}) {
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    }
    widget->setPalette(palette);
}

void ShowBothScrollBars(QAbstractScrollArea* area) {
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    KeepSelectionVisible(area);
}

// The edit view attached to the widget, or null once it has gone.
CEditView* EditOwner(QWidget* widget) {
    CWnd* wnd = CWnd::FromHandle(AfxHandle(widget));
    // The class is checked before the cast because the handle may belong to another kind of
    // window.
    return wnd != nullptr && wnd->IsKindOf(RUNTIME_CLASS(CEditView)) ? static_cast<CEditView*>(wnd)
                                                                     : nullptr;
}

// The views' side of their widgets: the view is looked up on each call, so one that has gone
// is never reached.
class EditViewHost final : public AfxEditHost {
public:
    bool SendCharKeys(QWidget* widget, const QKeyEvent* event) override {
        CEditView* owner = EditOwner(widget);
        // One key event can yield several codes, and each is sent as its own WM_CHAR with the same
        // repeat count and flags. With no view or no codes nothing is sent and the result is
        // false.
        const QList<uint> codes = AfxCharCodes(event);
        if (owner == nullptr || codes.isEmpty()) {
            return false;
        }
        const LPARAM param = AfxCharParam(event);
        for (const uint code : codes) {
            // The handler may destroy the window; stop once it has gone.
            if (EditOwner(widget) != owner) {
                break;
            }
            owner->SendMessage(WM_CHAR, code, param);
        }
        // True even when the loop stopped early: at least one code was sent by then.
        return true;
    }

    void FocusGained(QWidget* widget) override {
        if (CEditView* owner = EditOwner(widget)) {
            owner->OnFocusGained();
        }
    }
};

AfxEditHost* Host() {
    // One host serves the widgets of all views. That works because it holds no state and finds the
    // view from the widget passed in.
    static EditViewHost host;
    return &host;
}

AfxEditWidget* NewEditWidget(QWidget* parent) {
    // The default limit is only the starting value; SwapControl replaces it with the limit of the
    // control it takes over from.
    auto* edit = new AfxEditWidget(parent, CEditView::kDefaultLimit, Host());
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    ShowBothScrollBars(edit);
    return edit;
}

AfxTextView* NewTextView(QWidget* parent) {
    auto* view = new AfxTextView(parent, CEditView::kDefaultLimit, Host());
    ShowBothScrollBars(view);
    return view;
}

}  // namespace

IMPLEMENT_DYNCREATE(CEditView, CView)

BEGIN_MESSAGE_MAP(CEditView, CView)
ON_COMMAND(ID_EDIT_UNDO, OnEditUndo)
ON_COMMAND(ID_EDIT_CUT, OnEditCut)
ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
ON_COMMAND(ID_EDIT_PASTE, OnEditPaste)
END_MESSAGE_MAP()

CEditView::CEditView() = default;
CEditView::~CEditView() = default;

// The window's widget changes only when it is made, swapped or destroyed; the control is
// found again after each change.
AfxEditControl* CEditView::Control() const {
    // A null result is remembered too, so a widget without the interface is not cast again. The
    // cast goes through dynamic_cast because the widget pointer is a plain QWidget.
    if (m_hWnd != m_hControlWnd) {
        m_pControl = dynamic_cast<AfxEditControl*>(AfxWidget(m_hWnd));
        m_hControlWnd = m_hWnd;
    }
    return m_pControl;
}

HWND CEditView::CreateNativeWidget(CWnd* pParent) {
    AfxEditWidget* edit = NewEditWidget(AfxWidget(pParent));
    // Reports typing, Undo, Cut and Paste, which do not call OnEditChange themselves. The view is
    // looked up when the signal comes, so text put into a widget that is not yet attached to a
    // view marks nothing modified.
    QObject::connect(edit->document(), &QTextDocument::contentsChange,
                     [edit](int, int removed, int added) {
                         CEditView* owner = EditOwner(edit);
                         if (owner != nullptr && (removed != 0 || added != 0)) {
                             owner->OnEditChange();
                         }
                     });
    return AfxHandle(edit);
}

// Needs a current control, which SetReadOnly checks, and a new widget that also implements
// AfxEditControl, since neither pointer is tested here. The new widget is filled before
// ReplaceHandle attaches it, so copying the text does not count as an edit.
void CEditView::SwapControl(HWND hWnd) {
    QWidget* old = AfxWidget(m_hWnd);
    QWidget* widget = AfxWidget(hWnd);
    AfxEditControl* from = Control();
    auto* to = dynamic_cast<AfxEditControl*>(widget);
    // The limit goes over before the text, so the text arrives under the limit it was kept under
    // and not under the default.
    to->SetLimit(from->Limit());
    to->TakeAllText(from->AllText());
    int start = 0;
    int end = 0;
    from->SelectionUnits(start, end);
    // The last argument is the scroll request; false selects without scrolling, as SetSel does for
    // bNoScroll.
    to->SelectUnits(start, end, false);
    widget->setAccessibleName(old->accessibleName());
    widget->setAccessibleDescription(old->accessibleDescription());
    // Read now, because hiding the old widget further down takes the focus away from it.
    const bool focused = old->hasFocus();
    // A splitter keeps its panes in order: the new widget takes the old one's place.
    if (auto* splitter = qobject_cast<QSplitter*>(old->parentWidget())) {
        splitter->replaceWidget(splitter->indexOf(old), widget);
    } else {
        // Reparenting comes first: it hides the widget, and the geometry is relative to the
        // parent. isHidden tells whether the old widget itself was hidden, whereas isVisible would
        // also be false while only the parent is not shown yet.
        widget->setParent(old->parentWidget());
        widget->setGeometry(old->geometry());
        widget->setVisible(!old->isHidden());
    }
    ReplaceHandle(hWnd);
    old->hide();
    old->setParent(nullptr);
    // Deletion waits for the event loop, as the swap may run inside an event handler of the old
    // widget.
    old->deleteLater();
    if (focused) {
        widget->setFocus();
    }
}

void CEditView::OnEditChange() {
    // A document already modified needs nothing, which spares the id lookup on every append.
    if (m_pDocument != nullptr && !m_pDocument->IsModified() &&
        GetDlgCtrlID() == static_cast<int>(AFX_IDW_PANE_FIRST)) {
        m_pDocument->SetModifiedFlag(TRUE);
    }
}

void CEditView::SetSel(int nStartChar, int nEndChar, BOOL bNoScroll) {
    if (AfxEditControl* control = Control()) {
        control->SelectUnits(nStartChar, nEndChar, bNoScroll == FALSE);
    }
}

void CEditView::GetSel(int& nStartChar, int& nEndChar) const {
    // Set first, so that without a control the caller gets an empty selection at 0.
    nStartChar = nEndChar = 0;
    if (AfxEditControl* control = Control()) {
        control->SelectionUnits(nStartChar, nEndChar);
    }
}

void CEditView::ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo) {
    AfxEditControl* control = Control();
    // Null counts as empty text, which asks the control to replace the selection with nothing.
    // Only a replacement the control reports as done marks the document.
    const std::string_view text(lpszNewText != nullptr ? lpszNewText : "");
    if (control != nullptr && control->ReplaceSelection(text, bCanUndo != FALSE)) {
        OnEditChange();
    }
}

void CEditView::AppendText(LPCTSTR lpszText, BOOL bHighlight) {
    // Text given by pointer ends at its first zero byte, and null becomes empty text, which
    // AppendBytes ignores.
    AppendBytes(lpszText != nullptr ? lpszText : "", bHighlight);
}

void CEditView::AppendText(const CString& strText, BOOL bHighlight) {
    AppendBytes(strText.view(), bHighlight);
}

void CEditView::AppendBytes(std::string_view text, BOOL bHighlight) {
    AfxEditControl* control = Control();
    if (control != nullptr && !text.empty()) {
        control->Append(text, bHighlight != FALSE);
        // Called here because a read-only widget has no change signal connected. In an editable
        // pane the signal may have come first; the second call then finds the document already
        // modified.
        OnEditChange();
    }
}

BOOL CEditView::SetReadOnly(BOOL bReadOnly) {
    QWidget* widget = AfxWidget(m_hWnd);
    if (widget == nullptr || Control() == nullptr) {
        return FALSE;
    }
    // The widget's type is the read-only state; no separate flag could disagree with it. Asking
    // for the current state changes nothing and still returns TRUE.
    const bool readOnly = dynamic_cast<AfxTextView*>(widget) != nullptr;
    if (bReadOnly != FALSE && !readOnly) {
        SwapControl(AfxHandle(NewTextView(nullptr)));
    } else if (bReadOnly == FALSE && readOnly) {
        // Uses CreateNativeWidget and not NewEditWidget because it also connects the change
        // signal.
        SwapControl(CreateNativeWidget(nullptr));
    }
    return TRUE;
}

BOOL CEditView::IsReadOnly() const {
    return dynamic_cast<AfxTextView*>(AfxWidget(m_hWnd)) != nullptr ? TRUE : FALSE;
}

void CEditView::SetLimitText(int nMax) {
    if (AfxEditControl* control = Control()) {
        control->SetLimit(nMax > 0 ? nMax : kDefaultLimit);
    }
}

int CEditView::GetLimitText() const {
    AfxEditControl* control = Control();
    return control != nullptr ? control->Limit() : 0;
}

int CEditView::LineFromChar(int nIndex) const {
    AfxEditControl* control = Control();
    if (control == nullptr) {
        return 0;
    }
    int start = nIndex;
    int end = 0;
    if (nIndex < 0) {
        // Overwrites start with the start of the selection; end is only there because the call
        // needs it. An nIndex of 5 skips this and is used as given.
        control->SelectionUnits(start, end);
    }
    return control->LineFromUnit(start);
}

int CEditView::LineIndex(int nLine) const {
    AfxEditControl* control = Control();
    if (control == nullptr) {
        // -1 and not 0, because 0 is the valid start of the first line.
        return -1;
    }
    return control->LineStartUnits(nLine >= 0 ? nLine : LineFromChar(-1));
}

int CEditView::GetLineCount() const {
    AfxEditControl* control = Control();
    return control != nullptr ? control->LineCount() : 0;
}

void CEditView::SetWindowText(LPCTSTR lpszString) {
    AfxEditControl* control = Control();
    if (control == nullptr) {
        return;
    }
    const std::string_view text(lpszString != nullptr ? lpszString : "");
    // Worked out before the text is replaced, while the old length can still be read. Empty over
    // empty is no change, but setting the same non-empty text again counts as one.
    const bool changed = control->TextLength() != 0 || !text.empty();
    control->SetAllText(text);
    if (changed) {
        OnEditChange();
    }
}

void CEditView::GetWindowText(CString& rString) const {
    AfxEditControl* control = Control();
    const std::string text = control != nullptr ? control->AllText() : std::string();
    rString = CString(text.data(), static_cast<int>(text.size()));
}

int CEditView::GetWindowTextLength() const {
    AfxEditControl* control = Control();
    return control != nullptr ? control->TextLength() : 0;
}

void CEditView::SerializeRaw(CArchive& ar) {
    if (ar.IsStoring()) {
        const std::string text = Control() != nullptr ? Control()->AllText() : std::string();
        ar.Write(text.data(), static_cast<UINT>(text.size()));
        return;
    }
    // Room for 4 * 1048575 = 4194300 bytes is made first, then cut to what Read returned; anything
    // beyond that stays unread.
    std::string bytes(kMaxLoadBytes, '\0');
    bytes.resize(ar.Read(bytes.data(), kMaxLoadBytes));
    // Loading is an ordinary text replacement, so in the first pane it can mark the document
    // modified.
    SetWindowText(CString(bytes));
}

// Empty because the widget paints its own text.
void CEditView::OnDraw(CDC*) {}

void CEditView::OnChar(UINT nChar, UINT, UINT) {
    if (AfxEditControl* control = Control()) {
        control->TypeChar(nChar);
    }
}

LRESULT CEditView::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CHAR) {
        // The low word is the repeat count and the high word the flags: an lParam of 0x001E0001
        // gives 1 and 0x1E. The message ends here and does not go on to CView.
        OnChar(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        return 0;
    }
    return CView::DefWindowProc(message, wParam, lParam);
}

void CEditView::OnEditUndo() {
    if (AfxEditControl* control = Control()) {
        control->Undo();
    }
}

void CEditView::OnEditCut() {
    if (AfxEditControl* control = Control()) {
        control->Cut();
    }
}

void CEditView::OnEditCopy() {
    if (AfxEditControl* control = Control()) {
        control->Copy();
    }
}

void CEditView::OnEditPaste() {
    if (AfxEditControl* control = Control()) {
        control->Paste();
    }
}
