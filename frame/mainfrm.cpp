#include "frame/mainfrm.h"

#include "app/tolmaven.h"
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

void CMainFrame::WriteToChannel(const CString&, const CString&) {}

void CMainFrame::WriteToActiveWindow(const CString&) {}
