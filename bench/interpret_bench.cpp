// Server lines of a realistic mix, delivered in 520-byte chunks through the main frame's
// socket notification into real output panes.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "bench/support/BenchApp.h"
#include "bench/support/Figure.h"
#include "frame/mainfrm.h"
#include "res/resource.h"

namespace {

constexpr int kLines = 300000;
// Chunks ignore line ends, so a line is often split over two notifications and has to be joined by
// the receiver.
constexpr int kChunk = 520;

// Of every ten lines five are PRIVMSG and one each is JOIN, PART, NICK, MODE and 372. The number
// makes senders distinct: i = 12 gives 12 % 10 = 2, so u12 changes its nick to v12.
std::string MixedStream() {
    std::string strStream;
    for (int i = 0; i < kLines; ++i) {
        const std::string n = std::to_string(i);
        switch (i % 10) {
            case 0:
                strStream += ":u" + n + "!user@host.example JOIN :#bench\r\n";
                break;
            case 1:
                strStream += ":u" + n + "!user@host.example PART #bench :\r\n";
                break;
            case 2:
                strStream += ":u" + n + "!user@host.example NICK :v" + n + "\r\n";
                break;
            case 3:
                strStream += ":op!user@host.example MODE #bench +v u" + n + "\r\n";
                break;
            case 4:
                strStream +=
                    ":irc.example.net 372 me :- line " + n + " of the message of the day\r\n";
                break;
            default:
                strStream += ":u" + n + "!user@host.example PRIVMSG #bench :message " + n +
                             ": some ordinary chat text\r\n";
        }
    }
    return strStream;
}

double Deliver(CMainFrame* pFrame, const std::string& strStream) {
    char buffer[kChunk + 1];
    const auto start = std::chrono::steady_clock::now();
    for (size_t pos = 0; pos < strStream.size(); pos += kChunk) {
        // The last chunk may be shorter: 1100 bytes go as 520, 520 and 60.
        const size_t n = std::min<size_t>(kChunk, strStream.size() - pos);
        std::memcpy(buffer, strStream.data() + pos, n);
        // The spare byte of the buffer holds this terminator, which n does not count. The next
        // turn overwrites the buffer, so a chunk has to be used up before SendMessage returns.
        buffer[n] = '\0';
        pFrame->SendMessage(WM_SOCKET_NOTIFY, n, reinterpret_cast<LPARAM>(buffer));
    }
    // Pumping before the clock is read counts work that the notifications left queued.
    BenchApp::PumpEvents();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    CMainFrame* pFrame = BenchApp::Start(argc, argv);
    // The window must be on #bench, the channel that the stream's lines name.
    if (pFrame == nullptr || !BenchApp::OpenChannelWindow("#bench")) {
        std::fprintf(stderr, "the client did not start or opened no channel window\n");
        return 1;
    }
    const std::string strStream = MixedStream();
    Deliver(pFrame, strStream);  // warm-up: fills the panes to their steady state
    // Starts above any real run, so the first run replaces it; the fastest of three is the one
    // least disturbed by other load.
    double dBest = 1e9;
    for (int run = 0; run < 3; ++run) {
        dBest = std::min(dBest, Deliver(pFrame, strStream));
    }
    if (BenchApp::PaneLength("#bench") == 0) {
        std::fprintf(stderr, "nothing reached the pane\n");
        return 1;
    }
    // One delivery holds kLines lines, so a best run of 1.5 s prints 200000.
    Figure::Print("interpret_lines_per_s", kLines / dBest, 0, "lines/s");
    BenchApp::Stop();
    return 0;
}
