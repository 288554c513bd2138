// The session commands of the application object, driven through the real keys, menus and
// dialogs, against real loopback peers.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <string>

#include "app/tolmaven.h"
#include "frame/mainfrm.h"
#include "net/socket.h"
#include "res/resource.h"
#include "tests/harness/LoopbackListener.h"
#include "tests/harness/ModalDriver.h"
#include "tests/support/ClientUnderTest.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/DialogWatch.h"

namespace {

class SessionCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_listener.IsListening());
        ASSERT_TRUE(m_client.Start());
    }

    // Connect To Server to the listener; returns the accepted end once the registration
    // arrived, the peer welcomed the client and its JOIN came.
    LoopbackPeer Connect(const std::string& strNick, const std::string& strChannel) {
        m_client.ConnectToServer("127.0.0.1", m_listener.Port(), strNick, strChannel);
        LoopbackPeer peer = m_listener.Accept();
        EXPECT_TRUE(peer.IsOpen());
        peer.ReadUntil("Vabex User\r\n");
        Welcome(peer, strNick);
        peer.ReadUntil("JOIN ");
        peer.ReadUntil("\r\n");
        return peer;
    }

    static void Welcome(LoopbackPeer& peer, const std::string& strNick) {
        peer.SendAll(":irc.test 001 " + strNick + " :Welcome\r\n");
    }

    ModalDriver::AutoAnswer m_boxes;
    LoopbackListener m_listener{ListenPort::DialogField};
    ClientUnderTest m_client;
};

TEST_F(SessionCommandsTest, ConnectDialogStartsWithPort6667AndTheSessionTakesItsFields) {
    std::string strPort, strServer, strNick, strChannel;
    m_client.OnNextDialog([&](QDialog* dialog) {
        strPort = DialogDriver::Edit(dialog, IDC_PORT)->text().toStdString();
        strServer = DialogDriver::Edit(dialog, IDC_SERVER)->text().toStdString();
        strNick = DialogDriver::Edit(dialog, IDC_NICKNAME)->text().toStdString();
        strChannel = DialogDriver::Edit(dialog, IDC_CHANNEL)->text().toStdString();
        TypeField(dialog, IDC_SERVER, "127.0.0.1");
        TypeField(dialog, IDC_PORT, std::to_string(m_listener.Port()));
        TypeField(dialog, IDC_NICKNAME, "tolma");
        TypeField(dialog, IDC_CHANNEL, "#room");
        PressOk(dialog);
    });
    m_client.Key(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(strPort, "6667");
    EXPECT_EQ(strServer + strNick + strChannel, "");
    EXPECT_TRUE(theApp.m_bConnected);
    ASSERT_NE(theApp.m_pSocket, nullptr);
    EXPECT_EQ(theApp.m_pSocket->m_pNotifyWnd, m_client.Frame());
    EXPECT_EQ(theApp.m_strServer.str(), "127.0.0.1");
    EXPECT_EQ(theApp.m_nPort, m_listener.Port());
    LoopbackPeer peer = m_listener.Accept();
    ASSERT_TRUE(peer.IsOpen());
    EXPECT_EQ(peer.ReadUntil("\r\n"), "NICK tolma\r\n");
    EXPECT_EQ(peer.ReadUntil("\r\n").substr(0, 12), "USER pcuser ");
    EXPECT_EQ(peer.Barrier(), "");  // the JOIN waits for the welcome
    EXPECT_TRUE(theApp.m_strChannel.IsEmpty());  // handed over with the registration
    Welcome(peer, "tolma");
    EXPECT_EQ(peer.ReadUntil("\r\n"), "JOIN #room\r\n");
    EXPECT_TRUE(m_boxes.Records().empty());
}

TEST_F(SessionCommandsTest, ConnectWhileConnectedShowsNoDialog) {
    LoopbackPeer peer = Connect("tolma", "#room");
    QSocket* pSocket = theApp.m_pSocket;
    const DialogWatch dialogs;
    m_client.Key(Qt::Key_N, Qt::ControlModifier);
    QCoreApplication::processEvents();  // and what the key may have posted
    EXPECT_EQ(dialogs.Seen(), 0);
    EXPECT_EQ(theApp.m_pSocket, pSocket);
}

TEST_F(SessionCommandsTest, UnresolvableHostShowsHostIsUnreachableAndKeepsTheFields) {
    theApp.m_strChannel = "#kept";
    m_client.ConnectToServer("no-such-host.invalid", 7000, "tolma", "");
    ASSERT_FALSE(m_boxes.Records().empty());
    EXPECT_EQ(m_boxes.Records().back().text.toStdString(), "Host is unreachable.");
    EXPECT_EQ(m_boxes.Records().back().caption.toStdString(), "Tolmaven");
    EXPECT_EQ(theApp.m_pSocket, nullptr);
    EXPECT_FALSE(theApp.m_bConnected);
    EXPECT_EQ(theApp.m_strServer.str(), "no-such-host.invalid");
    EXPECT_EQ(theApp.m_nPort, 7000);
    EXPECT_EQ(theApp.m_strNickname.str(), "tolma");
    EXPECT_EQ(theApp.m_strChannel.str(), "#kept");
}

TEST_F(SessionCommandsTest, EmptyChannelFieldKeepsThePendingChannel) {
    theApp.m_strChannel = "#earlier";
    m_client.ConnectToServer("127.0.0.1", m_listener.Port(), "tolma", "");
    LoopbackPeer peer = m_listener.Accept();
    peer.ReadUntil("Vabex User\r\n");
    Welcome(peer, "tolma");
    EXPECT_EQ(peer.ReadUntil("\r\n"), "JOIN #earlier\r\n");
}

TEST_F(SessionCommandsTest, CancelChangesNothing) {
    m_client.OnNextDialog([](QDialog* dialog) {
        TypeField(dialog, IDC_SERVER, "127.0.0.1");
        dialog->reject();
    });
    m_client.Key(Qt::Key_N, Qt::ControlModifier);
    EXPECT_FALSE(theApp.m_bConnected);
    EXPECT_EQ(theApp.m_pSocket, nullptr);
    EXPECT_TRUE(theApp.m_strServer.IsEmpty());
    EXPECT_EQ(theApp.m_nPort, 0);
}

// Ctrl+D belongs to the active channel window's document while one is open (it closes that
// window) and to the application's Disconnect From Server once none is.
TEST_F(SessionCommandsTest, CtrlDClosesTheChannelWindowThenDisconnectsKeepingTheConnection) {
    LoopbackPeer peer = Connect("tolma", "#room");
    QSocket* pSocket = theApp.m_pSocket;
    ASSERT_TRUE(m_client.HasChannelWindow("#room"));
    m_client.Key(Qt::Key_D, Qt::ControlModifier);
    EXPECT_FALSE(m_client.HasChannelWindow("#room"));
    EXPECT_TRUE(theApp.m_bConnected);
    EXPECT_EQ(peer.ReadUntil("\r\n"), "PART #room\r\n");
    m_client.Key(Qt::Key_D, Qt::ControlModifier);
    EXPECT_FALSE(theApp.m_bConnected);
    EXPECT_EQ(theApp.m_pSocket, pSocket);
    EXPECT_EQ(peer.Barrier(), "");
    EXPECT_FALSE(peer.SawClose());
}

TEST_F(SessionCommandsTest, ConnectAfterDisconnectClosesTheEarlierConnection) {
    LoopbackPeer first = Connect("tolma", "#one");
    m_client.Key(Qt::Key_D, Qt::ControlModifier);  // closes the channel window
    m_client.Key(Qt::Key_D, Qt::ControlModifier);  // Disconnect From Server
    ASSERT_FALSE(theApp.m_bConnected);
    LoopbackPeer second = Connect("tolmb", "#two");
    EXPECT_TRUE(theApp.m_bConnected);
    EXPECT_TRUE(ModalDriver::WaitFor([&] {
        first.ReadAvailable();
        return first.SawClose();
    }));
    // The new connection is the session's: a PING on it is answered.
    second.SendAll("PING :x\r\n");
    EXPECT_EQ(second.ReadUntil("\r\n"), "PONG :x\r\n");
}

// The second Connect dialog starts afresh, not from the session's fields; without a channel in
// it the second registration joins nothing, since the first one used the pending channel.
TEST_F(SessionCommandsTest, SecondConnectShowsAFreshDialogAndRegistersWithABareJoin) {
    LoopbackPeer first = Connect("tolma", "#one");
    m_client.Key(Qt::Key_D, Qt::ControlModifier);  // closes the channel window
    m_client.Key(Qt::Key_D, Qt::ControlModifier);  // Disconnect From Server
    std::string strFields;
    m_client.OnNextDialog([&](QDialog* dialog) {
        for (unsigned nID : {IDC_PORT, IDC_SERVER, IDC_NICKNAME, IDC_CHANNEL}) {
            strFields += DialogDriver::Edit(dialog, nID)->text().toStdString() + "|";
        }
        TypeField(dialog, IDC_SERVER, "127.0.0.1");
        TypeField(dialog, IDC_PORT, std::to_string(m_listener.Port()));
        TypeField(dialog, IDC_NICKNAME, "tolmb");
        // No channel: the Join Channel dialog of the first window asks, and is cancelled.
        m_client.OnNextDialog([](QDialog* join) { join->reject(); });
        PressOk(dialog);
    });
    m_client.Key(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(strFields, "6667||||");
    EXPECT_TRUE(theApp.m_bConnected);
    EXPECT_NE(theApp.m_pSocket, nullptr);
    EXPECT_EQ(theApp.m_pSocket->m_pNotifyWnd, m_client.Frame());
    LoopbackPeer second = m_listener.Accept();
    ASSERT_TRUE(second.IsOpen());
    const std::string strRegistration = second.ReadUntil("Vabex User\r\n");
    EXPECT_EQ(strRegistration.substr(0, 12), "NICK tolmb\r\n");
    Welcome(second, "tolmb");
    EXPECT_EQ(second.ReadUntil("\r\n"), "JOIN \r\n");
}

TEST_F(SessionCommandsTest, SetNicknameSendsNickAndStoresIt) {
    LoopbackPeer peer = Connect("tolma", "#room");
    std::string strPreset;
    m_client.OnNextDialog([&](QDialog* dialog) {
        strPreset = DialogDriver::Edit(dialog, IDC_NEW_NICKNAME)->text().toStdString();
        TypeField(dialog, IDC_NEW_NICKNAME, "tolmb");
        PressOk(dialog);
    });
    m_client.Frame()->SendMessage(WM_COMMAND, ID_SET_NICKNAME);
    EXPECT_EQ(strPreset, "tolma");
    EXPECT_EQ(peer.ReadUntil("\r\n"), "NICK tolmb\r\n");
    EXPECT_EQ(theApp.m_strNickname.str(), "tolmb");
}

TEST_F(SessionCommandsTest, WithoutSocketSetNicknameStoresAndNothingIsSent) {
    m_client.OnNextDialog([](QDialog* dialog) {
        TypeField(dialog, IDC_NEW_NICKNAME, "later");
        PressOk(dialog);
    });
    m_client.Frame()->SendMessage(WM_COMMAND, ID_SET_NICKNAME);
    EXPECT_EQ(theApp.m_strNickname.str(), "later");
    m_client.OnNextDialog([](QDialog* dialog) {
        TypeField(dialog, IDC_RECIPIENT, "ann");
        TypeField(dialog, IDC_MESSAGE, "hi");
        PressOk(dialog);
    });
    m_client.Key(Qt::Key_F5);
    m_client.OnNextDialog([](QDialog* dialog) {
        TypeField(dialog, IDC_COMMAND, "WHO");
        PressOk(dialog);
    });
    m_client.Frame()->SendMessage(WM_COMMAND, ID_SEND_COMMAND);
    EXPECT_TRUE(m_boxes.Records().empty());
}

TEST_F(SessionCommandsTest, SendMessageByF5SendsOnePrivmsgPerLine) {
    LoopbackPeer peer = Connect("tolma", "#room");
    m_client.OnNextDialog([](QDialog* dialog) {
        TypeField(dialog, IDC_RECIPIENT, "ann");
        auto* message = qobject_cast<QPlainTextEdit*>(DialogDriver::Control(dialog, IDC_MESSAGE));
        message->setFocus();
        QTest::keyClicks(message, "first: line");
        QTest::keyClick(message, Qt::Key_Return, Qt::ControlModifier);
        QTest::keyClick(message, Qt::Key_Return, Qt::ControlModifier);
        QTest::keyClicks(message, "second");
        PressOk(dialog);
    });
    m_client.Key(Qt::Key_F5);
    EXPECT_EQ(peer.ReadUntil("second\r\n"), "PRIVMSG ann :first: line\r\nPRIVMSG ann :second\r\n");
}

TEST_F(SessionCommandsTest, SendMessageEmptyTextStillSendsAndEmptyRecipientSendsNothing) {
    LoopbackPeer peer = Connect("tolma", "#room");
    m_client.OnNextDialog([](QDialog* dialog) {
        TypeField(dialog, IDC_MESSAGE, "lost");
        PressOk(dialog);
    });
    m_client.Key(Qt::Key_F5);
    EXPECT_EQ(peer.Barrier(), "");
    m_client.OnNextDialog([](QDialog* dialog) {
        TypeField(dialog, IDC_RECIPIENT, "ann");
        PressOk(dialog);
    });
    m_client.Key(Qt::Key_F5);
    EXPECT_EQ(peer.ReadUntil("\r\n"), "PRIVMSG ann :\r\n");
}

TEST_F(SessionCommandsTest, SendCommandSendsTheTypedLineAsIs) {
    LoopbackPeer peer = Connect("tolma", "#room");
    m_client.OnNextDialog([](QDialog* dialog) {
        TypeField(dialog, IDC_COMMAND, "");
        PressOk(dialog);
    });
    m_client.Frame()->SendMessage(WM_COMMAND, ID_SEND_COMMAND);
    EXPECT_EQ(peer.Barrier(), "");
    m_client.OnNextDialog([](QDialog* dialog) {
        TypeField(dialog, IDC_COMMAND, "TOPIC #room :a: b");
        PressOk(dialog);
    });
    m_client.Frame()->SendMessage(WM_COMMAND, ID_SEND_COMMAND);
    EXPECT_EQ(peer.ReadUntil("\r\n"), "TOPIC #room :a: b\r\n");
}

// Loopback refuses after the connect has begun: the socket shows its error report and breaks;
// the session still counts as connected, as after any later failure.
TEST_F(SessionCommandsTest, RefusedConnectionShowsTheSocketErrorAndSendsNothing) {
    int nPort = 0;
    {
        LoopbackListener closed(ListenPort::DialogField);
        nPort = closed.Port();
    }
    m_client.ConnectToServer("127.0.0.1", nPort, "tolma", "#room");
    ASSERT_TRUE(ModalDriver::WaitFor([&] { return !m_boxes.Records().empty(); }, 5000));
    ModalDriver::WaitFor([] { return false; }, 100);
    ASSERT_EQ(m_boxes.Records().size(), 1u);
    EXPECT_EQ(m_boxes.Records()[0].text.toStdString().rfind("Error: 10061 -- ", 0), 0u);
    ASSERT_NE(theApp.m_pSocket, nullptr);
    EXPECT_EQ(theApp.m_pSocket->GetStatus(), BROKEN);
    EXPECT_TRUE(theApp.m_bConnected);
    EXPECT_EQ(theApp.m_strChannel.str(), "#room");  // never registered
}

}  // namespace
