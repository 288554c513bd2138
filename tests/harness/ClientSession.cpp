/*
 * Works directly on the global theApp, so the channel windows, the main frame's socket messages
 * and the session fields touched here are those the application itself uses.
 */
#include "tests/harness/ClientSession.h"

#include "app/tolmaven.h"
#include "channel/tolmadoc.h"
#include "framework/ui/CDocTemplate.h"
#include "framework/ui/CWnd.h"
#include "net/socket.h"
#include "res/resource.h"

namespace ClientSession {

CTolmavenDoc* OpenChannelWindow(const CString& name) {
    const std::vector<CDocTemplate*>& templates = theApp.GetDocTemplates();
    if (templates.empty()) {
        return nullptr;
    }
    // Set before the document opens, because the name travels through theApp and not as an
    // argument.
    theApp.m_strChannel = name;
    CDocument* pDoc = templates.front()->OpenDocumentFile(nullptr);
    theApp.m_strChannel.Empty();
    return static_cast<CTolmavenDoc*>(pDoc);
}

void Deliver(CWnd* pFrame, std::string strBytes) {
    // strBytes is this call's own copy and keeps its terminating zero, which the size leaves out.
    pFrame->SendMessage(WM_SOCKET_NOTIFY, strBytes.size(),
                        reinterpret_cast<LPARAM>(strBytes.data()));
}

void ResetSession() {
    delete theApp.m_pSocket;
    // Cleared at once, so a second reset deletes a null pointer, which does nothing.
    theApp.m_pSocket = nullptr;
    theApp.m_sendPath.Reset();
    theApp.m_login.Cancel();
    theApp.m_linkWatch.Stop();
    theApp.m_quitWait.Cancel();
    theApp.m_bLinkLive = FALSE;
    theApp.m_bConnected = FALSE;
    theApp.m_nPort = 0;
    theApp.m_strServer.Empty();
    theApp.m_strNickname.Empty();
    theApp.m_strChannel.Empty();
    theApp.m_pChannelMap->RemoveAll();
}

}  // namespace ClientSession
