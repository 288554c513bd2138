// The session commands of the application object, driven through the real keys, menus and
// dialogs, against real loopback peers.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <string>

#include "app/tolmaven.h"
#include "channel/ircmdiwn.h"
#include "channel/tolmavw.h"
#include "frame/mainfrm.h"
#include "framework/base/AfxClock.h"
#include "net/socket.h"
#include "res/resource.h"
#include "tests/harness/LoopbackListener.h"
#include "tests/harness/ModalDriver.h"
#include "tests/support/ClientUnderTest.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/DialogWatch.h"
#include "tests/support/PaceInterval.h"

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
    EXPECT_EQ(peer.Barrier(), "");               // the JOIN waits for the welcome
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
// window) and to the application's Disconnect From Server once none is: QUIT, then the close.
TEST_F(SessionCommandsTest, CtrlDClosesTheChannelWindowThenDisconnectSendsQuitAndCloses) {
    LoopbackPeer peer = Connect("tolma", "#room");
    ASSERT_TRUE(m_client.HasChannelWindow("#room"));
    m_client.Key(Qt::Key_D, Qt::ControlModifier);
    EXPECT_FALSE(m_client.HasChannelWindow("#room"));
    EXPECT_TRUE(theApp.m_bConnected);
    EXPECT_EQ(peer.ReadUntil("\r\n"), "PART #room\r\n");
    m_client.Key(Qt::Key_D, Qt::ControlModifier);
    EXPECT_FALSE(theApp.m_bConnected);
    EXPECT_EQ(peer.ReadUntil("\r\n"), "QUIT\r\n");
    EXPECT_TRUE(ModalDriver::WaitFor([&] {
        peer.ReadAvailable();
        return peer.SawClose();
    }));
    EXPECT_EQ(theApp.m_pSocket, nullptr);
    EXPECT_TRUE(m_boxes.Records().empty());
}

unsigned long long g_nTestNow = 0;

unsigned long long TestNow() {
    return g_nTestNow;
}

// The session's clock is the test's while it lives.
struct TestClock {
    TestClock() { AfxSetClock(TestNow); }
    ~TestClock() { AfxSetClock(nullptr); }
};

// A server that reads nothing: the QUIT cannot go out, and the connection is closed all the
// same once 2 s have passed on the session's clock.
TEST_F(SessionCommandsTest, DisconnectClosesAfterTwoSecondsWhenTheQuitCannotGoOut) {
    g_nTestNow = 1000;
    const TestClock clock;
    LoopbackPeer peer = Connect("tolma", "#room");
    QSocket* pSocket = theApp.m_pSocket;
    // Unpaced, lines go on to the socket until its queue backs up, however much the kernel's
    // buffers take; paced, only five would (the clock stands still), which may all fit.
    const PaceInterval unpaced(0);
    const std::string strBlock(1 << 20, 'x');
    for (int i = 0; i < 64 && pSocket->m_lstSend.IsEmpty(); ++i) {
        theApp.SendLine(CString("PRIVMSG #room :" + strBlock));
    }
    ASSERT_FALSE(pSocket->m_lstSend.IsEmpty());
    theApp.OnDisconnectFromServer();
    EXPECT_FALSE(theApp.m_bConnected);
    ModalDriver::WaitFor([] { return theApp.m_pSocket == nullptr; }, 200);
    EXPECT_EQ(theApp.m_pSocket, pSocket);  // still waiting for the QUIT to go out
    g_nTestNow += 1999;
    ModalDriver::WaitFor([] { return theApp.m_pSocket == nullptr; }, 200);
    EXPECT_EQ(theApp.m_pSocket, pSocket);
    g_nTestNow += 1;
    EXPECT_TRUE(ModalDriver::WaitFor([] { return theApp.m_pSocket == nullptr; }, 2000));
    EXPECT_TRUE(
        m_client.WaitForPane("#room", std::string(CTolmavenApp::kDisconnectedText) + "\r\n"));
}

// Disconnect From Server reached with channel windows open (none of them active): they stay,
// each with the line of the end, and the next connection joins their channels again.
TEST_F(SessionCommandsTest, DisconnectKeepsTheWindowsWhichTheNextConnectionRejoins) {
    LoopbackPeer first = Connect("tolma", "#one");
    m_client.OnNextDialog([](QDialog* dialog) {
        TypeField(dialog, IDC_JOIN_CHANNEL, "#two");
        PressOk(dialog);
    });
    m_client.Frame()->SendMessage(WM_COMMAND, ID_JOIN_CHANNEL);
    EXPECT_EQ(first.ReadUntil("\r\n"), "JOIN #two\r\n");
    theApp.OnDisconnectFromServer();
    EXPECT_EQ(first.ReadUntil("\r\n"), "QUIT\r\n");
    for (const char* pszChannel : {"#one", "#two"}) {
        EXPECT_TRUE(
            m_client.WaitForPane(pszChannel, std::string(CTolmavenApp::kDisconnectedText) + "\r\n"))
            << m_client.PaneText(pszChannel);
    }
    // A new window on the pending channel first, then the old windows' channels in order.
    m_client.ConnectToServer("127.0.0.1", m_listener.Port(), "tolma", "#three");
    LoopbackPeer second = m_listener.Accept();
    ASSERT_TRUE(second.IsOpen());
    second.ReadUntil("Vabex User\r\n");
    EXPECT_EQ(second.Barrier(), "");  // the JOINs wait for the welcome
    Welcome(second, "tolma");
    EXPECT_EQ(second.ReadUntil("JOIN #two\r\n"), "JOIN #three\r\nJOIN #one\r\nJOIN #two\r\n");
    second.SendAll(":tolma!u@h JOIN :#one\r\n:bob!u@h PRIVMSG #one :welcome back\r\n");
    EXPECT_TRUE(m_client.WaitForPane("#one", "bob: welcome back\r\n"));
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

// Each command that sends what the user typed, after the server closed the connection: the
// box, the text still there (a dialog stays open with it, and is then cancelled), nothing
// handed to a socket.
struct UnsentCase {
    const char* pszName;
    unsigned nCommand;  // 0: Enter in the input pane
    unsigned nField;
};

const UnsentCase kUnsentCases[] = {
    {"EnterInTheInputPane", 0, 0},
    {"SendMessage", ID_SEND_MESSAGE, IDC_MESSAGE},
    {"SendCommand", ID_SEND_COMMAND, IDC_COMMAND},
    {"SetNickname", ID_SET_NICKNAME, IDC_NEW_NICKNAME},
};

class UnsentTextTest : public SessionCommandsTest,
                       public ::testing::WithParamInterface<UnsentCase> {};

std::string FieldText(QDialog* dialog, unsigned nID) {
    QWidget* field = DialogDriver::Control(dialog, static_cast<int>(nID));
    if (auto* edit = qobject_cast<QLineEdit*>(field)) {
        return edit->text().toStdString();
    }
    auto* text = qobject_cast<QPlainTextEdit*>(field);
    return text != nullptr ? text->toPlainText().toStdString() : std::string();
}

TEST_P(UnsentTextTest, AfterTheServerClosedTheTextStaysWithABox) {
    LoopbackPeer peer = Connect("tolma", "#room");
    peer.Close();
    ASSERT_TRUE(ModalDriver::WaitFor([] { return !theApp.m_bConnected; }));
    EXPECT_TRUE(m_client.WaitForPane("#room", std::string(CTolmavenApp::kDisconnectedText)));
    const unsigned long long nQueued = theApp.m_pSocket->GetQueuedCount();
    const UnsentCase& c = GetParam();
    const std::string strTyped = "kept";
    if (c.nCommand == 0) {
        m_client.TypeIntoInputPane(strTyped);
        CMDIChildWnd* pChild = m_client.Frame()->MDIGetActive();
        CString strInput;
        static_cast<CIRCMDIWnd*>(pChild)->m_pInputView->GetWindowText(strInput);
        EXPECT_EQ(strInput.str(), strTyped);
    } else {
        bool bStayed = false;
        std::string strField;
        m_client.OnNextDialog([&](QDialog* dialog) {
            if (c.nCommand == ID_SEND_MESSAGE) {
                TypeField(dialog, IDC_RECIPIENT, "ann");
            }
            TypeField(dialog, c.nField, strTyped);
            PressOk(dialog);
            bStayed = dialog->isVisible();
            strField = FieldText(dialog, c.nField);
            dialog->reject();
        });
        m_client.Frame()->SendMessage(WM_COMMAND, c.nCommand);
        EXPECT_TRUE(bStayed);
        EXPECT_EQ(strField, strTyped);
    }
    ASSERT_EQ(m_boxes.Records().size(), 1u);
    EXPECT_EQ(m_boxes.Records()[0].text.toStdString(), CTolmavenApp::kNotConnectedText);
    EXPECT_EQ(theApp.m_pSocket->GetQueuedCount(), nQueued);
    EXPECT_EQ(theApp.m_strNickname.str(), "tolma");
}

INSTANTIATE_TEST_SUITE_P(Commands, UnsentTextTest, ::testing::ValuesIn(kUnsentCases),
                         [](const auto& info) { return std::string(info.param.pszName); });

// With no socket at all (never connected) the commands refuse the same way.
TEST_F(SessionCommandsTest, WithoutSocketTheCommandsKeepTheirText) {
    for (unsigned nCommand : {ID_SET_NICKNAME, ID_SEND_MESSAGE, ID_SEND_COMMAND}) {
        bool bStayed = false;
        m_client.OnNextDialog([&](QDialog* dialog) {
            PressOk(dialog);
            bStayed = dialog->isVisible();
            dialog->reject();
        });
        m_client.Frame()->SendMessage(WM_COMMAND, nCommand);
        EXPECT_TRUE(bStayed) << nCommand;
    }
    EXPECT_EQ(m_boxes.Records().size(), 3u);
    EXPECT_TRUE(theApp.m_strNickname.IsEmpty());
}

// A line typed while the connection is still being made waits, and goes out after the
// welcome, after the JOIN of its channel.
TEST_F(SessionCommandsTest, LineTypedWhileConnectingGoesOutAfterTheWelcome) {
    m_client.ConnectToServer("127.0.0.1", m_listener.Port(), "tolma", "#room");
    ASSERT_NE(theApp.m_pSocket, nullptr);
    ASSERT_EQ(theApp.m_pSocket->GetStatus(), CONNECTING);
    m_client.TypeIntoInputPane("early words");
    EXPECT_TRUE(m_boxes.Records().empty());
    LoopbackPeer peer = m_listener.Accept();
    ASSERT_TRUE(peer.IsOpen());
    EXPECT_EQ(peer.ReadUntil("Vabex User\r\n").substr(0, 12), "NICK tolma\r\n");
    EXPECT_EQ(peer.Barrier(), "");
    Welcome(peer, "tolma");
    EXPECT_EQ(peer.ReadUntil("early words\r\n"), "JOIN #room\r\nPRIVMSG #room :early words\r\n");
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

// An empty message is never sent: every server refuses it, and it would hold up paced lines.
TEST_F(SessionCommandsTest, SendMessageWithAnEmptyTextOrRecipientSendsNothing) {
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
    EXPECT_EQ(peer.Barrier(), "");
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
// the session sees the end (the window says so) and Connect To Server opens its dialog at once.
TEST_F(SessionCommandsTest, RefusedConnectionShowsTheSocketErrorThenConnectWorksAtOnce) {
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
    EXPECT_FALSE(theApp.m_bConnected);
    EXPECT_EQ(theApp.m_strChannel.str(), "#room");  // never registered
    EXPECT_EQ(m_client.PaneText("#room"), std::string(CTolmavenApp::kDisconnectedText) + "\r\n");
    bool bAsked = false;
    m_client.OnNextDialog([&](QDialog* dialog) {
        bAsked = true;
        dialog->reject();
    });
    m_client.Key(Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(bAsked);
}

}  // namespace
