// The main frame as the socket's notify window: registration, the PING reply, the handling of
// every kind of notification, and the notify window cleared when the frame goes. Real sockets
// on loopback, the real main frame.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "app/tolmaven.h"
#include "frame/mainfrm.h"
#include "net/socket.h"
#include "res/resource.h"
#include "tests/support/ClientUnderTest.h"
#include "tests/support/LoopbackPeer.h"
#include "tests/support/ModalDriver.h"

namespace {

std::string HostName() {
    char name[128] = {};
    if (gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') {
        return "localhost";
    }
    return name;
}

class MainFrameSocketTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_client.Start());
        m_pFrame = m_client.Frame();
    }

    // A session socket reporting to the main frame, connected to the listener; the frame has
    // registered by the time this returns.
    void ConnectSession(const char* pszNick, const char* pszChannel) {
        theApp.m_strNickname = pszNick;
        theApp.m_strChannel = pszChannel;
        theApp.m_pSocket = new QSocket(TRUE);
        theApp.m_pSocket->SetNotify(m_pFrame, WM_SOCKET_NOTIFY);
        ASSERT_TRUE(theApp.m_pSocket->Connect("127.0.0.1", m_listener.Port()));
        m_peer = m_listener.Accept();
        ASSERT_TRUE(m_peer.IsOpen());
        ASSERT_TRUE(
            ModalDriver::WaitFor([] { return theApp.m_pSocket->GetStatus() == CONNECTED; }));
    }

    // Reads from the peer until the text ends with what is expected or the time runs out.
    std::string ReadUntil(const std::string& strEnd, int nTimeoutMs = 5000) {
        ModalDriver::WaitFor(
            [&] {
                m_strReceived += m_peer.ReadAvailable();
                return m_strReceived.size() >= strEnd.size() &&
                       m_strReceived.compare(m_strReceived.size() - strEnd.size(), strEnd.size(),
                                             strEnd) == 0;
            },
            nTimeoutMs);
        std::string strText;
        strText.swap(m_strReceived);
        return strText;
    }

    std::string ReadFor(int nMs) {
        ModalDriver::WaitFor(
            [&] {
                m_strReceived += m_peer.ReadAvailable();
                return false;
            },
            nMs);
        std::string strText;
        strText.swap(m_strReceived);
        return strText;
    }

    void Notify(WPARAM wParam, const std::string& strBytes) {
        std::string strBuffer = strBytes;
        m_pFrame->SendMessage(WM_SOCKET_NOTIFY, wParam, reinterpret_cast<LPARAM>(strBuffer.data()));
    }
    void Deliver(const std::string& strChunk) { Notify(strChunk.size(), strChunk); }

    ModalDriver::AutoAnswer m_boxes;
    ClientUnderTest m_client;
    CMainFrame* m_pFrame = nullptr;
    LoopbackListener m_listener;
    LoopbackPeer m_peer;
    std::string m_strReceived;
};

TEST_F(MainFrameSocketTest, RegistersWithNickUserAndJoinOnceConnected) {
    ConnectSession("tolma", "#room");
    EXPECT_EQ(ReadUntil("JOIN #room\r\n"),
              "NICK tolma\r\nUSER pcuser " + HostName() + " ignore :Vabex User\r\nJOIN #room\r\n");
    EXPECT_TRUE(theApp.m_strChannel.IsEmpty());
    EXPECT_EQ(theApp.m_strNickname.str(), "tolma");
    EXPECT_TRUE(m_boxes.Records().empty());
}

TEST_F(MainFrameSocketTest, RegistrationWithoutPendingChannelSendsABareJoin) {
    ConnectSession("tolma", "");
    EXPECT_EQ(ReadUntil("JOIN \r\n").substr(0, 11), "NICK tolma\r");
}

TEST_F(MainFrameSocketTest, EveryConnectedReportRegistersAgain) {
    ConnectSession("tolma", "#room");
    ReadUntil("JOIN #room\r\n");
    Notify(static_cast<WPARAM>(QSOCK_STATUS_CHANGED), "");
    EXPECT_EQ(ReadUntil("JOIN \r\n").substr(0, 12), "NICK tolma\r\n");
}

TEST_F(MainFrameSocketTest, PingIsAnsweredAndOtherNotificationsSendNothing) {
    ConnectSession("tolma", "#room");
    ReadUntil("JOIN #room\r\n");
    struct Case {
        WPARAM wParam;
        std::string strBytes;
        std::string strReply;
    };
    const Case cases[] = {
        {0, "PING :ignored\r\n", ""},  // zero bytes: the peer closed its side
        {static_cast<WPARAM>(QSOCK_ACCEPTED), "PING\r\n", ""},
        {static_cast<WPARAM>(-7), "PING\r\n", ""},
        {0, "", ""},
    };
    for (const Case& c : cases) {
        Notify(c.wParam, c.strBytes);
    }
    EXPECT_EQ(ReadFor(200), "");
    Deliver(":irc.example.net PING :x\r\n");
    EXPECT_EQ(ReadFor(200), "");
    Deliver("PING :irc.example.net\r\nping\n");
    EXPECT_EQ(ReadUntil("PONG localhost\r\nPONG localhost\r\n"),
              "PONG localhost\r\nPONG localhost\r\n");
    EXPECT_TRUE(m_pFrame->m_listLines.IsEmpty());
}

TEST_F(MainFrameSocketTest, PingCutAcrossChunksIsAnsweredOnceComplete) {
    ConnectSession("tolma", "#room");
    ReadUntil("JOIN #room\r\n");
    Deliver("PI");
    Deliver("NG :a");
    EXPECT_EQ(m_pFrame->m_strPartialLine.str(), "PING :a");
    EXPECT_EQ(ReadFor(100), "");
    Deliver("\r\nPING :b\r\nPIN");
    EXPECT_EQ(ReadUntil("PONG localhost\r\nPONG localhost\r\n"),
              "PONG localhost\r\nPONG localhost\r\n");
    EXPECT_EQ(m_pFrame->m_strPartialLine.str(), "PIN");
}

TEST_F(MainFrameSocketTest, ServerClosingSendsNothingAndShowsNothing) {
    ConnectSession("tolma", "#room");
    ReadUntil("JOIN #room\r\n");
    m_peer.Close();
    EXPECT_TRUE(ModalDriver::WaitFor([] { return theApp.m_pSocket->GetStatus() == IDLE; }));
    EXPECT_TRUE(m_boxes.Records().empty());
    EXPECT_EQ(theApp.m_strNickname.str(), "tolma");
}

TEST_F(MainFrameSocketTest, FrameThatGoesWithdrawsAsNotifyWindow) {
    ConnectSession("tolma", "#room");
    ReadUntil("JOIN #room\r\n");
    EXPECT_EQ(theApp.m_pSocket->m_pNotifyWnd, m_pFrame);
    theApp.m_pMainWnd->DestroyWindow();
    theApp.m_pMainWnd = nullptr;
    EXPECT_EQ(theApp.m_pSocket->m_pNotifyWnd, nullptr);
    // Data arriving now reaches no frame.
    m_peer.SendAll("PING :late\r\n");
    ModalDriver::WaitFor([] { return false; }, 100);
    EXPECT_TRUE(m_peer.ReadAvailable().empty());
    delete theApp.m_pSocket;
    theApp.m_pSocket = nullptr;
}

}  // namespace
