// The real client (application object, main frame, the session's QSocket) against a server that
// never reads but sends 1000000 PINGs and then a message to a channel window: the memory the
// process holds once every PING was interpreted, and how many lines then wait in the send
// queue.
//   figure pong_backlog_peak_rss_mb <v> MB
//   figure pong_backlog_rss_growth_mb <peak less the figure before the flood> MB
//   figure pong_backlog_queued_lines <v> lines
#include <cstdio>

#include "app/tolmaven.h"
#include "bench/support/BenchApp.h"
#include "bench/support/Figure.h"
#include "frame/mainfrm.h"
#include "net/socket.h"
#include "res/resource.h"
#include "tests/harness/PingFlooder.h"

namespace {

constexpr int kPings = 1000000;

bool IsBroken(const QSocket* pSocket) {
    return pSocket->GetStatus() == BROKEN;
}

}  // namespace

int main(int argc, char** argv) {
    CMainFrame* pFrame = BenchApp::Start(argc, argv);
    PingFlooder server;
    if (pFrame == nullptr || !server.IsListening()) {
        std::fprintf(stderr, "the client or the flooding server did not start\n");
        return 1;
    }
    if (!BenchApp::OpenChannelWindow("#bench")) {
        std::fprintf(stderr, "the channel window did not open\n");
        return 1;
    }
    theApp.m_strNickname = "bench";
    theApp.m_pSocket = new QSocket(TRUE);
    theApp.m_pSocket->SetNotify(pFrame, WM_SOCKET_NOTIFY);
    server.Start(kPings, "#bench");
    if (!theApp.m_pSocket->Connect("127.0.0.1", server.Port())) {
        std::fprintf(stderr, "the client did not connect\n");
        return 1;
    }
    while (theApp.m_pSocket->GetStatus() != CONNECTED && !IsBroken(theApp.m_pSocket)) {
        BenchApp::PumpEvents();
    }
    const double dBefore = BenchApp::PeakRssMb();
    // The message after the last PING shows once every PING was interpreted.
    while (BenchApp::PaneLength("#bench") == 0 && !IsBroken(theApp.m_pSocket)) {
        BenchApp::PumpEvents();
    }
    if (IsBroken(theApp.m_pSocket)) {
        std::fprintf(stderr, "the connection broke\n");
        return 1;
    }
    const double dPeak = BenchApp::PeakRssMb();
    Figure::Print("pong_backlog_peak_rss_mb", dPeak, 1, "MB");
    Figure::Print("pong_backlog_rss_growth_mb", dPeak - dBefore, 1, "MB");
    Figure::Print("pong_backlog_queued_lines", theApp.m_pSocket->m_lstSend.GetCount(), 0, "lines");
    server.Finish();
    BenchApp::Stop();
    return 0;
}
