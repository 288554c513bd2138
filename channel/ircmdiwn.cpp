/*
 * Builds the client area of a channel window from two panes of one view class. OnCreateClient
 * makes the splitter, then the output pane, then the input pane, and returns FALSE as soon as one
 * of these cannot be made.
 */
#include "channel/ircmdiwn.h"

#include "channel/tolmavw.h"
#include "framework/base/AfxRes.h"
#include "framework/ui/CSplitterWnd.h"

namespace {

constexpr int kRows = 2;
constexpr int kColumns = 1;
constexpr SIZE kOutputSize = {80, 250};
constexpr SIZE kInputSize = {80, 20};

}  // namespace

IMPLEMENT_DYNCREATE(CIRCMDIWnd, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CIRCMDIWnd, CMDIChildWnd)
END_MESSAGE_MAP()

CIRCMDIWnd::CIRCMDIWnd() : m_pOutputView(nullptr), m_pInputView(nullptr), m_pSplitter(nullptr) {}

CIRCMDIWnd::~CIRCMDIWnd() {
    // Still null when OnCreateClient never ran, and deleting null does nothing.
    delete m_pSplitter;
}

BOOL CIRCMDIWnd::OnCreateClient(CREATESTRUCT*, CCreateContext* pContext) {
    // Stored in the member at once, so the destructor frees the splitter even after a FALSE return
    // below.
    m_pSplitter = new CSplitterWnd;
    if (!m_pSplitter->CreateStatic(this, kRows, kColumns, WS_CHILD, AFX_IDW_PANE_FIRST)) {
        return FALSE;
    }
    if (!m_pSplitter->CreateView(0, 0, RUNTIME_CLASS(CTolmavenView), kOutputSize, pContext)) {
        return FALSE;
    }
    m_pOutputView = static_cast<CTolmavenView*>(m_pSplitter->GetPane(0, 0));
    // Both panes share a class, so row 0 becomes read-only here, not in the view.
    m_pOutputView->SetReadOnly(TRUE);
    m_pOutputView->SetAccessibleName("Channel output");
    if (!m_pSplitter->CreateView(1, 0, RUNTIME_CLASS(CTolmavenView), kInputSize, pContext)) {
        return FALSE;
    }
    m_pInputView = static_cast<CTolmavenView*>(m_pSplitter->GetPane(1, 0));
    m_pInputView->SetAccessibleName("Message input");
    SetActiveView(m_pInputView, TRUE);
    m_pSplitter->ShowWindow(SW_SHOWNORMAL);
    m_pSplitter->UpdateWindow();
    return TRUE;
}
