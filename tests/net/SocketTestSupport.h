// Shared set-up of the QSocket tests: a real loopback peer, a recording notify window and a
// guard that answers and records every message box.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "net/socket.h"
#include "tests/harness/LoopbackListener.h"
#include "tests/harness/ModalDriver.h"
#include "tests/support/NotifyRecorder.h"
#include "tests/support/SourceLines.h"

class SocketTest : public ::testing::Test {
protected:
    // A socket opened, pointed at the recorder (or at notify), connected to the listener and
    // CONNECTED; the accepted end goes to peer.
    std::unique_ptr<QSocket> Connect(LoopbackListener& listener, LoopbackPeer& peer, CWnd* notify) {
        auto socket = std::make_unique<QSocket>(TRUE);
        EXPECT_EQ(socket->GetStatus(), IDLE);
        EXPECT_TRUE(socket->SetNotify(notify, kTestNotifyMsg));
        EXPECT_TRUE(socket->Connect("127.0.0.1", listener.Port()));
        EXPECT_TRUE(ModalDriver::WaitFor([&] { return socket->GetStatus() == CONNECTED; }));
        peer = listener.Accept();
        EXPECT_TRUE(peer.IsOpen());
        return socket;
    }
    std::unique_ptr<QSocket> Connect(LoopbackListener& listener, LoopbackPeer& peer) {
        return Connect(listener, peer, &recorder);
    }

    // Lets the event loop run for a while so that pending events are delivered.
    static void Settle(int ms = 50) {
        ModalDriver::WaitFor([] { return false; }, ms);
    }

    NotifyRecorder recorder;
    ModalDriver::AutoAnswer boxes;
};
