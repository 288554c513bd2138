// The real client (application object, main frame, a channel window opened through Connect To
// Server) connected through QSocket over loopback to a flooding server: from the first of
// 1000000 PRIVMSG lines with distinct senders to the PONG that answers a PING sent after them.
//
// In the same run, the same flood taken by a client that only receives the bytes and counts
// line ends (the median of three takes, two before the client's flood and one after), the
// client's rate as a share of it, and the heap allocations that the client's thread makes per
// line of its flood.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench/hooks/CountingMalloc.h"
#include "bench/support/BenchApp.h"
#include "bench/support/Figure.h"
#include "bench/support/RawReceiver.h"
#include "frame/mainfrm.h"
#include "tests/harness/FloodServer.h"

namespace {

constexpr int kLines = 1000000;
constexpr int kRawTakes = 3;
const char kChannel[] = "#flood";

// The client's flood; the server's seconds, and the allocations counted from the moment the
// channel window and the connection exist until the PONG went out.
double ClientFloodSeconds(long long& rAllocations) {
    FloodServer server;
    if (!server.IsListening()) {
        return -1;
    }
    server.Start(kLines, kChannel);
    BenchApp::ConnectThroughDialog(server.Port(), "bench", kChannel);
    while (!(BenchApp::IsConnected() && BenchApp::HasChannelWindow(kChannel)) && !server.IsDone()) {
        BenchApp::PumpEvents();
    }
    CountingMalloc::Start();
    while (!server.IsDone()) {
        BenchApp::PumpEvents();
    }
    rAllocations = CountingMalloc::Stop();
    server.Finish();
    return BenchApp::PaneLength(kChannel) > 0 ? server.Seconds() : -1;
}

}  // namespace

int main(int argc, char** argv) {
    if (BenchApp::Start(argc, argv) == nullptr) {
        std::fprintf(stderr, "the client did not start\n");
        return 1;
    }
    std::vector<double> raw;
    for (int take = 0; take < kRawTakes - 1; ++take) {
        raw.push_back(RawReceiver::FloodSeconds(kLines, kChannel));
    }
    long long nAllocations = 0;
    const double seconds = ClientFloodSeconds(nAllocations);
    raw.push_back(RawReceiver::FloodSeconds(kLines, kChannel));
    const double rawSeconds = Figure::Median(raw);
    if (seconds <= 0 || *std::min_element(raw.begin(), raw.end()) <= 0) {
        std::fprintf(stderr, "a flood did not finish or did not reach the channel window\n");
        return 1;
    }
    const double linesPerSecond = kLines / seconds;
    const double rawLinesPerSecond = kLines / rawSeconds;
    Figure::Print("flood_e2e_lines_per_s", linesPerSecond, 0, "lines/s");
    Figure::Print("flood_e2e_peak_rss_mb", BenchApp::PeakRssMb(), 1, "MB");
    Figure::Print("raw_receive_lines_per_s", rawLinesPerSecond, 0, "lines/s");
    Figure::Print("flood_e2e_to_raw_ratio", linesPerSecond / rawLinesPerSecond, 3, "x");
    Figure::Print("allocations_per_line", static_cast<double>(nAllocations) / kLines, 3,
                  "allocations");
    BenchApp::Stop();
    return 0;
}
