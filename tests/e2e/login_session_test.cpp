// Logging in while connecting, end to end: Debian's InspIRCd (TLS, SASL and services accounts)
// linked to Debian's Atheme services, an account registered by the test through NickServ. The
// client connects to `ircs://alice@127.0.0.1:<port>` and gives the password in the Log In
// dialog; bob, a scripted client on the plain port, sees what the server makes of it.
#include <gtest/gtest.h>

#include <string>

#include "app/tolmaven.h"
#include "net/socket.h"
#include "res/resource.h"
#include "tests/harness/ModalDriver.h"
#include "tests/support/AthemeServices.h"
#include "tests/support/ClientUnderTest.h"
#include "tests/support/InspircdServicesServer.h"
#include "tests/support/IrcTestClient.h"
#include "tests/support/ServerProcess.h"

namespace {

const std::string kPassword = "correct-horse-7";
const std::string kRefused = "The server refused the login for alice: SASL authentication failed";

class LoginSessionTest : public ServerTest<InspircdServicesServer> {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        std::string error;
        TestCertificates* pCertificates = TestCertificates::SharedAndTrusted(error);
        ASSERT_NE(pCertificates, nullptr) << error;
        ASSERT_TRUE(m_services.Start(InspircdServer::kName, m_server.LinkPort(), error)) << error;
        RegisterAccount();
        ASSERT_TRUE(m_bob.Connect(m_server.Port()));
        ASSERT_TRUE(m_bob.Register("bob")) << m_bob.Transcript();
        ASSERT_TRUE(m_client.Start());
    }

    void TearDown() override {
        m_services.Stop();
        ServerTest::TearDown();
    }

    // The account alice, registered through NickServ once the services have linked in (until
    // then NickServ is no such nick).
    void RegisterAccount() {
        IrcTestClient alice;
        ASSERT_TRUE(alice.Connect(m_server.Port()));
        ASSERT_TRUE(alice.Register("alice")) << alice.Transcript() << m_server.Log();
        bool bRegistered = false;
        for (int nTry = 0; nTry < 40 && !bRegistered; ++nTry) {
            alice.Send("PRIVMSG NickServ :REGISTER " + kPassword + " alice@test.local");
            // NickServ's notice, or the server's 401 while NickServ is not there yet.
            const std::string strLine = alice.WaitForLine("NickServ", 5000);
            bRegistered = strLine.find("is now registered") != std::string::npos;
            if (!bRegistered) {
                alice.Idle(250);
            }
        }
        ASSERT_TRUE(bRegistered) << alice.Transcript() << m_services.Log() << m_server.Log();
        alice.Send("QUIT");
        alice.WaitForClose();
    }

    // Connect To Server as tolma with the account, joining strChannel, and the password in the
    // Log In dialog.
    void ConnectAs(const std::string& strPassword, const std::string& strChannel) {
        m_client.OnNextDialog([this, strPassword, strChannel](QDialog* dialog) {
            TypeField(dialog, IDC_SERVER,
                      "ircs://alice@127.0.0.1:" + std::to_string(m_server.TlsPort()));
            TypeField(dialog, IDC_PORT, "6667");
            TypeField(dialog, IDC_NICKNAME, "tolma");
            TypeField(dialog, IDC_CHANNEL, strChannel);
            PressOk(dialog);
            m_client.OnNextDialog([strPassword](QDialog* login) {
                TypeField(login, IDC_PASSWORD, strPassword);
                PressOk(login);
            });
        });
        m_client.Key(Qt::Key_N, Qt::ControlModifier);
    }

    // Until the client is registered: the message of the day follows the welcome.
    bool WaitUntilRegistered() {
        return m_client.WaitForActivePane("*** End of Message of the Day", 20000);
    }

    // What the server's WHOIS of the client says about its account; empty when none.
    std::string AccountOfTolma() {
        m_bob.Send("WHOIS tolma");
        const std::string strEnd = m_bob.WaitForLine(" 318 bob tolma ");
        EXPECT_FALSE(strEnd.empty()) << m_bob.Transcript();
        for (const std::string& strLine : m_bob.Lines()) {
            if (strLine.find(" 330 bob tolma ") != std::string::npos) {
                return strLine.substr(strLine.find(" 330 bob tolma ") + 15);
            }
        }
        return std::string();
    }

    std::vector<std::string> Boxes() const {
        std::vector<std::string> texts;
        for (const MessageBoxRecord& box : m_boxes.Records()) {
            texts.push_back(box.text.toStdString());
        }
        return texts;
    }

    AthemeServices m_services;
    ModalDriver::AutoAnswer m_boxes;
    IrcTestClient m_bob;
    ClientUnderTest m_client;
};

TEST_F(LoginSessionTest, TheRightPasswordLogsInBeforeTheWelcome) {
    if (IsSkipped()) {
        return;
    }
    ASSERT_TRUE(m_bob.Join("#room"));
    ConnectAs(kPassword, "#room");
    ASSERT_TRUE(WaitUntilRegistered()) << m_client.ActivePaneText() << m_services.Log();
    ASSERT_FALSE(m_bob.WaitForLine(":tolma!pcuser@127.0.0.1 JOIN :#room").empty())
        << m_bob.Transcript();
    const std::string strPane = m_client.ActivePaneText();
    const size_t nLoggedIn = strPane.find("*** You are now logged in as alice\r\n");
    const size_t nSucceeded = strPane.find("*** SASL authentication successful\r\n");
    EXPECT_NE(nLoggedIn, std::string::npos) << strPane;
    EXPECT_NE(nSucceeded, std::string::npos) << strPane;
    EXPECT_LT(nLoggedIn, nSucceeded);
    EXPECT_LT(nSucceeded, strPane.find("*** Message of the Day:"));
    EXPECT_EQ(AccountOfTolma(), "alice :is logged in as");
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(strPane.find("(?]"), std::string::npos) << strPane;
}

TEST_F(LoginSessionTest, AWrongPasswordIsSaidAndTheClientStaysInItsChannel) {
    if (IsSkipped()) {
        return;
    }
    ASSERT_TRUE(m_bob.Join("#room"));
    ConnectAs("not the password", "#room");
    ASSERT_TRUE(WaitUntilRegistered()) << m_client.ActivePaneText();
    ASSERT_FALSE(m_bob.WaitForLine(":tolma!pcuser@127.0.0.1 JOIN :#room").empty())
        << m_bob.Transcript();
    EXPECT_EQ(Boxes(), std::vector<std::string>{kRefused});
    EXPECT_EQ(AccountOfTolma(), "");
    m_bob.Send("PRIVMSG #room :still with us?");
    ASSERT_TRUE(m_client.WaitForPane("#room", "bob: still with us?\r\n"));
    EXPECT_EQ(theApp.m_pSocket->GetStatus(), CONNECTED);
}

// A channel only logged-in users may join (+R) admits the client at the welcome when the login
// came before it, and not when it failed.
class MembersChannelTest : public LoginSessionTest {
protected:
    // Whether the client, connecting with the password, ends up in #members.
    void ExpectJoinedAtTheWelcome(const std::string& strPassword, bool bJoined) {
        ASSERT_TRUE(m_bob.Join("#members"));
        m_bob.Send("MODE #members +R");
        ASSERT_FALSE(m_bob.WaitForLine("MODE #members :+R").empty()) << m_bob.Transcript();
        ConnectAs(strPassword, "#members");
        ASSERT_TRUE(WaitUntilRegistered()) << m_client.ActivePaneText();
        EXPECT_EQ(m_client.WaitForPane("#members", "*** tolma has joined channel #members\r\n",
                                       bJoined ? 10000 : 1000),
                  bJoined);
        m_bob.Send("NAMES #members");
        const std::string strNames = m_bob.WaitForLine(" 353 bob ");
        ASSERT_FALSE(strNames.empty()) << m_bob.Transcript();
        EXPECT_EQ(strNames.find("tolma") != std::string::npos, bJoined) << strNames;
    }
};

TEST_F(MembersChannelTest, JoinedAtTheWelcomeWhenLoggedIn) {
    if (IsSkipped()) {
        return;
    }
    ExpectJoinedAtTheWelcome(kPassword, true);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(MembersChannelTest, RefusedWhenTheLoginFailed) {
    if (IsSkipped()) {
        return;
    }
    ExpectJoinedAtTheWelcome("wrong", false);
    EXPECT_EQ(Boxes(), std::vector<std::string>{kRefused});
}

}  // namespace
