#include "bench/support/BenchApp.h"

#include <sys/resource.h>
#include <unistd.h>

#include <QCoreApplication>
#include <cstdio>

#include "app/tolmaven.h"
#include "channel/tolmavw.h"
#include "frame/mainfrm.h"
#include "framework/ui/CEditView.h"
#include "framework/ui/CWinApp.h"
#include "net/socket.h"
#include "res/resource.h"
#include "tests/harness/ClientSession.h"
#include "tests/harness/DialogFiller.h"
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

void ConnectThroughDialog(unsigned nPort, const std::string& strNickname,
                          const std::string& strChannel) {
    ConnectThroughDialog("127.0.0.1", nPort, strNickname, strChannel);
}

void ConnectThroughDialog(const std::string& strServer, unsigned nPort,
                          const std::string& strNickname, const std::string& strChannel) {
    DialogFiller::FillNextDialog({{IDC_SERVER, strServer},
                                  {IDC_PORT, std::to_string(nPort)},
                                  {IDC_NICKNAME, strNickname},
                                  {IDC_CHANNEL, strChannel}});
    theApp.m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_NEW);  // Connect To Server
}

bool OpenChannelWindow(const std::string& strChannel) {
    theApp.m_bConnected = TRUE;
    return ClientSession::OpenChannelWindow(strChannel.c_str()) != nullptr;
}

bool IsConnected() {
    return theApp.m_pSocket != nullptr && theApp.m_pSocket->GetStatus() == CONNECTED;
}

bool HasChannelWindow(const std::string& strChannel) {
    return theApp.FindChannelPane(strChannel.c_str()) != nullptr;
}

int PaneLength(const std::string& strChannel) {
    CTolmavenView* pPane = theApp.FindChannelPane(strChannel.c_str());
    return pPane != nullptr ? pPane->GetWindowTextLength() : 0;
}

void DropConnection() {
    delete theApp.m_pSocket;
    theApp.m_pSocket = nullptr;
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
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // The application's own loop deletes what waits for deletion; this loop must do it too.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

double PeakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

double CurrentRssMb() {
    long pages = 0;
    long resident = 0;
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr) {
        return 0;
    }
    const bool read = std::fscanf(statm, "%ld %ld", &pages, &resident) == 2;
    std::fclose(statm);
    return read ? static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
                      (1024.0 * 1024.0)
                : 0;
}

}  // namespace BenchApp
