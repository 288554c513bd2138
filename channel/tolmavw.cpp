#include "channel/tolmavw.h"

#include "app/tolmaven.h"
#include "app/usertext.h"
#include "channel/tolmadoc.h"
#include "framework/base/AfxRes.h"

namespace {

constexpr UINT kEnter = 13;

}  // namespace

IMPLEMENT_DYNCREATE(CTolmavenView, CEditView)

BEGIN_MESSAGE_MAP(CTolmavenView, CEditView)
ON_WM_CHAR()
END_MESSAGE_MAP()

CTolmavenView::CTolmavenView() : m_pApp(static_cast<CTolmavenApp*>(AfxGetApp())) {}

CTolmavenView::~CTolmavenView() = default;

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
    if (nChar != kEnter || outputPane) {
        CEditView::OnChar(nChar, nRepCnt, nFlags);
        return;
    }
    SendTypedText();
}

// Without a connection the text stays in the pane, for when there is one again.
void CTolmavenView::SendTypedText() {
    if (!m_pApp->RequireConnection()) {
        return;
    }
    CTolmavenDoc* pDoc = GetDocument();
    const CString channel = pDoc != nullptr ? pDoc->GetChannelName() : CString();
    CString text;
    GetWindowText(text);
    SetWindowText("");
    CStringList lines(10);
    CUserText::PrivmsgLines(channel, text, lines);
    m_pApp->SendLines(lines);
}
