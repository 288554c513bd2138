// QSocket sending to a real loopback peer: the send queue across partial sends and waits, lines
// handed over before the connection is established, and failures of a connection that has gone.
#include <csignal>

#include "tests/net/SocketTestSupport.h"

namespace {

// Puts SIGPIPE back to its default action (which ends the process) for one test, so that
// only the socket's own guard keeps the process alive; restores the previous action after,
// even when an assertion ends the test early.
class DefaultSigpipe {
public:
    DefaultSigpipe() {
        struct sigaction byDefault {};
        byDefault.sa_handler = SIG_DFL;
        ::sigaction(SIGPIPE, &byDefault, &m_previous);
    }
    ~DefaultSigpipe() { ::sigaction(SIGPIPE, &m_previous, nullptr); }
    DefaultSigpipe(const DefaultSigpipe&) = delete;
    DefaultSigpipe& operator=(const DefaultSigpipe&) = delete;

private:
    struct sigaction m_previous {};
};

constexpr int kSmallBuffer = 4096;

// A line whose every byte tells its position, so that any rest can be told apart.
std::string NumberedLine(int number, size_t length) {
    std::string line = "L" + std::to_string(number) + ":";
    while (line.size() < length - 2) {
        line += static_cast<char>('A' + (line.size() * 31 + static_cast<size_t>(number)) % 26);
    }
    return line + "\r\n";
}

class QSocketSendTest : public SocketTest {
protected:
    // A connection whose send buffer is small, to a peer that reads nothing until asked.
    std::unique_ptr<QSocket> ConnectSmall(LoopbackListener& listener, LoopbackPeer& peer) {
        auto socket = std::make_unique<QSocket>(TRUE);
        const int size = kSmallBuffer;
        EXPECT_TRUE(socket->SetSockOpt(SO_SNDBUF, &size, sizeof(size)));
        EXPECT_TRUE(socket->SetNotify(&recorder, kTestNotifyMsg));
        EXPECT_TRUE(socket->Connect("127.0.0.1", listener.Port()));
        EXPECT_TRUE(ModalDriver::WaitFor([&] { return socket->GetStatus() == CONNECTED; }));
        peer = listener.Accept();
        EXPECT_TRUE(peer.IsOpen());
        Settle(20);  // the writable event after connecting
        return socket;
    }
};

TEST_F(QSocketSendTest, ALineGoesOutAtOnceWhenNothingWaits) {
    LoopbackListener listener;
    LoopbackPeer peer;
    std::unique_ptr<QSocket> socket = Connect(listener, peer);
    socket->SendString("NICK tolmaven\r\n");
    EXPECT_TRUE(socket->m_lstSend.IsEmpty());  // handed to the network layer in the call
    EXPECT_EQ(peer.ReadUntil("\r\n"), "NICK tolmaven\r\n");
}

TEST_F(QSocketSendTest, AnEmptyStringChangesNothing) {
    LoopbackListener listener;
    LoopbackPeer peer;
    std::unique_ptr<QSocket> socket = Connect(listener, peer);
    socket->SendString("");
    EXPECT_TRUE(socket->m_lstSend.IsEmpty());
    socket->SendString("X\r\n");
    EXPECT_EQ(peer.ReadUntil("\r\n"), "X\r\n");
    EXPECT_EQ(socket->GetStatus(), CONNECTED);

    QSocket unconnected(TRUE);
    unconnected.SendString("");
    EXPECT_TRUE(unconnected.m_lstSend.IsEmpty());
    EXPECT_EQ(unconnected.GetStatus(), IDLE);
    EXPECT_TRUE(boxes.Records().empty());
}

TEST_F(QSocketSendTest, PartialSendsUnderAPeerThatStopsReadingKeepTheOrder) {
    LoopbackListener listener(kSmallBuffer);
    LoopbackPeer peer;
    std::unique_ptr<QSocket> socket = ConnectSmall(listener, peer);
    std::string expected;
    int number = 0;
    // Lines until the connection takes no more: the queue then holds the rest.
    while (socket->m_lstSend.IsEmpty() && number < 10000) {
        const std::string line = NumberedLine(number++, 1500);
        expected += line;
        socket->SendString(CString(std::string_view(line)));
    }
    ASSERT_FALSE(socket->m_lstSend.IsEmpty());
    ASSERT_EQ(socket->m_lstSend.GetCount(), 1);
    const std::string last = NumberedLine(number - 1, 1500);
    const std::string head(socket->m_lstSend.GetHead());
    ASSERT_LE(head.size(), last.size());
    EXPECT_EQ(head, last.substr(last.size() - head.size()));  // exactly the unsent rest

    // Three more while the send would block: all three wait behind, in order.
    for (int i = 0; i < 3; ++i) {
        const std::string line = NumberedLine(number++, 1500);
        expected += line;
        socket->SendString(CString(std::string_view(line)));
    }
    ASSERT_EQ(socket->m_lstSend.GetCount(), 4);
    EXPECT_EQ(std::string(socket->m_lstSend.GetAt(1)), NumberedLine(number - 3, 1500));
    EXPECT_EQ(std::string(socket->m_lstSend.GetAt(3)), NumberedLine(number - 1, 1500));
    Settle();
    EXPECT_EQ(socket->m_lstSend.GetCount(), 4);  // no progress while the peer does not read

    // The peer reads again: the writable event works the queue off, byte for byte.
    const std::string got = peer.ReadUntil(NumberedLine(number - 1, 1500));
    EXPECT_EQ(got.size(), expected.size());
    EXPECT_TRUE(got == expected);
    EXPECT_TRUE(socket->m_lstSend.IsEmpty());
    EXPECT_EQ(socket->GetStatus(), CONNECTED);
    EXPECT_TRUE(boxes.Records().empty());
}

// Linux takes a short write whole or not at all (a 100-byte string after a filler is either
// taken or refused, never cut: measured here), so a partial send is made with a string longer
// than the connection takes; SendPending's partial step is the same for any length.
TEST_F(QSocketSendTest, APartlyTakenStringLeavesExactlyItsRestAtTheHead) {
    LoopbackListener listener(kSmallBuffer);
    LoopbackPeer peer;
    std::unique_ptr<QSocket> socket = ConnectSmall(listener, peer);
    std::string text;
    for (int i = 0; text.size() < 100000; ++i) {
        text += std::to_string(i) + ",";  // no two positions carry the same neighbourhood
    }
    socket->SendString(CString(std::string_view(text)));
    ASSERT_EQ(socket->m_lstSend.GetCount(), 1);
    const std::string rest(socket->m_lstSend.GetHead());
    ASSERT_GT(rest.size(), 0u);
    ASSERT_LT(rest.size(), text.size());                      // taken in part
    EXPECT_EQ(rest, text.substr(text.size() - rest.size()));  // only the bytes after those sent
    socket->SendString("NEXT\r\n");
    ASSERT_EQ(socket->m_lstSend.GetCount(), 2);

    const std::string expected = text + "NEXT\r\n";
    const std::string got = peer.ReadUntil("NEXT\r\n");
    EXPECT_TRUE(got == expected);  // nothing lost, nothing sent twice
    EXPECT_TRUE(socket->m_lstSend.IsEmpty());
    EXPECT_TRUE(boxes.Records().empty());
}

TEST_F(QSocketSendTest, LinesHandedOverBeforeTheConnectionGoOutOnceConnected) {
    LoopbackListener listener;
    std::vector<int> queuedAtConnected;
    QSocket socket(TRUE);
    ASSERT_TRUE(socket.SetNotify(&recorder, kTestNotifyMsg));
    recorder.onNotify = [&](const Notification& n) {
        if (n.code == QSOCK_STATUS_CHANGED && socket.GetStatus() == CONNECTED) {
            queuedAtConnected.push_back(socket.m_lstSend.GetCount());
            socket.SendString("JOIN #c\r\n");  // as registration does
        }
    };
    socket.SendString("PASS x\r\n");  // IDLE, just created
    EXPECT_EQ(socket.GetStatus(), IDLE);
    ASSERT_TRUE(socket.Connect("127.0.0.1", listener.Port()));
    socket.SendString("NICK a\r\n");
    if (socket.GetStatus() == CONNECTING) {
        EXPECT_EQ(socket.m_lstSend.GetCount(), 2);
    }
    ASSERT_TRUE(ModalDriver::WaitFor([&] { return socket.GetStatus() == CONNECTED; }));
    LoopbackPeer peer = listener.Accept();
    ASSERT_TRUE(peer.IsOpen());
    EXPECT_EQ(peer.ReadUntil("JOIN #c\r\n"), "PASS x\r\nNICK a\r\nJOIN #c\r\n");
    EXPECT_EQ(queuedAtConnected, std::vector<int>{2});
    EXPECT_TRUE(socket.m_lstSend.IsEmpty());
    EXPECT_EQ(socket.GetStatus(), CONNECTED);
    EXPECT_EQ(recorder.Count(QSOCK_STATUS_CHANGED), 1);
    EXPECT_TRUE(boxes.Records().empty());
}

TEST_F(QSocketSendTest, SendingToAPeerThatHasGoneIsReportedAndDoesNotKillTheProcess) {
    // The default action of SIGPIPE ends the process: only MSG_NOSIGNAL keeps it alive here.
    const DefaultSigpipe sigpipe;

    LoopbackListener listener;
    LoopbackPeer peer;
    std::unique_ptr<QSocket> socket = Connect(listener, peer);
    peer.Close(true);  // a reset: the connection is gone
    // The receive side sees the reset first (reported like any failure).
    ASSERT_TRUE(ModalDriver::WaitFor([&] { return socket->GetStatus() != CONNECTED; }));
    Settle();
    const size_t boxesBefore = boxes.Records().size();
    socket->SendString("PRIVMSG #x :anyone?\r\n");
    EXPECT_EQ(socket->GetStatus(), BROKEN);
    ASSERT_EQ(boxes.Records().size(), boxesBefore + 1);
    const QString text = boxes.Records().back().text;
    EXPECT_TRUE(text.startsWith("Error: 10054 -- net/socket.cpp ")) << text.toStdString();
    EXPECT_EQ(socket->m_lstSend.GetCount(), 1);  // the queue keeps its strings
    EXPECT_EQ(recorder.calls.back().code, QSOCK_STATUS_CHANGED);
}

TEST_F(QSocketSendTest, LinesOnAClosedConnectionStillGoToTheNetworkLayer) {
    const DefaultSigpipe sigpipe;

    LoopbackListener listener;
    LoopbackPeer peer;
    std::unique_ptr<QSocket> socket = Connect(listener, peer);
    peer.Close();
    ASSERT_TRUE(ModalDriver::WaitFor([&] { return socket->GetStatus() == IDLE; }));
    // Not held back as before a connection: the network layer takes or refuses it.
    for (int i = 0; i < 50 && socket->GetStatus() != BROKEN; ++i) {
        socket->SendString("QUIT\r\n");
        Settle(10);
    }
    EXPECT_EQ(socket->GetStatus(), BROKEN);
    ASSERT_FALSE(boxes.Records().empty());
    EXPECT_TRUE(boxes.Records().back().text.startsWith("Error: 10054 -- net/socket.cpp "));
}

}  // namespace
