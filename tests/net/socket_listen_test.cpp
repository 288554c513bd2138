// QSocket listening and accepting connections from a real loopback peer, and SetLinger.
#include <QTimer>

#include "tests/net/SocketTestSupport.h"

namespace {

// Makes OnAccept callable, so that a test can deliver an accept event while no connection is
// waiting.
class ProbeSocket : public QSocket {
public:
    using QSocket::OnAccept;
    using QSocket::QSocket;
};

using QSocketListenTest = SocketTest;

// A socket listening on 127.0.0.1; its port in *pPort.
std::unique_ptr<QSocket> ListenOnLoopback(CWnd* notify, UINT* pPort) {
    auto socket = std::make_unique<QSocket>(TRUE);
    // Port 0 lets the system choose a free port, which GetSockName reads back below. The checks
    // are EXPECT, because ASSERT returns without a value and cannot stand in a function that
    // returns one.
    EXPECT_TRUE(socket->Bind(0, "127.0.0.1"));
    if (notify != nullptr) {
        EXPECT_TRUE(socket->SetNotify(notify, kTestNotifyMsg));
    }
    EXPECT_TRUE(socket->Listen(5));
    CString address;
    EXPECT_TRUE(socket->GetSockName(address, *pPort));
    EXPECT_EQ(std::string(address), "127.0.0.1");
    return socket;
}

TEST_F(QSocketListenTest, AnAcceptedConnectionArrivesAsAConnectedSocket) {
    std::unique_ptr<QSocket> accepted;
    NotifyRecorder acceptedRecorder;
    UINT port = 0;
    std::unique_ptr<QSocket> listener = ListenOnLoopback(&recorder, &port);
    EXPECT_EQ(listener->GetStatus(), LISTENING);
    EXPECT_TRUE(recorder.calls.empty());  // Listen reports no status change
    int statusOfNew = -1;
    recorder.onNotify = [&](const Notification& n) {
        if (n.code == QSOCK_ACCEPTED) {
            // The pointer travels in lParam and must be taken during the notification; statusOfNew
            // shows that the new socket is already CONNECTED then.
            accepted.reset(reinterpret_cast<QSocket*>(n.lParam));  // the receiver owns it
            statusOfNew = accepted->GetStatus();
        }
    };
    LoopbackPeer peer = ConnectLoopback(port);
    ASSERT_TRUE(peer.IsOpen());
    ASSERT_TRUE(ModalDriver::WaitFor([&] { return accepted != nullptr; }));
    EXPECT_EQ(statusOfNew, CONNECTED);
    EXPECT_EQ(recorder.Count(QSOCK_ACCEPTED), 1);
    EXPECT_EQ(listener->GetStatus(), LISTENING);

    // It reports nothing until its SetNotify, then data flows both ways.
    ASSERT_TRUE(peer.SendAll("hello\r\n"));
    // The bytes arrive while the new socket has no window. They must not be lost: the SetNotify
    // that follows has to bring them.
    Settle();
    ASSERT_TRUE(accepted->SetNotify(&acceptedRecorder, kTestNotifyMsg));
    ASSERT_TRUE(ModalDriver::WaitFor([&] { return acceptedRecorder.Received() == "hello\r\n"; }));
    accepted->SendString("welcome\r\n");
    EXPECT_EQ(peer.ReadUntil("\r\n"), "welcome\r\n");
    EXPECT_TRUE(boxes.Records().empty());
}

// With no window there is nobody to hand the new socket to. The listener stores a text, closes the
// connection and goes on LISTENING, without a box.
TEST_F(QSocketListenTest, WithoutANotifyWindowAnAcceptedConnectionOnlyStoresAText) {
    UINT port = 0;
    std::unique_ptr<QSocket> listener = ListenOnLoopback(nullptr, &port);
    EXPECT_EQ(listener->GetStatus(), LISTENING);
    LoopbackPeer peer = ConnectLoopback(port);
    ASSERT_TRUE(peer.IsOpen());
    ASSERT_TRUE(ModalDriver::WaitFor([&] { return !listener->m_strError.IsEmpty(); }));
    EXPECT_EQ(std::string(listener->m_strError),
              "Received Async FD_ACCEPT without a target to get new QSocket");
    EXPECT_EQ(listener->GetStatus(), LISTENING);
    // Nobody took the connection: it is closed.
    ASSERT_TRUE(ModalDriver::WaitFor([&] {
        // The end of a connection shows up in a read, so the peer reads before it is asked whether
        // it saw the close.
        peer.ReadAvailable();
        return peer.SawClose();
    }));
    EXPECT_TRUE(boxes.Records().empty());
}

TEST_F(QSocketListenTest, AFailedAcceptGivesNoSocketAndBreaksTheListener) {
    ProbeSocket listener(TRUE);
    ASSERT_TRUE(listener.Bind(0, "127.0.0.1"));
    ASSERT_TRUE(listener.SetNotify(&recorder, kTestNotifyMsg));
    ASSERT_TRUE(listener.Listen(5));
    // An accept event with no connection waiting: the accept waits with a message loop, and
    // is ended while it waits.
    QTimer::singleShot(20, [&] { listener.CancelBlockingCall(); });
    // Does not return until the timer has cancelled the wait, which is why the timer is set first.
    // The cancelled call counts as a failure: code 10004 in a box, status BROKEN, one status
    // change and no QSOCK_ACCEPTED.
    listener.OnAccept(0);
    EXPECT_EQ(listener.GetStatus(), BROKEN);
    ASSERT_EQ(boxes.Records().size(), 1u);
    EXPECT_TRUE(boxes.Records()[0].text.startsWith("Error: 10004 -- net/socket.cpp "));
    EXPECT_EQ(recorder.Count(QSOCK_ACCEPTED), 0);
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(recorder.calls[0].code, QSOCK_STATUS_CHANGED);
}

TEST_F(QSocketListenTest, ListenFailureIsReported) {
    QSocket unopened(FALSE);
    ASSERT_TRUE(unopened.SetNotify(&recorder, kTestNotifyMsg) == FALSE);
    ASSERT_EQ(boxes.Records().size(), 1u);  // the failed selection
    // A second failure on the same socket is reported again with its own box; the first record
    // belongs to SetNotify, so this one is at index 1.
    EXPECT_FALSE(unopened.Listen(5));
    EXPECT_EQ(unopened.GetStatus(), BROKEN);
    ASSERT_EQ(boxes.Records().size(), 2u);
    EXPECT_TRUE(boxes.Records()[1].text.startsWith("Error: 10038 -- net/socket.cpp "));
}

TEST_F(QSocketListenTest, SetLingerSucceedsQuietlyOnAnOpenSocket) {
    QSocket socket(TRUE);
    // SetLinger's result is judged by its side effects: unchanged status and no box mean success,
    // while BROKEN and one box mean failure.
    socket.SetLinger();
    EXPECT_EQ(socket.GetStatus(), IDLE);
    EXPECT_TRUE(boxes.Records().empty());

    QSocket unopened(FALSE);
    unopened.SetLinger();  // no handle: reported
    EXPECT_EQ(unopened.GetStatus(), BROKEN);
    EXPECT_EQ(boxes.Records().size(), 1u);
}

}  // namespace
