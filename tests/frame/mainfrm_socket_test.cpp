// The main frame as the socket's notify window: registration and the join at the welcome, the
// PING reply and its backlog, the handling of every kind of notification, a new connection that
// starts with no leftovers, and the notify window cleared when the frame goes. Real sockets
// on loopback, the real main frame.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "app/tolmaven.h"
#include "frame/mainfrm.h"
#include "net/socket.h"
#include "res/resource.h"
#include "tests/harness/ClientSession.h"
#include "tests/harness/LoopbackListener.h"
#include "tests/harness/ModalDriver.h"
#include "tests/support/ClientUnderTest.h"
#include "tests/support/PaceInterval.h"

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

    // Reads from the peer until the text holds what is expected or the time runs out; returns
    // all that came.
    std::string ReadUntil(const std::string& strEnd, int nTimeoutMs = 10000) {
        const std::string strText = m_peer.ReadUntil(strEnd, nTimeoutMs);
        return strText + m_peer.ReadAvailable();
    }

    void Notify(WPARAM wParam, const std::string& strBytes) {
        std::string strBuffer = strBytes;
        m_pFrame->SendMessage(WM_SOCKET_NOTIFY, wParam, reinterpret_cast<LPARAM>(strBuffer.data()));
    }
    void Deliver(const std::string& strChunk) { ClientSession::Deliver(m_pFrame, strChunk); }
    // The server's welcome, as the socket hands it over.
    void Welcome() { Deliver(":irc.test 001 tolma :Welcome\r\n"); }

    ModalDriver::AutoAnswer m_boxes;
    ClientUnderTest m_client;
    CMainFrame* m_pFrame = nullptr;
    LoopbackListener m_listener;
    LoopbackPeer m_peer;
};

TEST_F(MainFrameSocketTest, RegistersWithNickAndUserThenJoinsAtTheWelcome) {
    ConnectSession("tolma", "#room");
    EXPECT_EQ(ReadUntil("Vabex User\r\n"),
              "NICK tolma\r\nUSER pcuser " + HostName() + " ignore :Vabex User\r\n");
    EXPECT_EQ(m_peer.Barrier(), "");
    EXPECT_TRUE(theApp.m_strChannel.IsEmpty());  // its JOIN waits in the send path
    m_peer.SendAll(":irc.test 001 tolma :Welcome\r\n");
    EXPECT_EQ(ReadUntil("JOIN #room\r\n"), "JOIN #room\r\n");
    EXPECT_EQ(theApp.m_strNickname.str(), "tolma");
    EXPECT_TRUE(m_boxes.Records().empty());
}

TEST_F(MainFrameSocketTest, WelcomeWithoutPendingChannelSendsABareJoin) {
    ConnectSession("tolma", "");
    EXPECT_EQ(ReadUntil("Vabex User\r\n").substr(0, 11), "NICK tolma\r");
    Welcome();
    EXPECT_EQ(ReadUntil("JOIN \r\n"), "JOIN \r\n");
}

// A later welcome on the same connection sends nothing; a new CONNECTED report registers again
// and waits for a new welcome.
TEST_F(MainFrameSocketTest, EveryConnectedReportRegistersAgainAndWaitsForItsWelcome) {
    ConnectSession("tolma", "#room");
    ReadUntil("Vabex User\r\n");
    Welcome();
    ReadUntil("JOIN #room\r\n");
    Welcome();
    EXPECT_EQ(m_peer.Barrier(), "");
    Notify(static_cast<WPARAM>(QSOCK_STATUS_CHANGED), "");
    EXPECT_EQ(ReadUntil("Vabex User\r\n").substr(0, 12), "NICK tolma\r\n");
    theApp.SendLine("JOIN #later");
    EXPECT_EQ(m_peer.Barrier(), "");
    Welcome();
    EXPECT_EQ(ReadUntil("JOIN #later\r\n"), "JOIN \r\nJOIN #later\r\n");
}

TEST_F(MainFrameSocketTest, PingIsAnsweredWithItsTokenAndOtherNotificationsSendNothing) {
    ConnectSession("tolma", "#room");
    ReadUntil("Vabex User\r\n");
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
    EXPECT_EQ(m_peer.Barrier(), "");
    Deliver(":irc.example.net PING :x\r\n");
    EXPECT_EQ(m_peer.Barrier(), "");
    Deliver("PING :irc.example.net\r\nping\nPING 1234\r\n");
    EXPECT_EQ(ReadUntil("PONG :1234\r\n"),
              "PONG :irc.example.net\r\nPONG localhost\r\nPONG :1234\r\n");
    EXPECT_TRUE(m_pFrame->m_listLines.IsEmpty());
}

TEST_F(MainFrameSocketTest, PingCutAcrossChunksIsAnsweredOnceComplete) {
    ConnectSession("tolma", "#room");
    ReadUntil("Vabex User\r\n");
    const unsigned long long nQueued = theApp.m_pSocket->GetQueuedCount();
    Deliver("PI");
    Deliver("NG :a");
    EXPECT_EQ(m_pFrame->m_strPartialLine.str(), "PING :a");
    // A chunk is interpreted while it is handed over: nothing went to the socket. (No PING of
    // a barrier can pass here; it would complete the half line.)
    EXPECT_EQ(theApp.m_pSocket->GetQueuedCount(), nQueued);
    Deliver("\r\nPING :b\r\nPIN");
    EXPECT_EQ(ReadUntil("PONG :a\r\nPONG :b\r\n"), "PONG :a\r\nPONG :b\r\n");
    EXPECT_EQ(m_pFrame->m_strPartialLine.str(), "PIN");
}

// A CR or NUL inside a PING's token never reaches the server as a line end of the client's
// own: the answer carries the token up to it.
TEST_F(MainFrameSocketTest, PingTokenIsAnsweredUpToABreakInsideIt) {
    ConnectSession("tolma", "#room");
    ReadUntil("Vabex User\r\n");
    using namespace std::string_literals;
    m_peer.SendAll("PING :x\ry\r\nPING :a\0b\r\nPING :\rQUIT\r\nPING :end\r\n"s);
    EXPECT_EQ(ReadUntil("PONG :end\r\n"), "PONG :x\r\nPONG :a\r\nPONG :\r\nPONG :end\r\n");
}

// While a PONG waits unsent (the server reads nothing), further PINGs add none; user lines are
// all kept. Once the PONG has gone out, the next PING is answered again.
TEST_F(MainFrameSocketTest, AtMostOnePongWaitsWhileTheServerDoesNotRead) {
    const PaceInterval unpaced(0);  // the user lines must fill the socket's queue at once
    ConnectSession("tolma", "#room");
    ReadUntil("Vabex User\r\n");
    Welcome();
    ReadUntil("JOIN #room\r\n");
    QSocket* pSocket = theApp.m_pSocket;
    const std::string strBlock(1 << 20, 'x');
    for (int i = 0; i < 64 && pSocket->m_lstSend.IsEmpty(); ++i) {
        theApp.SendLine(CString("PRIVMSG #room :" + strBlock));
    }
    ASSERT_FALSE(pSocket->m_lstSend.IsEmpty()) << "the connection never filled";
    std::string strPings;
    for (int i = 0; i < 1000; ++i) {
        strPings += "PING :n" + std::to_string(i) + "\r\n";
    }
    Deliver(strPings.substr(0, strPings.size() / 2));
    theApp.SendLine("PRIVMSG #room :kept");
    Deliver(strPings.substr(strPings.size() / 2));
    int nPongs = 0;
    int nKept = 0;
    for (int i = 0; i < pSocket->m_lstSend.GetCount(); ++i) {
        const CString& strLine = pSocket->m_lstSend.GetAt(i);
        nPongs += strLine.Left(5) == "PONG " ? 1 : 0;
        nKept += strLine == "PRIVMSG #room :kept\r\n" ? 1 : 0;
    }
    EXPECT_EQ(nPongs, 1);
    EXPECT_EQ(nKept, 1);

    const std::string strAll = ReadUntil("PRIVMSG #room :kept\r\n", 20000);
    EXPECT_NE(strAll.find("\r\nPONG :n0\r\nPRIVMSG #room :kept\r\n"), std::string::npos);
    EXPECT_EQ(strAll.find("PONG :n1\r\n"), std::string::npos);
    Deliver("PING :again\r\n");
    EXPECT_EQ(ReadUntil("PONG :again\r\n"), "PONG :again\r\n");
}

// The server went away in the middle of a line; the next connection's first line is read on
// its own, whether the old one was closed or reset.
TEST_F(MainFrameSocketTest, HalfLineOfAnEarlierConnectionNeverJoinsTheNextOne) {
    for (const bool bReset : {false, true}) {
        SCOPED_TRACE(bReset ? "reset" : "close");
        ConnectSession("tolma", "");
        ReadUntil("Vabex User\r\n");
        m_peer.SendAll(":bob!u@h PRIVMSG #x :half");
        ASSERT_TRUE(ModalDriver::WaitFor([&] { return !m_pFrame->m_strPartialLine.IsEmpty(); }));
        m_peer.Close(bReset);
        ASSERT_TRUE(
            ModalDriver::WaitFor([] { return theApp.m_pSocket->GetStatus() != CONNECTED; }));
        delete theApp.m_pSocket;
        theApp.m_pSocket = nullptr;

        ConnectSession("tolma", "");
        EXPECT_TRUE(m_pFrame->m_strPartialLine.IsEmpty());
        ReadUntil("Vabex User\r\n");
        m_peer.SendAll("PING :after-reconnect\r\n");
        EXPECT_EQ(ReadUntil("PONG :after-reconnect\r\n"), "PONG :after-reconnect\r\n");
        delete theApp.m_pSocket;
        theApp.m_pSocket = nullptr;
    }
}

TEST_F(MainFrameSocketTest, ServerClosingSendsNothingAndShowsNothing) {
    ConnectSession("tolma", "#room");
    ReadUntil("Vabex User\r\n");
    m_peer.Close();
    EXPECT_TRUE(ModalDriver::WaitFor([] { return theApp.m_pSocket->GetStatus() == IDLE; }));
    EXPECT_TRUE(m_boxes.Records().empty());
    EXPECT_EQ(theApp.m_strNickname.str(), "tolma");
}

TEST_F(MainFrameSocketTest, FrameThatGoesWithdrawsAsNotifyWindow) {
    ConnectSession("tolma", "#room");
    ReadUntil("Vabex User\r\n");
    EXPECT_EQ(theApp.m_pSocket->m_pNotifyWnd, m_pFrame);
    theApp.m_pMainWnd->DestroyWindow();
    theApp.m_pMainWnd = nullptr;
    EXPECT_EQ(theApp.m_pSocket->m_pNotifyWnd, nullptr);
    // Data arriving now reaches no frame.
    m_peer.SendAll("PING :late\r\n");
    // The socket keeps the line it got for no one; an answer would have been sent by then.
    ASSERT_TRUE(ModalDriver::WaitFor([] { return !theApp.m_pSocket->m_lstReceived.IsEmpty(); }));
    EXPECT_EQ(std::string(theApp.m_pSocket->m_lstReceived.GetHead()), "PING :late\r\n");
    EXPECT_TRUE(m_peer.ReadAvailable().empty());
    delete theApp.m_pSocket;
    theApp.m_pSocket = nullptr;
}

}  // namespace
