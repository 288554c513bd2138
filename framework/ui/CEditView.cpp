#include "framework/ui/CEditView.h"

#include <string>

#include "framework/base/AfxRes.h"
#include "framework/base/CArchive.h"
#include "framework/ui/AfxEditWidget.h"
#include "framework/ui/CDocument.h"
#include "framework/ui/QtText.h"
#include "framework/ui/WndHandle.h"

namespace {

// A file larger than this is cut when loaded: the control could not show more anyway.
constexpr UINT kMaxLoadBytes = 4 * CEditView::kDefaultLimit;

void KeepSelectionVisible(QWidget* widget) {
    QPalette palette = widget->palette();
    for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText}) {
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    }
    widget->setPalette(palette);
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

AfxEditWidget* CEditView::Edit() const {
    return static_cast<AfxEditWidget*>(AfxWidget(m_hWnd));
}

HWND CEditView::CreateNativeWidget(CWnd* pParent) {
    auto* edit = new AfxEditWidget(AfxWidget(pParent));
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    KeepSelectionVisible(edit);
    QObject::connect(edit->document(), &QTextDocument::contentsChange,
                     [edit](int, int removed, int added) {
                         CEditView* owner = edit->Owner();
                         if (owner != nullptr && (removed != 0 || added != 0)) {
                             owner->OnEditChange();
                         }
                     });
    return AfxHandle(edit);
}

void CEditView::OnEditChange() {
    if (m_pDocument != nullptr && GetDlgCtrlID() == static_cast<int>(AFX_IDW_PANE_FIRST)) {
        m_pDocument->SetModifiedFlag(TRUE);
    }
}

// An empty selection at the end, made to append there, waits with the appends that follow
// (see AfxEditWidget); everything else brings them in first.
void CEditView::SetSel(int nStartChar, int nEndChar, BOOL bNoScroll) {
    if (AfxEditWidget* edit = Edit()) {
        const int end = edit->TextLength() + edit->PendingUnits();
        if (nStartChar == end && nEndChar == end && bNoScroll == FALSE) {
            edit->SelectEndDeferred();
            return;
        }
        edit->Flush();
        edit->SelectUnits(nStartChar, nEndChar, bNoScroll == FALSE);
    }
}

void CEditView::GetSel(int& nStartChar, int& nEndChar) const {
    nStartChar = nEndChar = 0;
    if (AfxEditWidget* edit = Edit()) {
        edit->Flush();
        edit->SelectionUnits(nStartChar, nEndChar);
    }
}

void CEditView::ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo) {
    if (AfxEditWidget* edit = Edit()) {
        const std::string_view text(lpszNewText != nullptr ? lpszNewText : "");
        if (edit->IsEndSelectionPending() && bCanUndo == FALSE) {
            if (!text.empty()) {
                edit->AppendDeferred(AfxToQString(text));
                OnEditChange();
            }
            return;
        }
        edit->ReplaceSelection(AfxToQString(text), bCanUndo != FALSE);
    }
}

BOOL CEditView::SetReadOnly(BOOL bReadOnly) {
    AfxEditWidget* edit = Edit();
    if (edit == nullptr) {
        return FALSE;
    }
    edit->Flush();
    edit->setReadOnly(bReadOnly != FALSE);
    // Nothing in a read-only pane can be undone; keeping no steps keeps appends cheap.
    edit->document()->setUndoRedoEnabled(bReadOnly == FALSE);
    return TRUE;
}

BOOL CEditView::IsReadOnly() const {
    AfxEditWidget* edit = Edit();
    return edit != nullptr && edit->isReadOnly() ? TRUE : FALSE;
}

void CEditView::SetLimitText(int nMax) {
    if (AfxEditWidget* edit = Edit()) {
        edit->Flush();
        edit->SetLimit(nMax > 0 ? nMax : kDefaultLimit);
    }
}

int CEditView::GetLimitText() const {
    AfxEditWidget* edit = Edit();
    return edit != nullptr ? edit->Limit() : 0;
}

void CEditView::SetWindowText(LPCTSTR lpszString) {
    if (AfxEditWidget* edit = Edit()) {
        edit->Flush();
        edit->SetAllText(AfxToQString(std::string_view(lpszString != nullptr ? lpszString : "")));
    }
}

void CEditView::GetWindowText(CString& rString) const {
    AfxEditWidget* edit = Edit();
    if (edit == nullptr) {
        rString.Empty();
        return;
    }
    edit->Flush();
    QString text = edit->toPlainText();
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    rString = AfxFromQString(text);
}

// Counts the waiting appends without bringing them in, unless they would overfill the
// control (which then drops its oldest lines).
int CEditView::GetWindowTextLength() const {
    AfxEditWidget* edit = Edit();
    if (edit == nullptr) {
        return 0;
    }
    if (edit->TextLength() + edit->PendingUnits() > edit->Limit()) {
        edit->Flush();
    }
    return edit->TextLength() + edit->PendingUnits();
}

void CEditView::SerializeRaw(CArchive& ar) {
    if (ar.IsStoring()) {
        CString text;
        GetWindowText(text);
        ar.Write(static_cast<LPCTSTR>(text), static_cast<UINT>(text.GetLength()));
        return;
    }
    std::string bytes(kMaxLoadBytes, '\0');
    bytes.resize(ar.Read(bytes.data(), kMaxLoadBytes));
    SetWindowText(CString(bytes));
}

void CEditView::OnDraw(CDC*) {}

void CEditView::OnChar(UINT nChar, UINT, UINT) {
    if (AfxEditWidget* edit = Edit()) {
        edit->Flush();
        edit->TypeChar(nChar);
    }
}

LRESULT CEditView::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CHAR) {
        OnChar(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        return 0;
    }
    return CView::DefWindowProc(message, wParam, lParam);
}

void CEditView::OnEditUndo() {
    if (AfxEditWidget* edit = Edit()) {
        edit->Flush();
        edit->undo();
    }
}

void CEditView::OnEditCut() {
    if (AfxEditWidget* edit = Edit()) {
        edit->Flush();
        edit->cut();
    }
}

void CEditView::OnEditCopy() {
    if (AfxEditWidget* edit = Edit()) {
        edit->Flush();
        edit->copy();
    }
}

void CEditView::OnEditPaste() {
    if (AfxEditWidget* edit = Edit()) {
        edit->Flush();
        edit->paste();
    }
}
