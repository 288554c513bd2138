#include "bench/support/BenchApp.h"

#include <sys/resource.h>

#include "app/tolmaven.h"
#include "channel/tolmavw.h"
#include "frame/mainfrm.h"
#include "framework/ui/CEditView.h"
#include "framework/ui/CWinApp.h"
#include "net/socket.h"
#include "res/resource.h"
#include "tests/harness/ClientSession.h"
#include "tests/harness/OffscreenToolkit.h"

namespace BenchApp {

CMainFrame* Start(int argc, char** argv) {
    static int s_argc = argc;
    StartOffscreenToolkit(&s_argc, argv);
    if (!theApp.InitInstance()) {
        return nullptr;
    }
    return static_cast<CMainFrame*>(theApp.m_pMainWnd);
}

bool OpenChannelWindow(const std::string& strChannel) {
    theApp.m_bConnected = TRUE;
    return ClientSession::OpenChannelWindow(strChannel.c_str()) != nullptr;
}

int PaneLength(const std::string& strChannel) {
    CTolmavenView* pPane = theApp.FindChannelPane(strChannel.c_str());
    return pPane != nullptr ? pPane->GetWindowTextLength() : 0;
}

void Stop() {
    if (theApp.m_pMainWnd != nullptr) {
        theApp.m_pMainWnd->DestroyWindow();
        theApp.m_pMainWnd = nullptr;
    }
    ClientSession::ResetSession();
    PumpEvents();
}

void PumpEvents() {
    AfxPumpWaitingMessages();
}

double PeakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

}  // namespace BenchApp
