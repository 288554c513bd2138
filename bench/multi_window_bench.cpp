// The real client with 50 channel windows open (the first through Connect To Server, the rest
// through Join New Channel), connected through QSocket over loopback to a flooding server that
// spreads 1000000 PRIVMSG lines evenly over the 50 channels, so that every output pane fills
// and then drops its oldest lines: from the first line to the PONG that answers a PING sent
// after them, and the peak memory of the whole run.
#include <cstdio>
#include <string>
#include <vector>

#include "bench/support/BenchApp.h"
#include "bench/support/Figure.h"
#include "frame/mainfrm.h"
#include "tests/harness/FloodServer.h"
#include "tests/support/PaceInterval.h"

namespace {

constexpr int kLines = 1000000;
constexpr int kWindows = 50;

std::vector<std::string> ChannelNames() {
    std::vector<std::string> names;
    for (int i = 0; i < kWindows; ++i) {
        names.push_back("#flood" + std::to_string(i));
    }
    return names;
}

}  // namespace

int main(int argc, char** argv) {
    CMainFrame* pFrame = BenchApp::Start(argc, argv);
    // The 49 JOINs would go out at the paced rate of two seconds a line after the first five:
    // a wait of about 90 s before the flood, which the figure does not count anyway.
    const PaceInterval unpaced(0);
    FloodServer server;
    if (pFrame == nullptr || !server.IsListening()) {
        std::fprintf(stderr, "the client or the flood server did not start\n");
        return 1;
    }
    const std::vector<std::string> channels = ChannelNames();
    server.Start(kLines, channels);
    BenchApp::ConnectThroughDialog(server.Port(), "bench", channels.front());
    // The other windows open once the connection is made, so that each sends its JOIN.
    while (!(BenchApp::IsConnected() && BenchApp::HasChannelWindow(channels.front())) &&
           !server.IsDone()) {
        BenchApp::PumpEvents();
    }
    for (size_t i = 1; i < channels.size(); ++i) {
        if (!BenchApp::OpenChannelWindow(channels[i])) {
            std::fprintf(stderr, "the window for %s did not open\n", channels[i].c_str());
            return 1;
        }
        BenchApp::PumpEvents();  // as between two commands of a user
    }
    while (!server.IsDone()) {
        BenchApp::PumpEvents();
    }
    server.Finish();
    for (const std::string& channel : channels) {
        if (BenchApp::PaneLength(channel) == 0) {
            std::fprintf(stderr, "the flood did not reach %s\n", channel.c_str());
            return 1;
        }
    }
    if (server.Seconds() <= 0) {
        std::fprintf(stderr, "the flood did not finish\n");
        return 1;
    }
    Figure::Print("multi_window_lines_per_s", kLines / server.Seconds(), 0, "lines/s");
    Figure::Print("multi_window_peak_rss_mb", BenchApp::PeakRssMb(), 1, "MB");
    BenchApp::DropConnection();
    BenchApp::Stop();
    return 0;
}
