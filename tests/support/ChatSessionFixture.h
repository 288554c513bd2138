// Base of chat sessions against a real IRC server of type Server: bob registers and joins #room
// first (so he is its operator), then the client connects through Connect To Server as tolma
// and joins it too. A test reads what a channel's pane gained since it last looked.
#pragma once

#include <gtest/gtest.h>

#include <QMessageBox>
#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "app/tolmaven.h"
#include "net/socket.h"
#include "tests/harness/ModalDriver.h"
#include "tests/harness/TestCertificates.h"
#include "tests/support/ClientUnderTest.h"
#include "tests/support/IrcTestClient.h"
#include "tests/support/ServerProcess.h"

template <class Server>
class ChatSessionFixture : public ServerTest<Server> {
protected:
    // strUs: how the server names the client in what it relays (":nick!user@host").
    explicit ChatSessionFixture(std::string strUs) : m_strUs(std::move(strUs)) {}

    void SetUp() override {
        ServerTest<Server>::SetUp();
        if (this->IsSkipped() || this->HasFatalFailure()) {
            return;
        }
        ASSERT_TRUE(m_bob.Connect(this->m_server.Port()));
        ASSERT_TRUE(m_bob.Register("bob")) << m_bob.Transcript() << this->m_server.Log();
        ASSERT_TRUE(m_bob.Join("#room"));  // first in: channel operator
        ASSERT_TRUE(m_client.Start());
        ConnectClient();
        ASSERT_FALSE(m_bob.WaitForLine(m_strUs + " JOIN :#room").empty())
            << m_bob.Transcript() << m_client.ActivePaneText() << this->m_server.Log();
        ASSERT_TRUE(m_client.WaitForPane("#room", "*** tolma has joined channel #room\r\n"));
        ASSERT_TRUE(m_client.WaitForActivePane("*** Users on channel\t#room"));
        NewIn("#room");
    }

    // Connect To Server as tolma, for #room; plain TCP to the server's port unless a test
    // connects otherwise.
    virtual void ConnectClient() {
        m_client.ConnectToServer("127.0.0.1", this->m_server.Port(), "tolma", "#room");
    }

    // Waits until the text that the pane gained since the last NewIn holds needle.
    bool WaitForNew(const std::string& strChannel, const std::string& strNeedle) {
        return ModalDriver::WaitFor([&] {
            const std::string strNow = m_client.PaneText(strChannel);
            const size_t nSeen = m_seen[strChannel].size();
            return strNow.size() > nSeen && strNow.find(strNeedle, nSeen) != std::string::npos;
        });
    }

    // What the pane gained since the last call for that channel.
    std::string NewIn(const std::string& strChannel) {
        std::string& strSeen = m_seen[strChannel];
        const std::string strNow = m_client.PaneText(strChannel);
        std::string strNew = strNow.substr(std::min(strSeen.size(), strNow.size()));
        strSeen = strNow;
        return strNew;
    }

    // Bob's message shows in #room and what the user types there reaches bob.
    void ExpectChatBothWays() {
        m_bob.Send("PRIVMSG #room :hello: tolma, see you at 10:30");
        ASSERT_TRUE(m_client.WaitForPane("#room", "bob: hello: tolma, see you at 10:30\r\n"));
        EXPECT_EQ(NewIn("#room"), "bob: hello: tolma, see you at 10:30\r\n");

        m_client.TypeIntoInputPane("hi bob: glad you are here");
        EXPECT_EQ(m_bob.WaitForLine("PRIVMSG"),
                  m_strUs + " PRIVMSG #room :hi bob: glad you are here");
        EXPECT_TRUE(m_boxes.Records().empty());
    }

    // A message of 2,000 bytes with multi-byte characters reaches bob as several messages that
    // together give the whole text, none over 512 bytes with its CR LF; the connection stays.
    void ExpectLongMessageArrivesWhole() {
        std::string strText;
        for (int i = 0; strText.size() < 2000; ++i) {
            strText +=
                "Gr\xc3\xbc\xc3\x9f"
                "e aus K\xc3\xb6ln \xe2\x82\xac\xd0\x96 " +
                std::to_string(i) + " ";
        }
        strText += "end";
        m_client.PasteIntoInputPane(strText);
        const std::string strHead = m_strUs + " PRIVMSG #room :";
        ASSERT_FALSE(m_bob.WaitForLine(" end").empty()) << m_bob.Transcript();
        std::string strJoined;
        int nPieces = 0;
        for (const std::string& strLine : m_bob.Lines()) {
            if (strLine.rfind(strHead, 0) == 0) {
                EXPECT_LE(strLine.size() + 2, 512u) << strLine;
                strJoined += strLine.substr(strHead.size());
                ++nPieces;
            }
        }
        EXPECT_EQ(strJoined, strText);
        EXPECT_GT(nPieces, 3);
        m_bob.Send("PRIVMSG #room :got it");
        ASSERT_TRUE(m_client.WaitForPane("#room", "bob: got it\r\n"));
        EXPECT_EQ(theApp.m_pSocket->GetStatus(), CONNECTED);
    }

    // After nSeconds of silence, in which the server PINGs, the client is still connected and
    // still in #room.
    void ExpectOutlastsSilence(int nSeconds) {
        m_bob.Idle(1000 * nSeconds);
        m_bob.Send("PRIVMSG #room :still there?");
        ASSERT_TRUE(m_client.WaitForPane("#room", "bob: still there?\r\n"))
            << m_client.PaneText("#room") << m_bob.Transcript() << this->m_server.Log();
        EXPECT_FALSE(m_bob.HasLine(m_strUs + " QUIT")) << m_bob.Transcript();
        EXPECT_EQ(m_client.PaneText("#room").find("(?] ERROR"), std::string::npos);
        EXPECT_EQ(theApp.m_pSocket->GetStatus(), CONNECTED);
    }

    // Lets the event loop run for nMs, so that what would follow has had its chance to.
    static void Settle(int nMs = 300) {
        ModalDriver::WaitFor([] { return false; }, nMs);
    }

    const std::string m_strUs;
    ModalDriver::AutoAnswer m_boxes{QMessageBox::No};
    IrcTestClient m_bob;
    ClientUnderTest m_client;
    std::map<std::string, std::string> m_seen;
};

// The same sessions over TLS: the client trusts the test's certificate authority and connects to
// the server's TLS port through the Server field's ircs:// form, by host name.
template <class Server>
class TlsChatSessionFixture : public ChatSessionFixture<Server> {
protected:
    using ChatSessionFixture<Server>::ChatSessionFixture;

    void ConnectClient() override {
        std::string error;
        ASSERT_NE(TestCertificates::SharedAndTrusted(error), nullptr) << error;
        this->m_client.ConnectToServer(
            "ircs://localhost:" + std::to_string(this->m_server.TlsPort()), 6667, "tolma", "#room");
    }
};
