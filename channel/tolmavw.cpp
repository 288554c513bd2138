/*
 * Serves both panes of a channel window and tells them apart by control ID. OnChar leaves
 * everything to the edit control except Enter in the input pane, which goes to SendTypedText. That
 * reads the whole pane, makes its checks, empties the pane and gives the lines in order to
 * CTypedLine::Perform.
 */
#include "channel/tolmavw.h"

#include "app/tolmaven.h"
#include "app/usertext.h"
#include "channel/tolmadoc.h"
#include "channel/typedline.h"
#include "framework/base/AfxRes.h"
#include "framework/ui/AfxMessageBox.h"

namespace {

constexpr UINT kEnter = 13;

}  // namespace

IMPLEMENT_DYNCREATE(CTolmavenView, CEditView)

BEGIN_MESSAGE_MAP(CTolmavenView, CEditView)
ON_WM_CHAR()
END_MESSAGE_MAP()

CTolmavenView::CTolmavenView() : m_pApp(static_cast<CTolmavenApp*>(AfxGetApp())) {}

CTolmavenView::~CTolmavenView() = default;

// Null when there is no document or it is of another class, so callers must test the result.
CTolmavenDoc* CTolmavenView::GetDocument() const {
    CDocument* pDoc = CEditView::GetDocument();
    return pDoc != nullptr && pDoc->IsKindOf(RUNTIME_CLASS(CTolmavenDoc))
               ? static_cast<CTolmavenDoc*>(pDoc)
               : nullptr;
}

void CTolmavenView::AssertValid() const {
    CEditView::AssertValid();
}

void CTolmavenView::Dump(CDumpContext& dc) const {
    CEditView::Dump(dc);
}

void CTolmavenView::OnDraw(CDC*) {
    GetDocument();  // the edit control paints itself
}

void CTolmavenView::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    const bool outputPane = GetDlgCtrlID() == static_cast<int>(AFX_IDW_PANE_FIRST);
    // Enter in the input pane does not reach the base class, so it adds no line break to the text.
    if (nChar != kEnter || outputPane) {
        CEditView::OnChar(nChar, nRepCnt, nFlags);
        return;
    }
    if ((nFlags & KF_REPEAT) == 0) {
        SendTypedText();  // a held-down Enter sends once, and nothing for its repeats
    }
}

// Without a connection the text stays in the pane, for when there is one again.
void CTolmavenView::SendTypedText() {
    CTolmavenDoc* pDoc = GetDocument();
    CString text;
    GetWindowText(text);
    const int nLines = CUserText::CountLines(text);
    // The connection is tested last, so Enter in an empty pane brings up no message box.
    if (pDoc == nullptr || nLines == 0 || !m_pApp->RequireConnection()) {
        return;
    }
    // Five lines go out unasked; six bring up the question.
    if (nLines > kAskAbove) {
        CString question;
        question.Format("Send %d lines to %s?", nLines,
                        static_cast<LPCTSTR>(pDoc->GetChannelName()));
        if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES) {
            return;  // the text stays in the pane
        }
    }
    // The text was read above, so the pane can be emptied first; a usage box raised by a line then
    // appears over an empty pane.
    SetWindowText("");
    CStringList lines(10);
    CUserText::Lines(text, lines);
    while (!lines.IsEmpty()) {
        CTypedLine::Perform(pDoc, lines.RemoveHead());
    }
}
