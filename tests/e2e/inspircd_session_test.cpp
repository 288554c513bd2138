// Chat sessions against a second real IRC server (Debian's InspIRCd), which completes the
// registration only after its ping cookie came back, refuses every command before it (451),
// writes single parameters after a ':' (PART :#room, MODE #room +v :carol) and drops a client
// that does not answer its pings in time.
#include <gtest/gtest.h>

#include <string>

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

    ExpectChatBothWays();
}

// A long message is split so that the server takes every piece: none over 512 bytes.
TEST_F(InspircdSessionTest, LongMessageArrivesWholeInPiecesThatFit) {
    ExpectLongMessageArrivesWhole();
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
    ExpectOutlastsSilence(2 * InspircdServer::kPingSeconds + 6);
}

}  // namespace
