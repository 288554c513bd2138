// A 100-line paste against a scripted server that limits floods as large networks do: a burst of
// 5 lines, then one line per interval, and "Excess Flood" with a close once more than 20 lines
// wait. The interval is shortened on both sides alike (the client's pace and the server's). Paced,
// the paste arrives whole and in order, the connection stays and PINGs sent meanwhile are
// answered at once; unpaced, the same paste gets the client thrown out.
#include <gtest/gtest.h>

#include <QMessageBox>
#include <chrono>
#include <string>

#include "app/tolmaven.h"
#include "net/socket.h"
#include "tests/harness/ModalDriver.h"
#include "tests/support/ClientUnderTest.h"
#include "tests/support/PaceInterval.h"
#include "tests/support/ScriptedServer.h"

namespace {

constexpr int kIntervalMs = 50;
constexpr int kBurst = 5;
constexpr int kMostWaiting = 20;
constexpr int kLines = 100;
constexpr int kPingEvery = 20;  // the server PINGs after each 20th line of the paste

// The server's side of the limit: a token bucket of its own over the lines that arrive; a line
// without a token waits in the server's queue, which drains at the same pace.
class FloodLimit {
public:
    // One line arrived; FALSE when too many wait now.
    bool Arrive() {
        Refill();
        ++m_nWaiting;
        const int nTaken = std::min(m_nWaiting, m_nTokens);
        m_nWaiting -= nTaken;
        m_nTokens -= nTaken;
        return m_nWaiting <= kMostWaiting;
    }

private:
    void Refill() {
        const auto now = std::chrono::steady_clock::now();
        if (m_nTokens == kBurst) {
            m_since = now;
            return;
        }
        const auto nBack =
            std::chrono::duration_cast<std::chrono::milliseconds>(now - m_since).count() /
            kIntervalMs;
        m_nTokens = static_cast<int>(std::min<long long>(kBurst, m_nTokens + nBack));
        m_since += std::chrono::milliseconds(nBack * kIntervalMs);
    }

    int m_nTokens = kBurst;
    int m_nWaiting = 0;
    std::chrono::steady_clock::time_point m_since = std::chrono::steady_clock::now();
};

struct FloodCase {
    const char* pszName;
    unsigned long long nClientIntervalMs;
    bool bThrownOut;
};

class FloodLimitTest : public ::testing::TestWithParam<FloodCase> {
protected:
    void Handle(const std::string& strLine) {
        if (m_bClosed) {
            return;
        }
        if (strLine.rfind("USER ", 0) == 0) {
            m_server.Send(":irc.flood 001 tolma :Welcome");
            return;
        }
        if (strLine.rfind("PONG ", 0) == 0) {
            m_nPongAt.push_back(m_nPrivmsgs);
            return;
        }
        if (!m_limit.Arrive()) {
            m_server.Send("ERROR :Closing Link: 127.0.0.1 (Excess Flood)");
            m_server.Close();
            m_bClosed = true;
            return;
        }
        if (strLine.rfind("PRIVMSG #room :", 0) == 0) {
            m_texts.push_back(strLine.substr(15));
            if (++m_nPrivmsgs % kPingEvery == 0) {
                m_server.Send("PING :p" + std::to_string(m_nPrivmsgs));
            }
        }
    }

    ModalDriver::AutoAnswer m_boxes{QMessageBox::Yes};  // "Send 100 lines to #room?"
    ScriptedServer m_server;
    ClientUnderTest m_client;
    FloodLimit m_limit;
    bool m_bClosed = false;
    int m_nPrivmsgs = 0;
    std::vector<int> m_nPongAt;  // the paste's lines received when each PONG came
    std::vector<std::string> m_texts;
};

TEST_P(FloodLimitTest, AHundredLinePaste) {
    const PaceInterval pace(GetParam().nClientIntervalMs);
    ASSERT_TRUE(m_server.IsListening());
    ASSERT_TRUE(m_client.Start());
    m_server.SetHandler([this](const std::string& strLine) { Handle(strLine); });
    m_client.ConnectToServer("127.0.0.1", m_server.Port(), "tolma", "#room");
    ASSERT_TRUE(m_server.ServeUntil([this] { return m_server.IndexOf("JOIN #room") >= 0; }))
        << m_server.Transcript();

    std::string strPaste;
    for (int i = 1; i <= kLines; ++i) {
        strPaste += "line " + std::to_string(i) + "\n";
    }
    m_client.PasteIntoInputPane(strPaste);
    ASSERT_FALSE(m_boxes.Records().empty());
    EXPECT_EQ(m_boxes.Records().front().text, "Send 100 lines to #room?");

    if (GetParam().bThrownOut) {
        EXPECT_TRUE(m_server.ServeUntil([this] { return m_bClosed; }, 30000));
        return;
    }
    ASSERT_TRUE(m_server.ServeUntil([this] { return m_bClosed || m_nPrivmsgs == kLines; }, 60000))
        << m_nPrivmsgs;
    EXPECT_FALSE(m_bClosed);
    ASSERT_EQ(m_texts.size(), static_cast<size_t>(kLines));
    for (int i = 1; i <= kLines; ++i) {
        EXPECT_EQ(m_texts[static_cast<size_t>(i - 1)], "line " + std::to_string(i));
    }
    // Each PING was answered long before the lines that waited when it came had gone.
    m_server.ServeUntil([this] { return m_nPongAt.size() >= kLines / kPingEvery - 1; });
    ASSERT_GE(m_nPongAt.size(), static_cast<size_t>(kLines / kPingEvery - 1));
    for (size_t i = 0; i + 1 < static_cast<size_t>(kLines / kPingEvery); ++i) {
        EXPECT_LT(m_nPongAt[i], static_cast<int>(i + 1) * kPingEvery + 10) << i;
    }
    EXPECT_EQ(theApp.m_pSocket->GetStatus(), CONNECTED);
    EXPECT_TRUE(theApp.m_bConnected);
}

const FloodCase kCases[] = {
    {"PacedArrivesWholeAndStays", kIntervalMs, false},
    {"UnpacedIsThrownOut", 0, true},
};

INSTANTIATE_TEST_SUITE_P(Server, FloodLimitTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.pszName); });

}  // namespace
