// Whole chat sessions against a real IRC server (Debian's ngircd): the client's real commands,
// keys and dialogs on one side, scripted IRC clients on the other.
#include <gtest/gtest.h>

#include <QDialog>
#include <memory>
#include <string>
#include <vector>

#include "app/tolmaven.h"
#include "net/socket.h"
#include "res/resource.h"
#include "tests/harness/ModalDriver.h"
#include "tests/support/ChatSessionFixture.h"
#include "tests/support/ClientUnderTest.h"
#include "tests/support/IrcTestClient.h"
#include "tests/support/NgircdServer.h"

namespace {

const std::string kUs = ":tolma!~pcuser@127.0.0.1";

class ChatSessionTest : public ChatSessionFixture<NgircdServer> {
protected:
    ChatSessionTest() : ChatSessionFixture(kUs) {}
};

TEST_F(ChatSessionTest, RegistersJoinsAndChatsBothWays) {
    const std::string strPane = m_client.PaneText("#room");
    EXPECT_NE(strPane.find("*** Message of the Day:\r\n- Welcome: this is the test server\r\n"
                           "*** End of Message of the Day\r\n"),
              std::string::npos)
        << strPane;
    EXPECT_NE(strPane.find("*** Users on channel\t#room     tolma @bob\r\n"), std::string::npos);
    NewIn("#room");

    ExpectChatBothWays();
}

// A long message is split so that the server takes every piece: none over 512 bytes.
TEST_F(ChatSessionTest, LongMessageArrivesWholeInPiecesThatFit) {
    ExpectLongMessageArrivesWhole();
}

// Another member's message with a paragraph or line separator in it is one line of the window,
// the separator shown as a symbol on it; the window keeps the bytes as they came.
TEST_F(ChatSessionTest, SeparatorsInAMessageCannotForgeALine) {
    const size_t nBefore = m_client.PaneShownLines("#room").size();
    m_bob.Send(
        "PRIVMSG #room :hi\xe2\x80\xa9"
        "carol: forged");
    m_bob.Send("PRIVMSG #room :hey\xe2\x80\xa8*** carol has joined channel #room");
    ASSERT_TRUE(WaitForNew("#room", "*** carol has joined channel #room\r\n"));
    EXPECT_EQ(NewIn("#room"),
              "bob: hi\xe2\x80\xa9"
              "carol: forged\r\n"
              "bob: hey\xe2\x80\xa8*** carol has joined channel #room\r\n");
    const std::vector<std::string> lines = m_client.PaneShownLines("#room");
    ASSERT_EQ(lines.size(), nBefore + 2);
    EXPECT_EQ(lines[nBefore - 1],
              "bob: hi\xe2\x90\xa4"
              "carol: forged");
    EXPECT_EQ(lines[nBefore], "bob: hey\xe2\x90\xa4*** carol has joined channel #room");
    EXPECT_EQ(lines.back(), "");
}

TEST_F(ChatSessionTest, ShowsOtherUsersJoinNickModePartKickAndQuit) {
    NewIn("#room");
    IrcTestClient carol;
    ASSERT_TRUE(carol.Connect(m_server.Port()));
    ASSERT_TRUE(carol.Register("carol"));
    ASSERT_TRUE(carol.Join("#room"));
    ASSERT_TRUE(m_client.WaitForPane("#room", "*** carol has joined channel #room\r\n"));

    carol.Send("NICK caro");
    ASSERT_TRUE(m_client.WaitForPane("#room", "*** carol has changed nickname to caro\r\n"));
    m_bob.Send("MODE #room +v caro");
    ASSERT_TRUE(m_client.WaitForPane("#room", "*** #room set mode to +v\r\n"));
    carol.Send("PART #room :later");
    ASSERT_TRUE(m_client.WaitForPane("#room", "*** caro is leaving.\r\n"));
    ASSERT_TRUE(carol.Join("#room"));
    m_bob.Send("KICK #room caro :enough");
    ASSERT_TRUE(m_client.WaitForPane("#room", "*** bob kicked caro off #room (enough)\r\n"));
    EXPECT_EQ(NewIn("#room"),
              "*** carol has joined channel #room\r\n"
              "*** carol has changed nickname to caro\r\n"
              "*** #room set mode to +v\r\n"
              "*** caro is leaving.\r\n"
              "*** caro has joined channel #room\r\n"
              "*** bob kicked caro off #room (enough)\r\n");

    // A QUIT names no channel: its notice goes to the active window, #room's here.
    ASSERT_TRUE(carol.Join("#room"));
    ASSERT_TRUE(WaitForNew("#room", "*** caro has joined channel #room\r\n"));
    NewIn("#room");
    carol.Send("QUIT :gone fishing");
    ASSERT_FALSE(m_bob.WaitForLine("QUIT").empty());
    m_bob.Send("PRIVMSG #room :after the quit");
    ASSERT_TRUE(m_client.WaitForPane("#room", "bob: after the quit\r\n"));
    EXPECT_EQ(NewIn("#room"), "*** caro is leaving.\r\nbob: after the quit\r\n");
}

TEST_F(ChatSessionTest, NicknameChannelsPrivateMessagesAndARawCommand) {
    IrcTestClient dave;
    ASSERT_TRUE(dave.Connect(m_server.Port()));
    ASSERT_TRUE(dave.Register("dave"));
    ASSERT_TRUE(dave.Join("#other"));
    ASSERT_TRUE(dave.Join("#third"));

    // Set Nickname from the Commands menu.
    m_client.OnNextDialog([](QDialog* dialog) {
        TypeField(dialog, IDC_NEW_NICKNAME, "tolmb");
        PressOk(dialog);
    });
    ASSERT_TRUE(m_client.ChooseMenuItem(ID_SET_NICKNAME));
    EXPECT_EQ(m_bob.WaitForLine(" NICK "), kUs + " NICK :tolmb");
    ASSERT_TRUE(m_client.WaitForActivePane("*** tolma has changed nickname to tolmb\r\n"));
    const std::string strUs = ":tolmb!~pcuser@127.0.0.1";

    // Change Channel moves the window from #room to #other.
    m_client.OnNextDialog([](QDialog* dialog) {
        TypeField(dialog, IDC_JOIN_CHANNEL, "#other");
        PressOk(dialog);
    });
    ASSERT_TRUE(m_client.ChooseMenuItem(ID_CHANGE_CHANNEL));
    EXPECT_EQ(m_bob.WaitForLine(" PART "), strUs + " PART #room :");
    ASSERT_FALSE(dave.WaitForLine(strUs + " JOIN :#other").empty()) << dave.Transcript();
    ASSERT_TRUE(m_client.HasChannelWindow("#other"));

    // Join New Channel opens a second window; each channel's text goes to its own window.
    m_client.OnNextDialog([](QDialog* dialog) {
        TypeField(dialog, IDC_JOIN_CHANNEL, "#third");
        PressOk(dialog);
    });
    ASSERT_TRUE(m_client.ChooseMenuItem(ID_JOIN_CHANNEL));
    ASSERT_FALSE(dave.WaitForLine(strUs + " JOIN :#third").empty());
    ASSERT_TRUE(m_client.WaitForPane("#third", "*** tolmb has joined channel #third\r\n"));
    NewIn("#other");
    NewIn("#third");
    dave.Send("PRIVMSG #third :to third");
    dave.Send("PRIVMSG #other :to other");
    ASSERT_TRUE(m_client.WaitForPane("#other", "dave: to other\r\n"));
    EXPECT_EQ(NewIn("#third"), "dave: to third\r\n");
    EXPECT_EQ(NewIn("#other"), "dave: to other\r\n");

    // A private message shows in the active window (#third's, the newest).
    dave.Send("PRIVMSG tolmb :psst: a secret");
    ASSERT_TRUE(m_client.WaitForPane("#third", "* dave *: psst: a secret\r\n"));

    // F5 with a channel window active: the channel document's Send Message.
    m_client.OnNextDialog([](QDialog* dialog) {
        TypeField(dialog, IDC_RECIPIENT, "dave");
        TypeField(dialog, IDC_MESSAGE, "hello privately");
        PressOk(dialog);
    });
    m_client.Key(Qt::Key_F5);
    EXPECT_EQ(dave.WaitForLine(" PRIVMSG dave "), strUs + " PRIVMSG dave :hello privately");

    // Send Command: a raw line, whose echo the client shows as unrecognised.
    m_client.OnNextDialog([](QDialog* dialog) {
        TypeField(dialog, IDC_COMMAND, "TOPIC #third :topic: with colons");
        PressOk(dialog);
    });
    ASSERT_TRUE(m_client.ChooseMenuItem(ID_SEND_COMMAND));
    EXPECT_EQ(dave.WaitForLine(" TOPIC "), strUs + " TOPIC #third :topic: with colons");
    ASSERT_TRUE(m_client.WaitForPane("#third", "(?] " + strUs + "\r\n"));
}

// The server PINGs after PingTimeout seconds of silence and drops a client that does not
// answer within its PongTimeout; the session outlasts both several times.
TEST_F(ChatSessionTest, SurvivesTheServersPingsLongerThanItsTimeout) {
    ExpectOutlastsSilence(2 * NgircdServer::kPingTimeoutSeconds + 6);
}

const std::string kDisconnectedLine = std::string(CTolmavenApp::kDisconnectedText) + "\r\n";

// Opens a second channel window through Join New Channel.
void JoinNewChannel(ClientUnderTest& client, const std::string& strChannel) {
    client.OnNextDialog([strChannel](QDialog* dialog) {
        TypeField(dialog, IDC_JOIN_CHANNEL, strChannel);
        PressOk(dialog);
    });
    ASSERT_TRUE(client.ChooseMenuItem(ID_JOIN_CHANNEL));
}

// The server goes away: every window says so, without an error box, and Connect To Server opens
// its dialog at once. With the server back, connecting again joins the open windows' channels
// (after the new pending one), and the old windows get their channels' text again.
TEST_F(ChatSessionTest, ServerStoppedIsSeenAndConnectingAgainRejoinsTheOpenWindows) {
    ASSERT_TRUE(m_bob.Join("#other"));
    JoinNewChannel(m_client, "#other");
    ASSERT_FALSE(m_bob.WaitForLine(m_strUs + " JOIN :#other").empty()) << m_bob.Transcript();
    m_server.Stop();
    ASSERT_TRUE(ModalDriver::WaitFor([] { return !theApp.m_bConnected; }));
    for (const char* pszChannel : {"#room", "#other"}) {
        EXPECT_TRUE(m_client.WaitForPane(pszChannel, kDisconnectedLine))
            << m_client.PaneText(pszChannel);
        NewIn(pszChannel);  // the waits below look at what the new connection adds
    }
    Settle();
    EXPECT_TRUE(m_boxes.Records().empty());

    std::string error;
    ASSERT_TRUE(m_server.Start(error)) << error;
    IrcTestClient carol;
    ASSERT_TRUE(carol.Connect(m_server.Port()));
    ASSERT_TRUE(carol.Register("carol"));
    ASSERT_TRUE(carol.Join("#room"));
    ASSERT_TRUE(carol.Join("#other"));
    bool bAsked = false;
    m_client.OnNextDialog([&](QDialog* dialog) {
        bAsked = true;
        TypeField(dialog, IDC_SERVER, "127.0.0.1");
        TypeField(dialog, IDC_PORT, std::to_string(m_server.Port()));
        TypeField(dialog, IDC_NICKNAME, "tolma");
        TypeField(dialog, IDC_CHANNEL, "#third");
        PressOk(dialog);
    });
    m_client.Key(Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(bAsked);
    ASSERT_FALSE(carol.WaitForLine(m_strUs + " JOIN :#room").empty()) << carol.Transcript();
    ASSERT_FALSE(carol.WaitForLine(m_strUs + " JOIN :#other").empty()) << carol.Transcript();
    ASSERT_TRUE(m_client.WaitForPane("#third", "*** tolma has joined channel #third\r\n"));
    // The server's answers to the rejoins come after #third's; each window shows its own.
    ASSERT_TRUE(WaitForNew("#room", "*** tolma has joined channel #room\r\n"));
    ASSERT_TRUE(WaitForNew("#other", "*** tolma has joined channel #other\r\n"));
    NewIn("#room");
    NewIn("#other");
    carol.Send("PRIVMSG #room :welcome back");
    carol.Send("PRIVMSG #other :here too");
    ASSERT_TRUE(m_client.WaitForPane("#other", "carol: here too\r\n"));
    EXPECT_EQ(NewIn("#room"), "carol: welcome back\r\n");
    EXPECT_EQ(NewIn("#other"), "carol: here too\r\n");
    EXPECT_TRUE(m_boxes.Records().empty());
}

// Disconnect From Server (reaching the application with the window still open): the others see
// the QUIT, the window says so, and connecting again with the same nickname meets no ghost.
TEST_F(ChatSessionTest, DisconnectQuitsAndTheSameNicknameConnectsAgain) {
    theApp.OnDisconnectFromServer();
    ASSERT_FALSE(m_bob.WaitForLine(m_strUs + " QUIT").empty()) << m_bob.Transcript();
    ASSERT_TRUE(m_client.WaitForPane("#room", kDisconnectedLine));
    EXPECT_EQ(theApp.m_pSocket, nullptr);
    m_client.ConnectToServer("127.0.0.1", m_server.Port(), "tolma", "#room");
    ASSERT_FALSE(m_bob.WaitForLine(m_strUs + " JOIN :#room").empty()) << m_bob.Transcript();
    EXPECT_EQ(m_client.ActivePaneText().find("already in use"), std::string::npos);
    m_bob.Send("PRIVMSG #room :again");
    ASSERT_TRUE(m_client.WaitForActivePane("bob: again\r\n"));
    EXPECT_TRUE(m_boxes.Records().empty());
}

TEST_F(ChatSessionTest, ServerClosingTheConnectionIsSeenWithoutAnErrorBox) {
    m_server.Stop();
    ASSERT_TRUE(ModalDriver::WaitFor([] { return theApp.m_pSocket->GetStatus() == IDLE; }));
    Settle();
    EXPECT_TRUE(m_boxes.Records().empty());
    EXPECT_FALSE(theApp.m_bConnected);
    EXPECT_TRUE(m_client.HasChannelWindow("#room"));
    // After the server's own farewell (ERROR), once.
    const std::string strNew = NewIn("#room");
    const size_t nLine = strNew.find(kDisconnectedLine);
    ASSERT_NE(nLine, std::string::npos) << strNew;
    EXPECT_EQ(strNew.find(kDisconnectedLine, nLine + 1), std::string::npos) << strNew;
}

using RefusedConnectionTest = NgircdTest;

TEST_F(RefusedConnectionTest, StoppedServerRefusesAndTheSocketReportsIt) {
    const int nPort = m_server.Port();
    m_server.Stop();
    ModalDriver::AutoAnswer boxes;
    ClientUnderTest client;
    ASSERT_TRUE(client.Start());
    client.ConnectToServer("127.0.0.1", nPort, "tolma", "#room");
    ASSERT_TRUE(ModalDriver::WaitFor([&] { return !boxes.Records().empty(); }));
    EXPECT_EQ(boxes.Records()[0].text.toStdString().rfind("Error: 10061 -- ", 0), 0u);
    EXPECT_EQ(theApp.m_pSocket->GetStatus(), BROKEN);
    // Connect To Server works at once, as the manual page advises.
    EXPECT_FALSE(theApp.m_bConnected);
    bool bAsked = false;
    client.OnNextDialog([&](QDialog* dialog) {
        bAsked = true;
        dialog->reject();
    });
    client.Key(Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(bAsked);
}

}  // namespace
