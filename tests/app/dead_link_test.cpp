// A link that dies without a close, against scripted servers, with the two times of the check
// shortened: after the welcome one server goes silent (reads nothing, sends nothing), the other
// answers the client's PING. The first connection ends with its line in the window and its
// socket closed; the second stays.
#include <gtest/gtest.h>

#include <QMessageBox>
#include <cstdlib>
#include <string>

#include "app/linkwatch.h"
#include "app/tolmaven.h"
#include "net/socket.h"
#include "tests/harness/ModalDriver.h"
#include "tests/support/ClientUnderTest.h"
#include "tests/support/ScriptedServer.h"

namespace {

constexpr int kSilenceMs = 300;
constexpr int kAnswerMs = 300;

class DeadLinkTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        setenv(CLinkWatch::kTimesVariable,
               (std::to_string(kSilenceMs) + "," + std::to_string(kAnswerMs)).c_str(), 1);
        ASSERT_TRUE(m_server.IsListening());
        ASSERT_TRUE(m_client.Start());
        m_server.SetHandler([this](const std::string& strLine) { Handle(strLine); });
        m_client.ConnectToServer("127.0.0.1", m_server.Port(), "tolma", "#room");
        ASSERT_TRUE(m_server.ServeUntil([this] { return m_server.IndexOf("JOIN #room") >= 0; }))
            << m_server.Transcript();
    }
    void TearDown() override { unsetenv(CLinkWatch::kTimesVariable); }

    void Handle(const std::string& strLine) {
        if (strLine.rfind("USER ", 0) == 0) {
            m_server.Send(":irc.script 001 tolma :Welcome");
        } else if (strLine.rfind("PING :", 0) == 0 && GetParam()) {
            m_server.Send(":irc.script PONG irc.script :" + strLine.substr(6));
        }
    }

    ModalDriver::AutoAnswer m_boxes{QMessageBox::No};
    ScriptedServer m_server;
    ClientUnderTest m_client;
};

TEST_P(DeadLinkTest, SilenceGetsAPingAndNoAnswerEndsTheConnection) {
    const bool bAnswers = GetParam();
    if (bAnswers) {
        // Several rounds of silence, each PING answered.
        m_server.ServeUntil([] { return false; }, 4 * (kSilenceMs + kAnswerMs));
        EXPECT_GE(m_server.IndexOf("PING :"), 0) << m_server.Transcript();
        EXPECT_TRUE(theApp.m_bConnected);
        ASSERT_NE(theApp.m_pSocket, nullptr);
        EXPECT_EQ(theApp.m_pSocket->GetStatus(), CONNECTED);
        EXPECT_EQ(m_client.PaneText("#room").find("*** Disconnected"), std::string::npos);
        return;
    }
    // The server reads nothing and sends nothing: only the event loop runs.
    ASSERT_TRUE(ModalDriver::WaitFor([] { return theApp.m_pSocket == nullptr; },
                                     10 * (kSilenceMs + kAnswerMs)));
    EXPECT_FALSE(theApp.m_bConnected);
    EXPECT_NE(m_client.PaneText("#room").find(std::string(CTolmavenApp::kNoAnswerText) + "\r\n"),
              std::string::npos)
        << m_client.PaneText("#room");
    EXPECT_TRUE(m_boxes.Records().empty());
    // What the client sent meanwhile: the PING, and then its close.
    EXPECT_TRUE(m_server.ServeUntil([this] { return m_server.IndexOf("PING :") >= 0; }))
        << m_server.Transcript();
}

INSTANTIATE_TEST_SUITE_P(Server, DeadLinkTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "AnsweringThePing" : "Silent";
                         });

}  // namespace
