// The end-to-end support itself: a real server, two scripted clients talking through it.
#include <gtest/gtest.h>

#include "tests/support/IrcTestClient.h"
#include "tests/support/NgircdServer.h"

namespace {

using NgircdFixture = NgircdTest;

TEST_F(NgircdFixture, ServerListensOnAPortTheConnectDialogAccepts) {
    EXPECT_GE(m_server.Port(), 1);
    EXPECT_LE(m_server.Port(), 32766);
}

TEST_F(NgircdFixture, TwoScriptedClientsExchangeAMessage) {
    IrcTestClient alice;
    IrcTestClient bob;
    ASSERT_TRUE(alice.Connect(m_server.Port()));
    ASSERT_TRUE(alice.Register("alice")) << alice.Transcript() << m_server.Log();
    // Alice has to be in the channel before bob speaks, since an IRC server does not replay
    // earlier channel messages to later joiners.
    ASSERT_TRUE(alice.Join("#room"));
    ASSERT_TRUE(bob.Connect(m_server.Port()));
    ASSERT_TRUE(bob.Register("bob"));
    ASSERT_TRUE(bob.Join("#room"));
    // The second colon belongs to the text: only the one before "hello" marks the last parameter,
    // so "hello: alice" must arrive unchanged.
    bob.Send("PRIVMSG #room :hello: alice");
    // The server adds the sender's prefix; its "~" marks a user name not confirmed by ident.
    EXPECT_EQ(alice.WaitForLine("PRIVMSG"), ":bob!~script@127.0.0.1 PRIVMSG #room :hello: alice");
}

TEST_F(NgircdFixture, StoppingTheServerClosesItsConnections) {
    IrcTestClient alice;
    ASSERT_TRUE(alice.Connect(m_server.Port()));
    ASSERT_TRUE(alice.Register("alice"));
    // Alice sends no QUIT, so the close she waits for comes from the server's end.
    m_server.Stop();
    EXPECT_TRUE(alice.WaitForClose());
}

}  // namespace
