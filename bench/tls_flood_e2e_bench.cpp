// The real client over TLS: the flood of bench/flood_e2e_bench.cpp through a TLS connection made
// with Connect To Server (`ircs://`), then the same flood over plain TCP in the same run for
// the ratio; and the time of a TLS handshake on loopback, the median of several. The client
// trusts a certificate authority made for the run.
//   figure tls_flood_e2e_lines_per_s <v> lines/s
//   figure tls_flood_e2e_ratio <TLS over plain TCP of this run>
//   figure tls_flood_peak_rss_mb <peak before the plain flood> MB
//   figure tls_handshake_ms <median> ms
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "app/tolmaven.h"
#include "bench/support/BenchApp.h"
#include "bench/support/Figure.h"
#include "frame/mainfrm.h"
#include "net/socket.h"
#include "tests/harness/FloodServer.h"
#include "tests/harness/LoopbackListener.h"
#include "tests/harness/TestCertificates.h"
#include "tests/harness/TlsServerPeer.h"

namespace {

constexpr int kLines = 200000;
constexpr int kHandshakes = 21;

// Lines per second of one flood through Connect To Server; negative when it failed.
double Flood(FloodServer& server, const std::string& strServer, const std::string& strChannel) {
    server.Start(kLines, strChannel);
    theApp.OnDisconnectFromServer();  // Connect To Server works again
    BenchApp::ConnectThroughDialog(strServer, server.Port(), "bench", strChannel);
    while (!server.IsDone()) {
        BenchApp::PumpEvents();
    }
    server.Finish();
    if (server.Seconds() <= 0 || BenchApp::PaneLength(strChannel) == 0) {
        return -1;
    }
    return kLines / server.Seconds();
}

// Milliseconds from Connect to the connection established, for each of kHandshakes.
std::vector<double> Handshakes(const TestCertificates& certificates) {
    LoopbackListener listener;
    const std::string strCert = certificates.CertFile(TestCertificates::TRUSTED);
    const std::string strKey = certificates.KeyFile(TestCertificates::TRUSTED);
    std::thread server([&] {
        for (int i = 0; i < kHandshakes; ++i) {
            TlsServerPeer tls(listener.Accept(10000), strCert, strKey);
            if (tls.Handshake()) {
                tls.WaitForClose();
            }
        }
    });
    std::vector<double> times;
    for (int i = 0; i < kHandshakes; ++i) {
        auto* pSocket = new QSocket(TRUE);
        const auto start = std::chrono::steady_clock::now();
        if (pSocket->EnableTls("localhost", listener.Port()) &&
            pSocket->Connect("localhost", listener.Port())) {
            while (pSocket->GetStatus() == CONNECTING) {
                BenchApp::PumpEvents();
            }
        }
        if (pSocket->GetStatus() == CONNECTED) {
            times.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count());
        }
        delete pSocket;
    }
    server.join();
    return times;
}

}  // namespace

int main(int argc, char** argv) {
    CMainFrame* pFrame = BenchApp::Start(argc, argv);
    std::string error;
    TestCertificates* pCertificates = TestCertificates::Shared(error);
    if (pFrame == nullptr || pCertificates == nullptr) {
        std::fprintf(stderr, "the client or the certificates did not start: %s\n", error.c_str());
        return 1;
    }
    pCertificates->TrustAuthority();
    FloodServer tlsServer;
    tlsServer.UseTls(pCertificates->CertFile(TestCertificates::TRUSTED),
                     pCertificates->KeyFile(TestCertificates::TRUSTED));
    const double dTls =
        Flood(tlsServer, "ircs://localhost:" + std::to_string(tlsServer.Port()), "#tls");
    const double dTlsPeakRss = BenchApp::PeakRssMb();
    BenchApp::DropConnection();
    FloodServer plainServer;
    const double dPlain = Flood(plainServer, "127.0.0.1", "#plain");
    BenchApp::DropConnection();
    std::vector<double> times = Handshakes(*pCertificates);
    if (dTls <= 0 || dPlain <= 0 || times.empty()) {
        std::fprintf(stderr, "a flood or the handshakes did not complete\n");
        return 1;
    }
    std::sort(times.begin(), times.end());
    Figure::Print("tls_flood_e2e_lines_per_s", dTls, 0, "lines/s");
    Figure::Print("tls_flood_e2e_ratio", dTls / dPlain, 2, "x");
    Figure::Print("tls_flood_peak_rss_mb", dTlsPeakRss, 1, "MB");
    Figure::Print("tls_handshake_ms", times[times.size() / 2], 2, "ms");
    BenchApp::Stop();
    return 0;
}
