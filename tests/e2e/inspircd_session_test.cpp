// Chat sessions against a second real IRC server (Debian's InspIRCd), which completes the
// registration only after its ping cookie came back, refuses every command before it (451),
// writes single parameters after a ':' (PART :#room, MODE #room +v :carol) and drops a client
// that does not answer its pings in time.
#include <gtest/gtest.h>

#include <string>

#include "app/tolmaven.h"
#include "net/socket.h"
#include "tests/support/ChatSessionFixture.h"
#include "tests/support/ClientUnderTest.h"
#include "tests/support/InspircdServer.h"
#include "tests/support/IrcTestClient.h"

namespace {

const std::string kUs = ":tolma!pcuser@127.0.0.1";

class InspircdSessionTest : public ChatSessionFixture<InspircdServer> {
protected:
    InspircdSessionTest() : ChatSessionFixture(kUs) {}
};

TEST_F(InspircdSessionTest, RegistersJoinsAndChatsBothWays) {
    const std::string strPane = m_client.PaneText("#room");
    EXPECT_NE(strPane.find("*** Message of the Day:\r\n"
                           "Welcome: this is the InspIRCd test server\r\n"
                           "*** End of Message of the Day\r\n"),
              std::string::npos)
        << strPane;
    EXPECT_NE(strPane.find("*** Users on channel\t#room     "), std::string::npos) << strPane;
    EXPECT_NE(strPane.find("@bob"), std::string::npos) << strPane;

    m_bob.Send("PRIVMSG #room :hello: tolma, see you at 10:30");
    ASSERT_TRUE(m_client.WaitForPane("#room", "bob: hello: tolma, see you at 10:30\r\n"));
    EXPECT_EQ(NewIn("#room"), "bob: hello: tolma, see you at 10:30\r\n");

    m_client.TypeIntoInputPane("hi bob: glad you are here");
    EXPECT_EQ(m_bob.WaitForLine("PRIVMSG"), kUs + " PRIVMSG #room :hi bob: glad you are here");
    EXPECT_TRUE(m_boxes.Records().empty());
}

TEST_F(InspircdSessionTest, ShowsModePartWithoutReasonKickAndQuit) {
    IrcTestClient carol;
    ASSERT_TRUE(carol.Connect(m_server.Port()));
    ASSERT_TRUE(carol.Register("carol"));
    ASSERT_TRUE(carol.Join("#room"));
    ASSERT_TRUE(m_client.WaitForPane("#room", "*** carol has joined channel #room\r\n"));
    m_bob.Send("MODE #room +v carol");
    ASSERT_TRUE(m_client.WaitForActivePane("*** #room set mode to +v\r\n"));
    carol.Send("PART #room");
    ASSERT_TRUE(m_client.WaitForPane("#room", "*** carol is leaving.\r\n"));
    ASSERT_TRUE(carol.Join("#room"));
    m_bob.Send("KICK #room carol :enough");
    ASSERT_TRUE(m_client.WaitForPane("#room", "*** bob kicked carol off #room (enough)\r\n"));
    ASSERT_TRUE(carol.Join("#room"));
    carol.Send("QUIT :bye");
    ASSERT_FALSE(m_bob.WaitForLine(" QUIT :Quit: bye").empty()) << m_bob.Transcript();
    m_bob.Send("PRIVMSG #room :after the quit");
    ASSERT_TRUE(m_client.WaitForPane("#room", "bob: after the quit\r\n"));
    EXPECT_EQ(NewIn("#room"),
              "*** carol has joined channel #room\r\n"
              "*** #room set mode to +v\r\n"
              "*** carol is leaving.\r\n"
              "*** carol has joined channel #room\r\n"
              "*** bob kicked carol off #room (enough)\r\n"
              "*** carol has joined channel #room\r\n"
              "*** carol is leaving.\r\n"
              "bob: after the quit\r\n");
}

// The server PINGs every few seconds and drops a client that has not answered by the next
// PING; the session outlasts that several times.
TEST_F(InspircdSessionTest, SurvivesTheServersPingsLongerThanItsTimeout) {
    m_bob.Idle(1000 * (2 * InspircdServer::kPingSeconds + 6));
    m_bob.Send("PRIVMSG #room :still there?");
    ASSERT_TRUE(m_client.WaitForPane("#room", "bob: still there?\r\n"))
        << m_client.PaneText("#room") << m_bob.Transcript() << m_server.Log();
    EXPECT_FALSE(m_bob.HasLine(kUs + " QUIT")) << m_bob.Transcript();
    EXPECT_EQ(m_client.PaneText("#room").find("(?] ERROR"), std::string::npos);
    EXPECT_EQ(theApp.m_pSocket->GetStatus(), CONNECTED);
}

}  // namespace
