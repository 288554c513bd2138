// QSocket receiving from a real loopback peer: chunks to the notify window, the line queue
// without one, and the polled line reader.
#include <poll.h>

#include <QTimer>

#include "tests/net/SocketTestSupport.h"

namespace {

using QSocketReceiveTest = SocketTest;

// Test text of n lower-case letters, free of NULs and line ends. The step of 7 shares no factor
// with 26, so any 26 neighbouring letters are all different. Seed 0 starts a, h, o, v, c; seed 3
// starts d, k, r.
std::string Pattern(size_t n, size_t seed = 0) {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) {
        s[i] = static_cast<char>('a' + (i * 7 + seed) % 26);
    }
    return s;
}

// 600 bytes come as 520 and 80. The full chunk is the edge case: its NUL lies at offset 520, so
// the buffer needs one byte more than the largest receive.
TEST_F(QSocketReceiveTest, AChunkOfExactly520BytesHasItsNulInByte521) {
    LoopbackListener listener;
    LoopbackPeer peer;
    std::unique_ptr<QSocket> socket = Connect(listener, peer);
    recorder.calls.clear();
    const std::string data = Pattern(600);
    ASSERT_TRUE(peer.SendAll(data));
    ASSERT_TRUE(ModalDriver::WaitFor([&] { return recorder.Received().size() == 600; }));
    ASSERT_EQ(recorder.calls.size(), 2u);
    EXPECT_EQ(recorder.calls[0].code, 520);
    EXPECT_TRUE(recorder.calls[0].nulBehind);
    EXPECT_EQ(recorder.calls[0].bytes, data.substr(0, 520));
    EXPECT_EQ(recorder.calls[1].code, 80);
    EXPECT_TRUE(recorder.calls[1].nulBehind);
    EXPECT_EQ(recorder.Received(), data);
}

TEST_F(QSocketReceiveTest, ABurstArrivesInOrderInChunksOfAtMost520) {
    LoopbackListener listener;
    LoopbackPeer peer;
    std::unique_ptr<QSocket> socket = Connect(listener, peer);
    recorder.calls.clear();
    const std::string data = Pattern(300000, 3);
    ASSERT_TRUE(peer.SendAll(data.substr(0, 150000)));
    ASSERT_TRUE(ModalDriver::WaitFor([&] { return recorder.Received().size() >= 150000; }));
    // Sent only when the first half has come through, so the socket must start receiving again
    // after it has drained a burst.
    ASSERT_TRUE(peer.SendAll(data.substr(150000)));
    ASSERT_TRUE(ModalDriver::WaitFor([&] { return recorder.Received().size() >= data.size(); }));
    EXPECT_EQ(recorder.Received(), data);
    // The number of chunks is left open, as TCP keeps no send boundaries; 300000 bytes need at
    // least 577. Each must carry between 1 and 520 bytes, since a code of 0 would mean the peer's
    // close.
    for (const Notification& n : recorder.calls) {
        EXPECT_GT(n.code, 0);
        EXPECT_LE(n.code, 520);
        EXPECT_TRUE(n.nulBehind);
    }
    EXPECT_TRUE(boxes.Records().empty());
}

TEST_F(QSocketReceiveTest, WithANotifyWindowALineCutAcrossChunksComesAsTwoChunks) {
    LoopbackListener listener;
    LoopbackPeer peer;
    std::unique_ptr<QSocket> socket = Connect(listener, peer);
    recorder.calls.clear();
    ASSERT_TRUE(peer.SendAll("PING :irc.exa"));
    // Waiting for the first piece keeps the two sends apart; otherwise both could arrive in a
    // single chunk.
    ASSERT_TRUE(ModalDriver::WaitFor([&] { return recorder.calls.size() == 1; }));
    ASSERT_TRUE(peer.SendAll("mple.net\r\n:a B\r\n"));
    ASSERT_TRUE(ModalDriver::WaitFor([&] { return recorder.calls.size() == 2; }));
    EXPECT_EQ(recorder.calls[0].bytes, "PING :irc.exa");
    // Chunks are not cut at line ends: this one holds the end of one line and the whole of the
    // next.
    EXPECT_EQ(recorder.calls[1].bytes, "mple.net\r\n:a B\r\n");
    EXPECT_TRUE(socket->m_lstReceived.IsEmpty());  // assembling lines is the receiver's work
    EXPECT_TRUE(socket->m_strPartial.IsEmpty());
}

TEST_F(QSocketReceiveTest, WithoutANotifyWindowALineCutAcrossChunksIsQueuedOnceJoined) {
    LoopbackListener listener;
    LoopbackPeer peer;
    std::unique_ptr<QSocket> socket = Connect(listener, peer, nullptr);
    ASSERT_TRUE(peer.SendAll("PING :irc.exa"));
    // Without a window there is no notification to wait for, so the test watches the socket's own
    // members.
    ASSERT_TRUE(ModalDriver::WaitFor([&] { return !socket->m_strPartial.IsEmpty(); }));
    EXPECT_EQ(std::string(socket->m_strPartial), "PING :irc.exa");
    EXPECT_TRUE(socket->m_lstReceived.IsEmpty());
    ASSERT_TRUE(peer.SendAll("mple.net\r\n:a B\r\n:c"));
    // "PING :irc.exa" and "mple.net\r\n" join into the first line, ":a B\r\n" is the second, and
    // ":c" has no line end yet. Queued lines keep their line ends.
    ASSERT_TRUE(ModalDriver::WaitFor([&] { return socket->m_lstReceived.GetCount() == 2; }));
    EXPECT_EQ(std::string(socket->m_lstReceived.GetAt(0)), "PING :irc.example.net\r\n");
    EXPECT_EQ(std::string(socket->m_lstReceived.GetAt(1)), ":a B\r\n");
    EXPECT_EQ(std::string(socket->m_strPartial), ":c");  // waits for the rest of its line
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_EQ(std::string(socket->ReadLine()), "PING :irc.example.net\r\n");
    EXPECT_EQ(std::string(socket->ReadLine()), ":a B\r\n");
    EXPECT_TRUE(boxes.Records().empty());
}

TEST_F(QSocketReceiveTest, WithoutANotifyWindowANulLosesTheRestOfItsChunk) {
    LoopbackListener listener;
    LoopbackPeer peer;
    std::unique_ptr<QSocket> socket = Connect(listener, peer, nullptr);
    // The length is given because a string built from the bare literal would stop at the NUL. Of
    // the 15 bytes, "one\n" is queued and "t" stays as the partial line; "wo\n" and "three\n",
    // behind the NUL in the same chunk, are dropped.
    ASSERT_TRUE(peer.SendAll(std::string("one\nt\0wo\nthree\n", 15)));
    ASSERT_TRUE(ModalDriver::WaitFor([&] { return !socket->m_strPartial.IsEmpty(); }));
    Settle();
    ASSERT_EQ(socket->m_lstReceived.GetCount(), 1);
    EXPECT_EQ(std::string(socket->m_lstReceived.GetAt(0)), "one\n");
    EXPECT_EQ(std::string(socket->m_strPartial), "t");
    // Only the rest of that chunk was lost: the next one is joined to the kept "t" as usual.
    ASSERT_TRUE(peer.SendAll("ail\n"));
    ASSERT_TRUE(ModalDriver::WaitFor([&] { return socket->m_lstReceived.GetCount() == 2; }));
    EXPECT_EQ(std::string(socket->m_lstReceived.GetAt(1)), "tail\n");
}

TEST_F(QSocketReceiveTest, SetNotifyDiscardsWhatWasQueuedForAReader) {
    LoopbackListener listener;
    LoopbackPeer peer;
    std::unique_ptr<QSocket> socket = Connect(listener, peer, nullptr);
    ASSERT_TRUE(peer.SendAll("first\r\nsecond\r\nthi"));
    ASSERT_TRUE(ModalDriver::WaitFor([&] { return !socket->m_strPartial.IsEmpty(); }));
    ASSERT_EQ(socket->m_lstReceived.GetCount(), 2);
    // Switching to a window empties both the queue and the partial line. A caller who still wants
    // those lines has to take them with ReadLine first.
    ASSERT_TRUE(socket->SetNotify(&recorder, kTestNotifyMsg));
    EXPECT_TRUE(socket->m_lstReceived.IsEmpty());
    EXPECT_TRUE(socket->m_strPartial.IsEmpty());
    ASSERT_TRUE(peer.SendAll("rd\r\n"));
    ASSERT_TRUE(ModalDriver::WaitFor([&] { return !recorder.calls.empty(); }));
    EXPECT_EQ(recorder.Received(), "rd\r\n");  // nothing of the discarded text is delivered
}

TEST_F(QSocketReceiveTest, ReadLineWithANotifyWindowReturnsEmptyAtOnce) {
    LoopbackListener listener;
    LoopbackPeer peer;
    std::unique_ptr<QSocket> socket = Connect(listener, peer);
    // With a window the chunks go there and no line is ever queued, so waiting could not end. The
    // empty result is no error, and the connection stays as it was.
    EXPECT_TRUE(socket->ReadLine().IsEmpty());
    EXPECT_EQ(socket->GetStatus(), CONNECTED);
}

TEST_F(QSocketReceiveTest, ReadLineWaitsWithAMessageLoopUntilALineArrives) {
    LoopbackListener listener;
    LoopbackPeer peer;
    std::unique_ptr<QSocket> socket = Connect(listener, peer, nullptr);
    bool timerRan = false;
    // These run inside ReadLine's wait: the message loop goes on.
    QTimer::singleShot(20, [&] {
        timerRan = true;
        peer.SendAll("NOTICE a ");
    });
    QTimer::singleShot(60, [&] { peer.SendAll(":hello\r\nnext\r\n"); });
    EXPECT_EQ(std::string(socket->ReadLine()), "NOTICE a :hello\r\n");
    EXPECT_TRUE(timerRan);
    EXPECT_EQ(std::string(socket->ReadLine()), "next\r\n");  // queued already: no wait
    EXPECT_EQ(socket->GetStatus(), CONNECTED);
    EXPECT_TRUE(boxes.Records().empty());
}

TEST_F(QSocketReceiveTest, ReadLineEndsWithIdleWhenThePeerClosesWhileItWaits) {
    LoopbackListener listener;
    LoopbackPeer peer;
    std::unique_ptr<QSocket> socket = Connect(listener, peer, nullptr);
    QTimer::singleShot(20, [&] { peer.Close(); });
    // An empty result does not tell why the wait ended; the status does. It is IDLE after the
    // peer's close and BROKEN after a cancelled or failed receive.
    EXPECT_TRUE(socket->ReadLine().IsEmpty());
    EXPECT_EQ(socket->GetStatus(), IDLE);
    EXPECT_TRUE(boxes.Records().empty());
}

// Lines received before the close outlive it: ReadLine looks at the queue before it minds the
// status. Once the queue is empty it returns at once instead of waiting for data that cannot come.
TEST_F(QSocketReceiveTest, ReadLineWhenNotConnectedReturnsQueuedLinesThenEmpty) {
    LoopbackListener listener;
    LoopbackPeer peer;
    std::unique_ptr<QSocket> socket = Connect(listener, peer, nullptr);
    ASSERT_TRUE(peer.SendAll("one\r\ntwo\r\n"));
    peer.Close();
    ASSERT_TRUE(ModalDriver::WaitFor([&] { return socket->GetStatus() == IDLE; }));
    EXPECT_EQ(std::string(socket->ReadLine()), "one\r\n");
    EXPECT_EQ(std::string(socket->ReadLine()), "two\r\n");
    EXPECT_TRUE(socket->ReadLine().IsEmpty());
    EXPECT_EQ(socket->GetStatus(), IDLE);

    QSocket unopened(FALSE);
    EXPECT_TRUE(unopened.ReadLine().IsEmpty());
    EXPECT_TRUE(boxes.Records().empty());
}

TEST_F(QSocketReceiveTest, CancelBlockingCallEndsAWaitingReadLine) {
    LoopbackListener listener;
    LoopbackPeer peer;
    std::unique_ptr<QSocket> socket = Connect(listener, peer, nullptr);
    // Set before ReadLine, which holds this thread until the wait ends; the timer runs in its
    // message loop.
    QTimer::singleShot(20, [&] { socket->CancelBlockingCall(); });
    EXPECT_TRUE(socket->ReadLine().IsEmpty());
    // The ended receive is a failure like any other: reported, BROKEN.
    EXPECT_EQ(socket->GetStatus(), BROKEN);
    ASSERT_EQ(boxes.Records().size(), 1u);
    EXPECT_TRUE(boxes.Records()[0].text.startsWith("Error: 10004 -- net/socket.cpp "));
    // Events held back during the wait come again afterwards.
    ASSERT_TRUE(peer.SendAll("late\r\n"));
    // BROKEN does not stop receiving: the handle is still open, and a line that comes later is
    // queued as before.
    ASSERT_TRUE(ModalDriver::WaitFor([&] { return socket->m_lstReceived.GetCount() == 1; }));
}

// Notifications are re-entrant. While the handler of "first" runs a nested loop, the socket must
// deliver "second" inside it, so a receiver cannot count on one handler call ending before the
// next begins.
TEST_F(QSocketReceiveTest, AChunkArrivesWhileTheHandlerOfAnEarlierOneRunsAModalLoop) {
    LoopbackListener listener;
    LoopbackPeer peer;
    std::unique_ptr<QSocket> socket = Connect(listener, peer);
    recorder.calls.clear();
    int depth = 0;
    int deepest = 0;
    recorder.onNotify = [&](const Notification& n) {
        // Only the first chunk starts a nested loop; the nested call for "second" passes through
        // and lets the outer wait end.
        if (n.bytes == "first\r\n") {
            ++depth;
            QTimer::singleShot(10, [&] { peer.SendAll("second\r\n"); });
            // The modal box keeps dispatching: the next chunk is handed on meanwhile.
            ModalDriver::WaitFor([&] { return recorder.calls.size() >= 2; });
            deepest = recorder.calls.size() >= 2 ? 2 : 1;
            --depth;
        }
    };
    ASSERT_TRUE(peer.SendAll("first\r\n"));
    ASSERT_TRUE(ModalDriver::WaitFor([&] { return recorder.calls.size() >= 2 && depth == 0; }));
    EXPECT_EQ(deepest, 2);
    EXPECT_EQ(recorder.calls[1].bytes, "second\r\n");
}

// The framework reads the handle ahead of the 520-byte receives; what it holds when a wake-up's
// receives stop must still arrive, though nothing more comes on the wire to wake the loop.
TEST_F(QSocketReceiveTest, EveryByteOfABurstArrivesThoughThePeerThenStaysSilent) {
    // Sizes chosen around uneven ends: 520 * 128 + 1 = 66561 leaves one byte after 128 full
    // chunks, and 65537 leaves 17 after 126.
    for (const size_t nBytes : {520u * 128u + 1u, 65536u + 1u, 70000u, 200000u}) {
        SCOPED_TRACE(nBytes);
        LoopbackListener listener;
        LoopbackPeer peer;
        // A new connection for each size, so that nothing held back in one round can fill a gap in
        // the next.
        std::unique_ptr<QSocket> socket = Connect(listener, peer);
        recorder.calls.clear();
        const std::string data = Pattern(nBytes, nBytes % 26);
        ASSERT_TRUE(peer.SendAll(data));
        // The peer sends nothing more, so a byte left behind would keep this wait from succeeding.
        ASSERT_TRUE(ModalDriver::WaitFor([&] { return recorder.Received().size() >= nBytes; }));
        EXPECT_EQ(recorder.Received(), data);
        EXPECT_EQ(socket->GetStatus(), CONNECTED);
    }
}

// A reset that comes while earlier bytes are still to be handed on is reported after them as a
// failure, not lost behind them as if the peer had closed in order.
TEST_F(QSocketReceiveTest, AResetBehindBytesNotYetHandedOnIsReportedAfterThem) {
    LoopbackListener listener;
    LoopbackPeer peer;
    std::unique_ptr<QSocket> socket = Connect(listener, peer);
    recorder.calls.clear();
    const std::string data = Pattern(3000, 5);
    bool bReset = false;
    recorder.onNotify = [&](const Notification& n) {
        // Acts on the first data chunk only. Later chunks, the empty chunk of a close and status
        // changes pass untouched.
        if (bReset || n.code <= 0) {
            return;
        }
        bReset = true;
        peer.Close(true);
        // Waits inside the handler until the system shows the reset on the handle, so that the
        // error is there before the next bytes are handed on. poll reports POLLERR and POLLHUP
        // without being asked. With 200 rounds of at most 10 ms, the wait is bounded at about two
        // seconds.
        pollfd pfd{static_cast<int>(socket->m_hSocket), POLLIN, 0};
        for (int i = 0; i < 200 && (pfd.revents & (POLLERR | POLLHUP)) == 0; ++i) {
            pfd.revents = 0;
            ::poll(&pfd, 1, 10);
        }
    };
    ASSERT_TRUE(peer.SendAll(data));
    // The box is the last thing expected, so the wait is for it and the bytes are compared
    // afterwards. 3000 bytes take at least six chunks, so at least 2480 are outstanding when the
    // reset happens.
    ASSERT_TRUE(ModalDriver::WaitFor([&] { return !boxes.Records().empty(); }));
    EXPECT_EQ(recorder.Received(), data);
    // 10054 is the code for a connection reset by the peer; an orderly close would show no box at
    // all.
    EXPECT_TRUE(boxes.Records().back().text.startsWith("Error: 10054 -- net/socket.cpp "))
        << boxes.Records().back().text.toStdString();
}

}  // namespace
