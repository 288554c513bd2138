// The end-to-end support itself, for each real server: it listens where the Connect dialog can
// reach it, two scripted clients talk through it, and stopping it closes their connections.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/InspircdServer.h"
#include "tests/support/IrcTestClient.h"
#include "tests/support/NgircdServer.h"

namespace {

template <class Server>
class ServerFixture : public ServerTest<Server> {};

using Servers = ::testing::Types<NgircdServer, InspircdServer>;

// Without a name generator: CTest then names each test after its server's type.
TYPED_TEST_SUITE(ServerFixture, Servers);

TYPED_TEST(ServerFixture, ServerListensOnAPortTheConnectDialogAccepts) {
    EXPECT_GE(this->m_server.Port(), 1);
    EXPECT_LE(this->m_server.Port(), 32766);
}

TYPED_TEST(ServerFixture, TwoScriptedClientsExchangeAMessage) {
    IrcTestClient alice;
    IrcTestClient bob;
    ASSERT_TRUE(alice.Connect(this->m_server.Port()));
    ASSERT_TRUE(alice.Register("alice")) << alice.Transcript() << this->m_server.Log();
    ASSERT_TRUE(alice.Join("#room"));
    ASSERT_TRUE(bob.Connect(this->m_server.Port()));
    ASSERT_TRUE(bob.Register("bob"));
    ASSERT_TRUE(bob.Join("#room"));
    bob.Send("PRIVMSG #room :hello: alice");
    EXPECT_EQ(alice.WaitForLine("PRIVMSG"), std::string(":bob!") + TypeParam::kUnverifiedMark +
                                                "script@127.0.0.1 PRIVMSG #room :hello: alice");
}

TYPED_TEST(ServerFixture, StoppingTheServerClosesItsConnections) {
    IrcTestClient alice;
    ASSERT_TRUE(alice.Connect(this->m_server.Port()));
    ASSERT_TRUE(alice.Register("alice"));
    this->m_server.Stop();
    EXPECT_TRUE(alice.WaitForClose());
}

}  // namespace
