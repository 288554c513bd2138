// What a user does in a channel window between the registration and a welcome that comes late,
// through the real client and a scripted server that refuses every command before its welcome
// (451) and keeps track of the channels the client is in. After the welcome the server has
// seen exactly the channel lines the user asked for, in order, and the client is in exactly
// the channels its windows show.
#include <gtest/gtest.h>

#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "app/tolmaven.h"
#include "channel/tolmadoc.h"
#include "framework/base/AfxRes.h"
#include "framework/ui/CDocTemplate.h"
#include "net/socket.h"
#include "res/resource.h"
#include "tests/harness/ModalDriver.h"
#include "tests/support/ClientUnderTest.h"
#include "tests/support/ScriptedServer.h"

namespace {

std::string CommandOf(const std::string& strLine) {
    return strLine.substr(0, strLine.find(' '));
}

std::string ParamOf(const std::string& strLine) {
    const size_t nBlank = strLine.find(' ');
    std::string strParam = nBlank == std::string::npos ? "" : strLine.substr(nBlank + 1);
    return strParam.substr(0, strParam.find(' '));
}

// The channels of the open channel windows.
std::set<std::string> WindowChannels() {
    std::set<std::string> channels;
    for (CDocTemplate* pTemplate : theApp.GetDocTemplates()) {
        for (CDocument* pDoc : pTemplate->GetDocuments()) {
            channels.insert(static_cast<CTolmavenDoc*>(pDoc)->GetChannelName().str());
        }
    }
    return channels;
}

class LateWelcomeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_server.IsListening());
        ASSERT_TRUE(m_client.Start());
        m_server.SetHandler([this](const std::string& strLine) { Handle(strLine); });
    }

    void Handle(const std::string& strLine) {
        static const std::set<std::string> kRegistration = {"NICK", "USER", "PONG", "QUIT"};
        const std::string strCommand = CommandOf(strLine);
        if (strCommand == "USER") {
            m_bRegistered = true;
        }
        if (kRegistration.count(strCommand) != 0) {
            return;
        }
        if (!m_bWelcomed) {
            m_refused.push_back(strLine);
            m_server.Send(":irc.script 451 * " + strCommand + " :You have not registered.");
            return;
        }
        m_channelLines.push_back(strLine);
        if (strCommand == "JOIN" && ParamOf(strLine).empty()) {
            m_server.Send(":irc.script 461 tolma JOIN :Not enough parameters");
        } else if (strCommand == "JOIN") {
            m_joined.insert(ParamOf(strLine));
            m_server.Send(":tolma!pcuser@127.0.0.1 JOIN :" + ParamOf(strLine));
        } else if (strCommand == "PART") {
            m_joined.erase(ParamOf(strLine));
            m_server.Send(":tolma!pcuser@127.0.0.1 PART " + ParamOf(strLine));
        }
    }

    // Connect To Server with channel #test; returns once the registration has arrived.
    void ConnectAndRegister() {
        m_client.ConnectToServer("127.0.0.1", m_server.Port(), "tolma", "#test");
        ASSERT_TRUE(m_server.ServeUntil([this] { return m_bRegistered; })) << m_server.Transcript();
    }

    void Welcome() {
        m_bWelcomed = true;
        m_server.Send(":irc.script 001 tolma :Welcome to the script");
    }

    ModalDriver::AutoAnswer m_boxes;
    ScriptedServer m_server;
    ClientUnderTest m_client;
    bool m_bRegistered = false;
    bool m_bWelcomed = false;
    std::vector<std::string> m_refused;
    std::vector<std::string> m_channelLines;  // every line after the welcome but registration
    std::set<std::string> m_joined;
};

// Answers the Join Channel dialog (preset or not) with the channel.
void AnswerJoinChannel(ClientUnderTest& client, const std::string& strChannel,
                       std::string* pCaption = nullptr) {
    client.OnNextDialog([=](QDialog* dialog) {
        if (pCaption != nullptr) {
            *pCaption = dialog->windowTitle().toStdString();
        }
        TypeField(dialog, IDC_JOIN_CHANNEL, strChannel);
        PressOk(dialog);
    });
}

void CloseActiveWindow(ClientUnderTest& client) {
    auto* area = client.MainWindow()->findChild<QMdiArea*>();
    if (area != nullptr && area->activeSubWindow() != nullptr) {
        area->activeSubWindow()->close();  // the close box
    }
}

struct LateWelcomeCase {
    const char* pszName;
    std::function<void(ClientUnderTest&)> beforeWelcome;
    std::vector<std::string> channelLines;  // what the server sees after its welcome, in order
    std::set<std::string> channels;         // where the client ends up
};

void PrintTo(const LateWelcomeCase& c, std::ostream* os) {
    *os << c.pszName;
}

const LateWelcomeCase kCases[] = {
    {"ChangeChannel",
     [](ClientUnderTest& client) {
         AnswerJoinChannel(client, "#other");
         client.ChooseMenuItem(ID_CHANGE_CHANNEL);
     },
     {"JOIN #test", "PART #test", "JOIN #other"},
     {"#other"}},
    {"CloseTheWindow",
     [](ClientUnderTest& client) { CloseActiveWindow(client); },
     {"JOIN #test", "PART #test"},
     {}},
    {"JoinNewChannelAsksForItsChannel",
     [](ClientUnderTest& client) {
         std::string strCaption;
         AnswerJoinChannel(client, "#other", &strCaption);
         client.ChooseMenuItem(ID_JOIN_CHANNEL);
         EXPECT_EQ(strCaption, "Join Channel");
     },
     {"JOIN #test", "JOIN #other"},
     {"#test", "#other"}},
    {"TypedLine",
     [](ClientUnderTest& client) { client.TypeIntoInputPane("early"); },
     {"JOIN #test", "PRIVMSG #test :early"},
     {"#test"}},
};

class LateWelcomeCaseTest : public LateWelcomeTest,
                            public ::testing::WithParamInterface<LateWelcomeCase> {};

TEST_P(LateWelcomeCaseTest, ServerSeesWhatTheUserAskedForAndTheWindowsShowWhereTheClientIs) {
    ConnectAndRegister();
    GetParam().beforeWelcome(m_client);
    ASSERT_TRUE(m_server.Barrier()) << m_server.Transcript();
    EXPECT_TRUE(m_refused.empty()) << m_server.Transcript();
    Welcome();
    ASSERT_TRUE(m_server.Barrier()) << m_server.Transcript();
    EXPECT_EQ(m_channelLines, GetParam().channelLines) << m_server.Transcript();
    EXPECT_EQ(m_joined, GetParam().channels);
    EXPECT_EQ(WindowChannels(), GetParam().channels);
    EXPECT_TRUE(m_boxes.Records().empty());
}

INSTANTIATE_TEST_SUITE_P(BeforeTheWelcome, LateWelcomeCaseTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.pszName); });

// The server ends the connection before its welcome. The next Connect To Server, its channel
// field left empty, asks for a channel instead of taking the earlier one as pending, and
// nothing that waited for the first connection reaches the second; the window that stayed
// open is joined again, right after the (bare) pending JOIN.
TEST_F(LateWelcomeTest, ConnectionEndedBeforeTheWelcomeThenConnectWithoutChannelAsksForOne) {
    ConnectAndRegister();
    m_client.TypeIntoInputPane("lost with its connection");
    ASSERT_TRUE(m_server.Barrier()) << m_server.Transcript();
    m_server.Send(":irc.script 465 tolma :You are banned from this server");
    m_server.CloseConnection();
    ASSERT_TRUE(ModalDriver::WaitFor([] { return theApp.m_pSocket->GetStatus() != CONNECTED; }));
    EXPECT_FALSE(theApp.m_bConnected);  // the end is seen
    m_bRegistered = false;
    std::string strCaption;
    m_client.OnNextDialog([&](QDialog* dialog) {
        TypeField(dialog, IDC_SERVER, "127.0.0.1");
        TypeField(dialog, IDC_PORT, std::to_string(m_server.Port()));
        TypeField(dialog, IDC_NICKNAME, "tolma");
        TypeField(dialog, IDC_CHANNEL, "");
        PressOk(dialog);
        m_client.OnNextDialog([&](QDialog* join) {
            strCaption = join->windowTitle().toStdString();
            // Confirmed once connected, so that the window sends its JOIN.
            ModalDriver::WaitFor([] {
                return theApp.m_pSocket != nullptr && theApp.m_pSocket->GetStatus() == CONNECTED;
            });
            TypeField(join, IDC_JOIN_CHANNEL, "#fresh");
            PressOk(join);
        });
    });
    m_client.Key(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(strCaption, "Join Channel");
    ASSERT_TRUE(m_server.ServeUntil([this] { return m_bRegistered; })) << m_server.Transcript();
    Welcome();
    ASSERT_TRUE(m_server.Barrier()) << m_server.Transcript();
    EXPECT_TRUE(m_refused.empty()) << m_server.Transcript();
    EXPECT_EQ(m_channelLines, (std::vector<std::string>{"JOIN ", "JOIN #test", "JOIN #fresh"}))
        << m_server.Transcript();
    EXPECT_EQ(m_joined, (std::set<std::string>{"#fresh", "#test"}));
    EXPECT_EQ(WindowChannels().count("#fresh"), 1u);
}

}  // namespace
