// The real client (application object, main frame, a channel window opened through Connect To
// Server) connected through QSocket over loopback to a flooding server: from the first of
// 200000 PRIVMSG lines with distinct senders to the PONG that answers a PING sent after them.
#include <cstdio>

#include "bench/support/BenchApp.h"
#include "bench/support/Figure.h"
#include "frame/mainfrm.h"
#include "tests/harness/FloodServer.h"

namespace {

constexpr int kLines = 200000;

}  // namespace

int main(int argc, char** argv) {
    CMainFrame* pFrame = BenchApp::Start(argc, argv);
    FloodServer server;
    if (pFrame == nullptr || !server.IsListening()) {
        std::fprintf(stderr, "the client or the flood server did not start\n");
        return 1;
    }
    server.Start(kLines, "#flood");
    BenchApp::ConnectThroughDialog(server.Port(), "bench", "#flood");
    while (!server.IsDone()) {
        BenchApp::PumpEvents();
    }
    server.Finish();
    if (server.Seconds() <= 0 || BenchApp::PaneLength("#flood") == 0) {
        std::fprintf(stderr, "the flood did not reach the channel window\n");
        return 1;
    }
    Figure::Print("flood_e2e_lines_per_s", kLines / server.Seconds(), 0, "lines/s");
    Figure::Print("flood_e2e_peak_rss_mb", BenchApp::PeakRssMb(), 1, "MB");
    BenchApp::Stop();
    return 0;
}
