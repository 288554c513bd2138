// What ends a TLS connection, against servers that the test scripts on a helper thread: each
// failed handshake is one readable message box and leaves the socket broken, nothing hangs;
// a TLS connection that ends later ends like a plain one; what TLS holds is delivered without
// more data arriving; a server that stops reading while it keeps sending PINGs gets one waiting
// PONG.
#include <gtest/gtest.h>

#include <openssl/ssl.h>
#include <stdlib.h>

#include <QMessageBox>
#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "app/tolmaven.h"
#include "net/socket.h"
#include "res/resource.h"
#include "tests/harness/LoopbackListener.h"
#include "tests/harness/ModalDriver.h"
#include "tests/harness/TestCertificates.h"
#include "tests/harness/TlsServerPeer.h"
#include "tests/support/ClientUnderTest.h"
#include "tests/support/ServerProcess.h"

namespace {

// The server's receive buffer where it stops reading: the client's answers soon fill it.
constexpr int kSmallReceiveBuffer = 4096;

class TlsErrorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HaveOpenssl()) {
            FailOrSkipMissing("/usr/bin/openssl");
            return;
        }
        std::string error;
        m_pCertificates = TestCertificates::SharedAndTrusted(error);
        ASSERT_NE(m_pCertificates, nullptr) << error;
        ASSERT_TRUE(m_listener.IsListening());
        ASSERT_TRUE(m_client.Start());
    }

    void TearDown() override {
        m_bStop = true;
        if (m_server.joinable()) {
            m_server.join();
        }
        unsetenv("TOLMAVEN_TLS_HANDSHAKE_TIMEOUT_MS");
    }

    // Runs script on the server's thread with the accepted connection.
    void Serve(std::function<void(LoopbackPeer)> script) {
        m_server = std::thread([this, script = std::move(script)] {
            LoopbackPeer peer = m_listener.Accept(10000);
            if (peer.IsOpen()) {
                script(std::move(peer));
            }
        });
    }

    // A TLS server with the trusted certificate for localhost.
    TlsServerPeer TlsOver(LoopbackPeer peer, int nMaxVersion = 0) {
        return TlsServerPeer(std::move(peer), m_pCertificates->CertFile(TestCertificates::TRUSTED),
                             m_pCertificates->KeyFile(TestCertificates::TRUSTED), nMaxVersion);
    }

    void Connect() {
        m_client.ConnectToServer("ircs://localhost:" + std::to_string(m_listener.Port()), 6667,
                                 "tolma", "#room");
    }

    std::string Peer() const { return "localhost:" + std::to_string(m_listener.Port()); }

    // The one box that ends the connection, once the socket is broken.
    void ExpectOneBox(const std::string& strText) {
        ASSERT_TRUE(ModalDriver::WaitFor(
            [] { return theApp.m_pSocket != nullptr && theApp.m_pSocket->GetStatus() == BROKEN; }));
        ModalDriver::WaitFor([] { return false; }, 200);  // a box that would follow
        ASSERT_EQ(m_boxes.Records().size(), 1u);
        EXPECT_EQ(m_boxes.Records()[0].text.toStdString(), strText);
    }

    // Waits until the server has seen the client's registration; the client is connected then.
    static std::string Registration(TlsServerPeer& tls) { return tls.ReadUntil("USER "); }

    TestCertificates* m_pCertificates = nullptr;
    ModalDriver::AutoAnswer m_boxes{QMessageBox::Ok};
    LoopbackListener m_listener{ListenPort::DialogField};
    ClientUnderTest m_client;
    std::thread m_server;
    std::atomic<bool> m_bStop{false};
};

TEST_F(TlsErrorsTest, APlainServerOnTheTlsPort) {
    Serve([this](LoopbackPeer peer) {
        peer.SendAll(":irc.plain.local NOTICE * :*** Looking up your hostname\r\n");
        peer.WaitReadable(10000);
        while (!m_bStop && !peer.SawClose()) {
            peer.ReadAvailable();
            peer.WaitReadable(50);
        }
    });
    Connect();
    ExpectOneBox(Peer() + " did not answer with TLS");
}

// The handshake's time is shortened; the user interface answers meanwhile.
TEST_F(TlsErrorsTest, AServerThatAcceptsAndNeverAnswers) {
    setenv("TOLMAVEN_TLS_HANDSHAKE_TIMEOUT_MS", "1500", 1);
    Serve([this](LoopbackPeer peer) {
        while (!m_bStop) {
            peer.WaitReadable(50);
        }
    });
    Connect();
    bool bAboutShown = false;
    m_client.OnNextDialog([&](QDialog* dialog) {
        bAboutShown = true;
        PressOk(dialog);
    });
    EXPECT_TRUE(m_client.ChooseMenuItem(ID_APP_ABOUT));
    EXPECT_TRUE(bAboutShown);
    // The offscreen platform has no window manager to give the activation back.
    m_client.MainWindow()->activateWindow();
    EXPECT_EQ(theApp.m_pSocket->GetStatus(), CONNECTING);
    EXPECT_TRUE(m_boxes.Records().empty());
    ExpectOneBox(Peer() + " accepted the connection but did not answer the TLS handshake");
}

TEST_F(TlsErrorsTest, AResetDuringTheHandshake) {
    Serve([](LoopbackPeer peer) {
        peer.WaitReadable(10000);  // the client's hello
        peer.Close(true);
    });
    Connect();
    ExpectOneBox(Peer() + " closed the connection during the TLS handshake");
}

TEST_F(TlsErrorsTest, AServerThatClosesDuringTheHandshake) {
    Serve([](LoopbackPeer peer) {
        peer.WaitReadable(10000);
        peer.Close();
    });
    Connect();
    ExpectOneBox(Peer() + " closed the connection during the TLS handshake");
}

// A server that offers TLS 1.1 at most answers the client's hello with an alert.
TEST_F(TlsErrorsTest, AnAlertFromAServerBelowTls12) {
    Serve([this](LoopbackPeer peer) {
        TlsServerPeer tls = TlsOver(std::move(peer), TLS1_1_VERSION);
        tls.Handshake(10000);
    });
    Connect();
    ExpectOneBox(Peer() + " refused the TLS connection: protocol version");
}

// close_notify in the middle of a line: the connection ends like a plain one that the server
// closes, without a box, and the piece of a line is not shown.
TEST_F(TlsErrorsTest, CloseNotifyInTheMiddleOfALine) {
    Serve([this](LoopbackPeer peer) {
        TlsServerPeer tls = TlsOver(std::move(peer));
        if (!tls.Handshake() || Registration(tls).find("USER ") == std::string::npos) {
            return;
        }
        tls.SendAll(
            ":irc.tls.local 001 tolma :Welcome\r\n:bob!b@h PRIVMSG #room :whole\r\n"
            ":bob!b@h PRIVMSG #room :half a li");
        tls.CloseNotify();
        // The connection stays until the client closes it or the test is over.
        while (!m_bStop && !tls.WaitForClose(20)) {
        }
    });
    Connect();
    ASSERT_TRUE(ModalDriver::WaitFor(
        [] { return theApp.m_pSocket != nullptr && theApp.m_pSocket->GetStatus() == IDLE; }));
    ModalDriver::WaitFor([] { return false; }, 200);
    EXPECT_TRUE(m_boxes.Records().empty());
    const std::string strPane = m_client.ActivePaneText();
    EXPECT_NE(strPane.find("bob: whole\r\n"), std::string::npos) << strPane;
    EXPECT_EQ(strPane.find("half a li"), std::string::npos) << strPane;
}

// Records of exactly 30 chunks of the client's reads, all on the connection before the client
// reads: each chunk fills its buffer, so one wake-up of the read watch takes its full number of
// chunks and stops in the middle of the last record. The rest waits inside TLS, not on the
// connection, and is delivered all the same.
TEST_F(TlsErrorsTest, WhatTlsHoldsAfterAWakeUpIsDelivered) {
    constexpr int kRecordBytes = 30 * QSOCK_CHUNK_SIZE;
    constexpr int kLineBytes = 104;
    constexpr int kRecords = 5;
    std::atomic<bool> bRegistered{false};
    std::atomic<bool> bPaused{false};
    std::atomic<bool> bSent{false};
    Serve([&](LoopbackPeer peer) {
        TlsServerPeer tls = TlsOver(std::move(peer));
        if (!tls.Handshake() || Registration(tls).find("USER ") == std::string::npos) {
            return;
        }
        bRegistered = true;
        while (!bPaused && !m_bStop) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        int nLine = 0;
        for (int r = 0; r < kRecords; ++r) {
            std::string strRecord;
            while (strRecord.size() < static_cast<size_t>(kRecordBytes)) {
                std::string strLine = ":b!b@h PRIVMSG tolma :line " + std::to_string(nLine++) + " ";
                strLine.append(kLineBytes - 2 - strLine.size(), 'x');
                strRecord += strLine + "\r\n";
            }
            tls.SendAll(strRecord);  // one write, one record
        }
        bSent = true;
        while (!m_bStop) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    Connect();
    ASSERT_TRUE(ModalDriver::WaitFor([&] { return bRegistered.load(); }));
    // The client reads nothing while the records go out.
    bPaused = true;
    while (!bSent) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const int nLast = kRecords * kRecordBytes / kLineBytes - 1;
    EXPECT_TRUE(m_client.WaitForActivePane("* b *: line " + std::to_string(nLast) + " x", 3000))
        << m_client.ActivePaneText().size();
}

// The server sends PINGs without reading: once TLS cannot take the answer whole, it waits,
// and further PINGs add none.
TEST_F(TlsErrorsTest, AServerThatStopsReadingWhilePingsArrive) {
    constexpr int kPings = 200000;
    LoopbackListener listener(ListenPort::DialogField, kSmallReceiveBuffer);
    m_server = std::thread([&] {
        LoopbackPeer peer = listener.Accept(10000);
        TlsServerPeer tls = TlsOver(std::move(peer));
        if (!tls.Handshake() || Registration(tls).find("USER ") == std::string::npos) {
            return;
        }
        std::string strBatch = ":irc.tls.local 001 tolma :Welcome\r\n";
        for (int i = 0; i < kPings; ++i) {
            strBatch += "PING :tls.example-" + std::to_string(i) + "\r\n";
            if (strBatch.size() >= 64 * 1024 || i + 1 == kPings) {
                if (i + 1 == kPings) {
                    strBatch += ":bob!b@h PRIVMSG tolma :done\r\n";
                }
                if (!tls.SendAll(strBatch, 120000)) {
                    return;
                }
                strBatch.clear();
            }
        }
        while (!m_bStop) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    m_client.ConnectToServer("ircs://localhost:" + std::to_string(listener.Port()), 6667, "tolma",
                             "#room");
    ASSERT_TRUE(m_client.WaitForActivePane("* bob *: done\r\n", 120000));
    const QSocket* pSocket = theApp.m_pSocket;
    EXPECT_EQ(pSocket->GetStatus(), CONNECTED);
    EXPECT_LE(pSocket->m_lstSend.GetCount(), 1);
    EXPECT_LE(pSocket->GetQueuedCount() - pSocket->GetSentCount(), 1u);
    EXPECT_LT(pSocket->GetQueuedCount(), static_cast<unsigned long long>(kPings));
    EXPECT_TRUE(m_boxes.Records().empty());
}

}  // namespace
