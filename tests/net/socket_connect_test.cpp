// QSocket connection steps against real loopback peers: connect, refusal, unresolvable host,
// the peer's close, consistency checks, creation failure and deletion.
#include <QApplication>
#include <QTimer>
#include <csignal>
#include <functional>
#include <vector>

#include "framework/ui/AfxMessageBox.h"
#include "tests/net/SocketTestSupport.h"
#include "tests/support/DescriptorExhauster.h"

namespace {

// Gives the tests the framework's event handlers, to deliver an event in a wrong status.
class ProbeSocket : public QSocket {
public:
    using QSocket::OnAccept;
    using QSocket::OnConnect;
    using QSocket::QSocket;
};

using QSocketConnectTest = SocketTest;

// A TRUE from Connect says only that the attempt has begun. The result comes later through the
// message loop, so the test waits for the status instead of reading it straight after the call.
// One notification is expected for the whole way from IDLE to CONNECTED: entering CONNECTING is
// not reported.
TEST_F(QSocketConnectTest, ConnectCompletesAndReportsConnected) {
    LoopbackListener listener;
    std::vector<int> statusSeen;  // declared first: the socket's deletion may still notify
    QSocket socket(TRUE);
    ASSERT_EQ(socket.GetStatus(), IDLE);
    ASSERT_TRUE(socket.SetNotify(&recorder, kTestNotifyMsg));
    // The status is sampled inside the notification, which shows that the new status is already
    // set when the window hears of it.
    recorder.onNotify = [&](const Notification& n) {
        if (n.code == QSOCK_STATUS_CHANGED) {
            statusSeen.push_back(socket.GetStatus());
        }
    };
    ASSERT_TRUE(socket.Connect("127.0.0.1", listener.Port()));
    // A notification recorded by now would mean that the attempt had already ended, so CONNECTING
    // is checked only when there is none.
    if (recorder.calls.empty()) {
        EXPECT_EQ(socket.GetStatus(), CONNECTING);  // under way; the outcome follows
    }
    ASSERT_TRUE(ModalDriver::WaitFor([&] { return socket.GetStatus() == CONNECTED; }));
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(recorder.calls[0].code, QSOCK_STATUS_CHANGED);
    EXPECT_EQ(recorder.calls[0].lParam, 0);
    EXPECT_EQ(statusSeen, std::vector<int>{CONNECTED});
    // The system completes a connection in the listener's backlog, so the socket can be CONNECTED
    // before the peer side calls Accept.
    LoopbackPeer peer = listener.Accept();
    EXPECT_TRUE(peer.IsOpen());
    // A second notification could still be on its way; the count is taken again once the loop has
    // run.
    Settle();
    EXPECT_EQ(recorder.calls.size(), 1u);
    EXPECT_TRUE(boxes.Records().empty());
}

// What an earlier connection left in the socket's own line queue (a line and the start of the
// next) is dropped when a connection is established: the new connection's first line is read
// alone.
TEST_F(QSocketConnectTest, EstablishedConnectionDropsLinePiecesLeftFromBefore) {
    LoopbackListener listener;
    QSocket socket(TRUE);
    ASSERT_TRUE(socket.SetNotify(nullptr, 0));
    // Planted after SetNotify, because a SetNotify call can itself empty both members, and the
    // test would then prove nothing about Connect.
    socket.m_lstReceived.AddTail("old line\n");
    socket.m_strPartial = "half";
    ASSERT_TRUE(socket.Connect("127.0.0.1", listener.Port()));
    ASSERT_TRUE(ModalDriver::WaitFor([&] { return socket.GetStatus() == CONNECTED; }));
    LoopbackPeer peer = listener.Accept();
    ASSERT_TRUE(peer.SendAll("PING :first\r\n"));
    // Leftovers would show here in one of two ways: a kept queue would return "old line\n" first,
    // and a kept partial text would give "halfPING :first\r\n".
    EXPECT_EQ(socket.ReadLine().str(), "PING :first\r\n");
    EXPECT_TRUE(socket.m_strPartial.IsEmpty());
}

TEST_F(QSocketConnectTest, ConnectResolvesAHostName) {
    LoopbackListener listener;
    QSocket socket(TRUE);
    ASSERT_TRUE(socket.SetNotify(&recorder, kTestNotifyMsg));
    // A name instead of a dotted address makes Connect resolve it first. The accepted peer below
    // proves that the name led to this listener.
    ASSERT_TRUE(socket.Connect("localhost", listener.Port()));
    ASSERT_TRUE(ModalDriver::WaitFor([&] { return socket.GetStatus() == CONNECTED; }));
    EXPECT_TRUE(listener.Accept().IsOpen());
}

// A refusal is reported in a fixed order: the error box is shown and answered, and only then is
// the window notified, with the status already BROKEN. Checks made after the wait could not tell
// this order, so the handler takes its samples at the moment of the notification.
TEST_F(QSocketConnectTest, RefusedConnectShowsTheCodeThenBreaksThenNotifies) {
    const unsigned port = UnusedLoopbackPort();
    bool boxClosedBeforeNotification = false;
    int statusAtNotification = -1;
    QSocket socket(TRUE);
    ASSERT_TRUE(socket.SetNotify(&recorder, kTestNotifyMsg));
    // The fixture's guard answers the box (OK) and records it.
    recorder.onNotify = [&](const Notification&) {
        boxClosedBeforeNotification =
            boxes.Records().size() == 1 && QApplication::activeModalWidget() == nullptr;
        statusAtNotification = socket.GetStatus();
    };
    // Still TRUE although nobody listens on the port: the refusal arrives as a later event, not as
    // the return value.
    ASSERT_TRUE(socket.Connect("127.0.0.1", port));
    ASSERT_TRUE(ModalDriver::WaitFor([&] { return !recorder.calls.empty(); }));

    ASSERT_EQ(boxes.Records().size(), 1u);
    const MessageBoxRecord& box = boxes.Records()[0];
    EXPECT_EQ(box.caption, QString("Tolmaven"));
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    const std::string text = box.text.toStdString();
    // The report is made with __LINE__, so what follows the path shifts with edits to the source.
    // Only the start is compared; rfind with position 0 is a prefix test.
    EXPECT_TRUE(text.rfind("Error: 10061 -- net/socket.cpp ", 0) == 0) << text;
    // Ties the reported position to the source: the line it names must hold the reporting call
    // itself, so a report made from another place fails here.
    EXPECT_NE(SourceLineOfReport(text).find("ReportErrorCode(nErrorCode, __FILE__, __LINE__)"),
              std::string::npos)
        << text;
    EXPECT_EQ(std::string(socket.m_strError), text);

    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(recorder.calls[0].code, QSOCK_STATUS_CHANGED);
    EXPECT_TRUE(boxClosedBeforeNotification);
    EXPECT_EQ(statusAtNotification, BROKEN);
    EXPECT_EQ(socket.GetStatus(), BROKEN);
    EXPECT_NE(socket.m_hSocket, INVALID_SOCKET);  // the handle stays open
    Settle();
    EXPECT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(boxes.Records().size(), 1u);
}

// A failed lookup is told by the return value and the last error alone. There is no status change,
// notification, box or stored text, so a caller that ignores the FALSE would wait for an event
// that does not come.
TEST_F(QSocketConnectTest, UnresolvableHostFailsAtOnceAndShowsNothing) {
    QSocket socket(TRUE);
    ASSERT_TRUE(socket.SetNotify(&recorder, kTestNotifyMsg));
    // A name that the resolver rejects without asking a name server.
    EXPECT_FALSE(socket.Connect("no such host!", 6667));
    EXPECT_EQ(CAsyncSocket::GetLastError(), WSAEINVAL);
    EXPECT_EQ(socket.GetStatus(), IDLE);  // ConnectHelper was not called
    Settle();
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_TRUE(boxes.Records().empty());
    EXPECT_TRUE(socket.m_strError.IsEmpty());
}

// An orderly close reaches the window as two messages: first a chunk of length 0, still with its
// NUL behind it, then QSOCK_STATUS_CHANGED with the status already IDLE. A receiver must therefore
// accept code 0 as a valid, empty chunk.
TEST_F(QSocketConnectTest, PeerCloseGivesAnEmptyChunkThenIdleWithoutABox) {
    LoopbackListener listener;
    LoopbackPeer peer;
    std::vector<int> statusSeen;
    std::unique_ptr<QSocket> socket = Connect(listener, peer);
    // Drops what setting up the connection recorded, so that calls[0] is the first message of the
    // close.
    recorder.calls.clear();
    recorder.onNotify = [&](const Notification& n) {
        if (n.code == QSOCK_STATUS_CHANGED) {
            statusSeen.push_back(socket->GetStatus());
        }
    };
    peer.Close();
    ASSERT_TRUE(ModalDriver::WaitFor([&] { return socket->GetStatus() == IDLE; }));
    ASSERT_EQ(recorder.calls.size(), 2u);
    EXPECT_EQ(recorder.calls[0].code, 0);
    EXPECT_EQ(recorder.calls[0].bytes, "");
    EXPECT_TRUE(recorder.calls[0].nulBehind);
    EXPECT_EQ(recorder.calls[1].code, QSOCK_STATUS_CHANGED);
    EXPECT_EQ(statusSeen, std::vector<int>{IDLE});
    Settle();
    EXPECT_EQ(recorder.calls.size(), 2u);  // the close is reported once
    EXPECT_TRUE(boxes.Records().empty());
    EXPECT_NE(socket->m_hSocket, INVALID_SOCKET);  // the handle is not closed
}

TEST_F(QSocketConnectTest, DataBeforeThePeersCloseArrivesFirst) {
    LoopbackListener listener;
    LoopbackPeer peer;
    std::unique_ptr<QSocket> socket = Connect(listener, peer);
    recorder.calls.clear();
    ASSERT_TRUE(peer.SendAll("QUIT :bye\r\n"));
    peer.Close();
    ASSERT_TRUE(ModalDriver::WaitFor([&] { return socket->GetStatus() == IDLE; }));
    // Received() joins the chunks, so the check holds however the bytes were divided; only the
    // last call has to be the status change.
    EXPECT_EQ(recorder.Received(), "QUIT :bye\r\n");
    EXPECT_EQ(recorder.calls.back().code, QSOCK_STATUS_CHANGED);
    EXPECT_TRUE(boxes.Records().empty());
}

// OnConnect is called directly, as no connect event would come for a socket that never tried to
// connect. Neither success (0) nor an error code may move an IDLE socket: the event leaves a text
// in m_strError and nothing else.
TEST_F(QSocketConnectTest, ConnectEventOutsideConnectingOnlyStoresAText) {
    ProbeSocket socket(TRUE);
    ASSERT_TRUE(socket.SetNotify(&recorder, kTestNotifyMsg));
    socket.OnConnect(0);
    EXPECT_EQ(std::string(socket.m_strError), "FD_CONNECT received when not in status CONNECTING");
    EXPECT_EQ(socket.GetStatus(), IDLE);
    socket.OnConnect(WSAECONNREFUSED);
    EXPECT_EQ(socket.GetStatus(), IDLE);
    EXPECT_TRUE(recorder.calls.empty());
    Settle();
    EXPECT_TRUE(boxes.Records().empty());
}

// An accept event in the wrong status is milder than an accept that fails while LISTENING: the
// latter shows a box and makes the socket BROKEN, this one leaves the status alone and tells
// nobody.
TEST_F(QSocketConnectTest, AcceptEventOutsideListeningOnlyStoresAText) {
    ProbeSocket socket(TRUE);
    ASSERT_TRUE(socket.SetNotify(&recorder, kTestNotifyMsg));
    socket.OnAccept(0);
    EXPECT_EQ(std::string(socket.m_strError), "FD_RACCEPT when not in status LISTENING");
    EXPECT_EQ(socket.GetStatus(), IDLE);
    EXPECT_TRUE(recorder.calls.empty());
    Settle();
    EXPECT_TRUE(boxes.Records().empty());
}

// With FALSE the constructor makes no handle, and the status is UNOPENED instead of IDLE. That is
// a normal state, so no error text is stored.
TEST_F(QSocketConnectTest, ConstructedClosedIsUnopenedWithoutAHandle) {
    QSocket socket(FALSE);
    EXPECT_EQ(socket.GetStatus(), UNOPENED);
    EXPECT_EQ(socket.m_hSocket, INVALID_SOCKET);
    EXPECT_TRUE(socket.m_strError.IsEmpty());
    EXPECT_EQ(socket.m_pNotifyWnd, nullptr);
    EXPECT_EQ(socket.m_nNotifyMsg, 0u);
}

// A constructor that gets no handle still yields an object, in status BROKEN. It shows two boxes,
// the error code first and the plain sentence second, and the sentence is what remains in
// m_strError.
TEST_F(QSocketConnectTest, FailedCreationShowsTwoBoxesAndSetNotifyReportsTheSelection) {
    // One box first, so that the toolkit has loaded what a box needs (fonts) while it can.
    AfxMessageBox("warm-up", MB_OK, 0);
    ASSERT_EQ(boxes.Records().size(), 1u);
    const size_t before = boxes.Records().size();
    std::unique_ptr<QSocket> socket;
    {
        // Holds the descriptors for this block only, so that creating the handle fails. They are
        // free again before the checks and SetNotify run.
        DescriptorExhauster exhaust;
        socket = std::make_unique<QSocket>(TRUE);
    }
    EXPECT_EQ(socket->GetStatus(), BROKEN);
    EXPECT_EQ(std::string(socket->m_strError), "Unable to open a new socket.");
    ASSERT_EQ(boxes.Records().size(), before + 2);
    const std::string first = boxes.Records()[before].text.toStdString();
    EXPECT_TRUE(first.rfind("Error: 10024 -- net/socket.cpp ", 0) == 0) << first;
    EXPECT_EQ(boxes.Records()[before + 1].text, QString("Unable to open a new socket."));
    EXPECT_EQ(boxes.Records()[before + 1].icon, QMessageBox::Critical);

    // Without a handle the event selection fails with 10038, the code of WSAENOTSOCK. The window
    // has been taken over by then in spite of the FALSE, since the status change below reaches it.
    EXPECT_FALSE(socket->SetNotify(&recorder, kTestNotifyMsg));
    ASSERT_EQ(boxes.Records().size(), before + 3);
    const std::string third = boxes.Records()[before + 2].text.toStdString();
    EXPECT_TRUE(third.rfind("Error: 10038 -- net/socket.cpp ", 0) == 0) << third;
    EXPECT_EQ(socket->GetStatus(), BROKEN);
    ASSERT_EQ(recorder.calls.size(), 1u);  // the failed selection's status change
    EXPECT_EQ(recorder.calls[0].code, QSOCK_STATUS_CHANGED);
}

// Deleting a socket runs waiting messages before delete returns, even if it never had a handle.
// Code that deletes one must be ready for its own handlers to run in the middle of the delete.
TEST_F(QSocketConnectTest, DeletingANeverOpenedSocketDispatchesWaitingMessagesOnly) {
    auto* socket = new QSocket(FALSE);
    bool dispatched = false;
    // A zero timer fires only when events are processed, and nothing but the delete does that
    // before the flag is checked.
    QTimer::singleShot(0, [&] { dispatched = true; });
    delete socket;
    EXPECT_TRUE(dispatched);
    Settle();
    EXPECT_TRUE(boxes.Records().empty());
}

TEST_F(QSocketConnectTest, DeletingAConnectedSocketClosesTheConnection) {
    LoopbackListener listener;
    LoopbackPeer peer;
    std::unique_ptr<QSocket> socket = Connect(listener, peer);
    socket->SendString("QUIT\r\n");
    // Deleted straight after SendString, with no turn of the message loop in between, so the text
    // has to go out before or during the deletion.
    socket.reset();
    std::string got;
    ASSERT_TRUE(ModalDriver::WaitFor([&] {
        // Bytes are collected before the close is looked for, so data that arrive together with
        // the close are not missed.
        got += peer.ReadAvailable();
        return peer.SawClose();
    }));
    EXPECT_EQ(got, "QUIT\r\n");  // bytes already taken still go out
    EXPECT_TRUE(boxes.Records().empty());
}

// Every member that uses the handle refuses, with WSAENOTSOCK, on a socket never opened and on
// one closed again.
TEST(AsyncSocketHandleTest, MembersReportAClosedHandle) {
    // One row of the table below. The members signal failure differently, some by FALSE and some
    // by SOCKET_ERROR; refused turns both into true, so that one loop can check them all.
    struct Call {
        const char* pszName;
        std::function<bool(CAsyncSocket&)> refused;
    };
    char buffer[4] = {};
    const int nValue = 1;
    const std::vector<Call> calls = {
        {"AsyncSelect", [](CAsyncSocket& s) { return !s.AsyncSelect(FD_READ); }},
        {"Accept",
         [](CAsyncSocket& s) {
             CAsyncSocket accepted;
             return !s.Accept(accepted);
         }},
        {"Bind", [](CAsyncSocket& s) { return !s.Bind(0, "127.0.0.1"); }},
        {"Listen", [](CAsyncSocket& s) { return !s.Listen(); }},
        {"GetSockName",
         [](CAsyncSocket& s) {
             CString address;
             UINT port = 0;
             return !s.GetSockName(address, port);
         }},
        {"Send", [&](CAsyncSocket& s) { return s.Send(buffer, 4) == SOCKET_ERROR; }},
        {"Receive", [&](CAsyncSocket& s) { return s.Receive(buffer, 4) == SOCKET_ERROR; }},
        {"UseTls", [](CAsyncSocket& s) { return !s.UseTls("localhost", 1000); }},
        {"SetSockOpt",
         [&](CAsyncSocket& s) { return !s.SetSockOpt(SO_KEEPALIVE, &nValue, sizeof(nValue)); }},
    };
    for (const Call& call : calls) {
        CAsyncSocket never;
        // Cleared before the call, so that a WSAENOTSOCK left by the row before cannot pass for
        // this one's.
        WSASetLastError(0);
        EXPECT_TRUE(call.refused(never)) << call.pszName;
        EXPECT_EQ(CAsyncSocket::GetLastError(), WSAENOTSOCK) << call.pszName;
        CAsyncSocket closed;
        // Opened and closed again: the second way to have no handle, which must be refused just as
        // the first.
        ASSERT_TRUE(closed.Socket());
        closed.Close();
        WSASetLastError(0);
        EXPECT_TRUE(call.refused(closed)) << call.pszName << " after Close";
        EXPECT_EQ(CAsyncSocket::GetLastError(), WSAENOTSOCK) << call.pszName << " after Close";
    }
}

// A call that the handle refuses reports the Windows Sockets code of the POSIX error.
TEST(AsyncSocketHandleTest, MembersReportTheHandlesRefusal) {
    LoopbackListener listener;
    CAsyncSocket taken;
    ASSERT_TRUE(taken.Socket());
    // The listener already holds this port, so the system itself refuses with EADDRINUSE. The
    // socket has a valid handle here, unlike in the test above.
    EXPECT_FALSE(taken.Bind(listener.Port(), "127.0.0.1"));
    EXPECT_EQ(CAsyncSocket::GetLastError(), WSAEADDRINUSE);
    CAsyncSocket notListening;
    CAsyncSocket accepted;
    ASSERT_TRUE(notListening.Socket());
    // Accepting on a socket that never called Listen gives EINVAL, and the target object must stay
    // without a handle.
    EXPECT_FALSE(notListening.Accept(accepted));
    EXPECT_EQ(CAsyncSocket::GetLastError(), WSAEINVAL);
    EXPECT_EQ(accepted.m_hSocket, INVALID_SOCKET);
}

// A connection whose TLS handshake has not ended (the peer never answers) reads and writes
// nothing: both refuse with WSAENOTCONN instead of using the plain handle.
TEST(AsyncSocketHandleTest, ReadsAndWritesWaitForTheHandshake) {
    LoopbackListener listener;
    CAsyncSocket socket;
    ASSERT_TRUE(socket.Socket());
    // TLS is asked for before Connect, so the connection counts as unfinished until the handshake
    // ends, not just until TCP is up.
    ASSERT_TRUE(socket.UseTls("localhost", 5000));
    // The result is not looked at; that the connection came about is proved by the listener's
    // Accept.
    socket.Connect("127.0.0.1", listener.Port());
    LoopbackPeer peer = listener.Accept();
    ASSERT_TRUE(peer.IsOpen());
    char buffer[4] = {};
    // TCP is established at this point and a plain send could succeed. The refusal therefore comes
    // from the pending handshake, and keeps text from leaving unencrypted.
    EXPECT_EQ(socket.Send("PING", 4), SOCKET_ERROR);
    EXPECT_EQ(CAsyncSocket::GetLastError(), WSAENOTCONN);
    EXPECT_EQ(socket.Receive(buffer, 4), SOCKET_ERROR);
    EXPECT_EQ(CAsyncSocket::GetLastError(), WSAENOTCONN);
}

TEST(AfxSocketInitTest, IgnoresBrokenPipeSignals) {
    // A signal's disposition belongs to the whole process, so it is saved here and put back at the
    // end for the tests that follow.
    struct sigaction previous {};
    ::sigaction(SIGPIPE, nullptr, &previous);
    ASSERT_TRUE(AfxSocketInit(nullptr));
    struct sigaction now {};
    ::sigaction(SIGPIPE, nullptr, &now);
    // By default SIGPIPE ends the process when it writes to a connection whose other end is gone.
    // Ignored, the write fails with an error code instead.
    EXPECT_EQ(now.sa_handler, SIG_IGN);
    ::sigaction(SIGPIPE, &previous, nullptr);
}

}  // namespace
