#include "frame/mainfrm.h"

#include "app/tolmaven.h"
#include "channel/ircmdiwn.h"
#include "channel/tolmavw.h"
#include "res/resource.h"

IMPLEMENT_DYNAMIC(CMainFrame, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWnd)
ON_MESSAGE(WM_SOCKET_NOTIFY, OnSocketNotify)
END_MESSAGE_MAP()

CMainFrame::CMainFrame() : m_pApp(static_cast<CTolmavenApp*>(AfxGetApp())), m_listLines(10) {}

CMainFrame::~CMainFrame() = default;

void CMainFrame::AssertValid() const {
    CMDIFrameWnd::AssertValid();
}

void CMainFrame::Dump(CDumpContext& dc) const {
    CMDIFrameWnd::Dump(dc);
}

LRESULT CMainFrame::OnSocketNotify(WPARAM, LPARAM) {
    return 0;
}

void CMainFrame::SplitLines(char*, int) {}

void CMainFrame::InterpretLines() {}

namespace {

// Appends the text at the end of the pane, whatever the user selected there, ending it with
// CR LF unless it already holds a line break; the pane scrolls to show it.
void AppendToPane(CTolmavenView* pPane, const CString& strText) {
    CString text = strText;
    if (text.Find('\n') < 0) {
        text += "\r\n";
    }
    const int length = pPane->GetWindowTextLength();
    pPane->SetSel(length, length, FALSE);
    pPane->ReplaceSel(text, FALSE);
}

}  // namespace

void CMainFrame::WriteToChannel(const CString& strChannel, const CString& strText) {
    CObject* pPane = nullptr;
    if (!m_pApp->m_pChannelMap->Lookup(strChannel, pPane) || pPane == nullptr) {
        return;  // no window for that channel: the text is dropped
    }
    AppendToPane(static_cast<CTolmavenView*>(pPane), strText);
}

void CMainFrame::WriteToActiveWindow(const CString& strText) {
    CMDIChildWnd* pChild = MDIGetActive();
    if (pChild == nullptr || !pChild->IsKindOf(RUNTIME_CLASS(CIRCMDIWnd))) {
        return;  // no channel window: the text is dropped
    }
    CTolmavenView* pPane = static_cast<CIRCMDIWnd*>(pChild)->m_pOutputView;
    if (pPane != nullptr) {
        AppendToPane(pPane, strText);
    }
}
