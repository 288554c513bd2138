// Receive throughput of QSocket with a notify window against a plain poll-and-recv loop, both
// reading 520 bytes per receive from a loopback peer that sends as fast as it can.
//   figure socket_receive_ratio <QSocket bytes/s divided by plain bytes/s> x
//   figure socket_receive_mbps <v> MB/s
//   figure plain_recv_mbps <v> MB/s
// and, for comparison, a plain loop that polls once and then drains with recv:
//   figure plain_drain_recv_mbps <v> MB/s
#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/support/Figure.h"
#include "framework/ui/CWinApp.h"
#include "net/socket.h"
#include "tests/harness/LoopbackBlast.h"

namespace {

constexpr UINT kNotifyMsg = WM_USER + 201;

// The notify window: counts the bytes of every chunk and notes the peer's close.
class CountingWnd : public CWnd {
public:
    size_t bytes = 0;
    size_t chunks = 0;
    bool closed = false;
    QSocket* socket = nullptr;

protected:
    LRESULT OnSocketNotify(WPARAM wParam, LPARAM lParam) {
        const int code = static_cast<int>(wParam);
        if (code > 0) {
            const char* text = reinterpret_cast<const char*>(lParam);
            bytes += static_cast<size_t>(code);
            chunks += text[code] == '\0' ? 1 : 0;
        } else if (code == QSOCK_STATUS_CHANGED && socket != nullptr &&
                   socket->GetStatus() != CONNECTED && socket->GetStatus() != CONNECTING) {
            closed = true;
        }
        return 0;
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CountingWnd, CWnd)
ON_MESSAGE(kNotifyMsg, OnSocketNotify)
END_MESSAGE_MAP()

// Bytes and seconds of one QSocket run, from the connect call to the close notification.
size_t QSocketReceive(unsigned port, double* pSeconds) {
    CountingWnd wnd;
    const auto start = std::chrono::steady_clock::now();
    {
        QSocket socket(TRUE);
        wnd.socket = &socket;
        socket.SetNotify(&wnd, kNotifyMsg);
        if (!socket.Connect("127.0.0.1", port)) {
            return 0;
        }
        while (!wnd.closed) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        *pSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        wnd.socket = nullptr;
        socket.SetNotify(nullptr, 0);
    }
    return wnd.bytes;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int s_argc = argc;
    AfxInitToolkit(&s_argc, argv);
    AfxSocketInit(nullptr);

    const size_t bytes = static_cast<size_t>(200) * 1000 * 1000;
    const int rounds = 5;
    std::vector<double> qsocketRates;
    std::vector<double> plainRates;
    std::vector<double> drainRates;
    LoopbackBlaster blaster;
    for (int round = 0; round < rounds; ++round) {
        double seconds = 0;
        blaster.Start(bytes);
        size_t got = QSocketReceive(blaster.Port(), &seconds);
        blaster.Join();
        if (got != bytes || seconds <= 0) {
            std::fprintf(stderr, "QSocket run received %zu of %zu bytes\n", got, bytes);
            return 1;
        }
        qsocketRates.push_back(static_cast<double>(got) / seconds);

        blaster.Start(bytes);
        got = PlainPollReceive(blaster.Port(), false, &seconds);
        blaster.Join();
        if (got != bytes || seconds <= 0) {
            std::fprintf(stderr, "plain run received %zu of %zu bytes\n", got, bytes);
            return 1;
        }
        plainRates.push_back(static_cast<double>(got) / seconds);

        blaster.Start(bytes);
        got = PlainPollReceive(blaster.Port(), true, &seconds);
        blaster.Join();
        if (got != bytes || seconds <= 0) {
            std::fprintf(stderr, "plain drain run received %zu of %zu bytes\n", got, bytes);
            return 1;
        }
        drainRates.push_back(static_cast<double>(got) / seconds);
    }
    const double qsocket = Figure::Median(qsocketRates);
    const double plain = Figure::Median(plainRates);
    Figure::Print("socket_receive_ratio", qsocket / plain, 3, "x");
    Figure::Print("socket_receive_mbps", qsocket / 1e6, 1, "MB/s");
    Figure::Print("plain_recv_mbps", plain / 1e6, 1, "MB/s");
    Figure::Print("plain_drain_recv_mbps", Figure::Median(drainRates) / 1e6, 1, "MB/s");
    return 0;
}
