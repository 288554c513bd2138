// The pace of the send path, on a clock the test sets: what has reached the socket's queue after
// each row's steps, and what still waits for a token. No sleeping: the test moves the clock and
// then does what the refill timer does.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "app/sendpath.h"
#include "framework/base/AfxClock.h"
#include "net/socket.h"

namespace {

unsigned long long g_nNow = 0;
unsigned long long TestClock() {
    return g_nNow;
}

const char kWindowA[] = "A";  // two sources of lines, as channel windows are
const char kWindowB[] = "B";

struct Step {
    enum Kind { kLine, kPong, kConnected, kWelcome, kAt, kClock, kDrop, kForget };
    Kind nKind;
    std::string strText;
    const void* pSource = nullptr;
    unsigned long long nAt = 0;
};

Step Line(std::string strText, const void* pSource = nullptr) {
    return {Step::kLine, std::move(strText), pSource};
}
Step Pong(std::string strText) {
    return {Step::kPong, std::move(strText)};
}
// The clock shows nMs, and the waiting lines that may go now go.
Step At(unsigned long long nMs) {
    return {Step::kAt, "", nullptr, nMs};
}
// The clock shows nMs; the refill timer has not run yet.
Step Clock(unsigned long long nMs) {
    return {Step::kClock, "", nullptr, nMs};
}
const Step kConnected{Step::kConnected, ""};
const Step kWelcome{Step::kWelcome, ""};
const Step kDrop{Step::kDrop, ""};
Step Forget(const void* pSource) {
    return {Step::kForget, "", pSource};
}

std::vector<Step> Lines(const char* pszPrefix, int nFirst, int nLast) {
    std::vector<Step> steps;
    for (int i = nFirst; i <= nLast; ++i) {
        steps.push_back(Line(pszPrefix + std::to_string(i)));
    }
    return steps;
}

std::string Joined(const char* pszPrefix, int nFirst, int nLast) {
    std::string str;
    for (int i = nFirst; i <= nLast; ++i) {
        str += pszPrefix + std::to_string(i) + "\r\n";
    }
    return str;
}

std::vector<Step> Concat(std::initializer_list<std::vector<Step>> parts) {
    std::vector<Step> all;
    for (const auto& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

struct PaceCase {
    const char* pszName;
    std::vector<Step> steps;
    std::string strQueued;
    int nWaiting;   // lines still waiting for a token
    int nWaitingA;  // of them, those of window A
};

void PrintTo(const PaceCase& c, std::ostream* os) {
    *os << c.pszName;
}

const PaceCase kCases[] = {
    {"FiveAtOnceThenNothing",
     Concat({{kConnected, kWelcome, At(1000)}, Lines("PRIVMSG #a :", 1, 8)}),
     Joined("PRIVMSG #a :", 1, 5), 3, 0},
    {"OneMoreEveryTwoSecondsInOrder",
     Concat({{kConnected, kWelcome, At(1000)},
             Lines("PRIVMSG #a :", 1, 9),
             {At(2999), At(3000), At(4999), At(5000)}}),
     Joined("PRIVMSG #a :", 1, 7), 2, 0},
    {"ALongPauseGivesBackFiveNotMore",
     Concat({{kConnected, kWelcome, At(0)},
             Lines("PRIVMSG #a :", 1, 5),
             {At(600000)},
             Lines("PRIVMSG #a :", 6, 12)}),
     Joined("PRIVMSG #a :", 1, 10), 2, 0},
    {"ALineNeverOvertakesOnesThatWait",
     Concat({{kConnected, kWelcome, At(0)},
             Lines("PRIVMSG #a :", 1, 7),
             {Clock(2000)},
             Lines("PRIVMSG #a :", 8, 8)}),
     Joined("PRIVMSG #a :", 1, 6), 2, 0},
    {"PongGoesAtOnceAheadOfWaitingLinesAndTakesNoToken",
     Concat({{kConnected, kWelcome, At(0)},
             Lines("PRIVMSG #a :", 1, 7),
             {Pong("PONG :now"), At(2000)}}),
     Joined("PRIVMSG #a :", 1, 5) + "PONG :now\r\n" + Joined("PRIVMSG #a :", 6, 6), 1, 0},
    {"QuitAndTheClientsPingGoAtOnce",
     Concat({{kConnected, kWelcome, At(0)},
             Lines("PRIVMSG #a :", 1, 6),
             {Line("PING :check"), Line("QUIT :bye")}}),
     Joined("PRIVMSG #a :", 1, 5) + "PING :check\r\nQUIT :bye\r\n", 1, 0},
    {"RegistrationBeforeTheWelcomeTakesNoToken",
     Concat({{kConnected, At(0), Line("CAP LS 302"), Line("NICK a"), Line("USER u h i :r"),
              Line("CAP END"), Line("NICK b"), Line("NICK c"), kWelcome},
             Lines("PRIVMSG #a :", 1, 6)}),
     "CAP LS 302\r\nNICK a\r\nUSER u h i :r\r\nCAP END\r\nNICK b\r\nNICK c\r\n" +
         Joined("PRIVMSG #a :", 1, 5),
     1, 0},
    {"LinesThatWaitedForTheWelcomeArePacedToo",
     Concat({{kConnected, At(0), Line("JOIN #a")}, Lines("PRIVMSG #a :", 1, 6), {kWelcome}}),
     "JOIN #a\r\n" + Joined("PRIVMSG #a :", 1, 4), 2, 0},
    {"WaitingLinesAreCountedBySource",
     Concat({{kConnected, kWelcome, At(0)},
             Lines("PRIVMSG #a :", 1, 5),
             {Line("PRIVMSG #a :a1", kWindowA), Line("PRIVMSG #b :b1", kWindowB),
              Line("PRIVMSG #a :a2", kWindowA)}}),
     Joined("PRIVMSG #a :", 1, 5), 3, 2},
    {"AClosedSourcesLinesStillGoInOrder",
     Concat({{kConnected, kWelcome, At(0)},
             Lines("PRIVMSG #a :", 1, 5),
             {Line("PRIVMSG #a :a1", kWindowA), Forget(kWindowA), Line("PART #a"), At(4000)}}),
     Joined("PRIVMSG #a :", 1, 5) + "PRIVMSG #a :a1\r\nPART #a\r\n", 0, 0},
    {"DroppedLinesNeverGo",
     Concat({{kConnected, kWelcome, At(0)}, Lines("PRIVMSG #a :", 1, 7), {kDrop, At(10000)}}),
     Joined("PRIVMSG #a :", 1, 5), 0, 0},
    {"ANewConnectionStartsWithAFullBucketAndNothingWaiting",
     Concat({{kConnected, kWelcome, At(0)},
             Lines("PRIVMSG #a :", 1, 7),
             {kConnected, kWelcome},
             Lines("PRIVMSG #b :", 1, 5)}),
     Joined("PRIVMSG #a :", 1, 5) + Joined("PRIVMSG #b :", 1, 5), 0, 0},
};

std::string Queued(const QSocket& socket) {
    std::string strQueued;
    for (int i = 0; i < socket.m_lstSend.GetCount(); ++i) {
        strQueued += socket.m_lstSend.GetAt(i).str();
    }
    return strQueued;
}

class SendPathPaceTest : public ::testing::TestWithParam<PaceCase> {
protected:
    void SetUp() override {
        g_nNow = 0;
        AfxSetClock(&TestClock);
    }
    void TearDown() override { AfxSetClock(nullptr); }
};

TEST_P(SendPathPaceTest, SendsWhatThePaceAllows) {
    QSocket socket(TRUE);
    CSendPath sendPath;
    sendPath.SetPaceInterval(2000);
    sendPath.SetSocketSource([&socket] { return &socket; });
    for (const Step& step : GetParam().steps) {
        switch (step.nKind) {
            case Step::kLine:
                sendPath.SendLine(&socket, CString(step.strText), step.pSource);
                break;
            case Step::kPong:
                sendPath.SendPong(&socket, CString(step.strText));
                break;
            case Step::kConnected:
                sendPath.BeginConnection();
                break;
            case Step::kWelcome:
                sendPath.Welcome(&socket);
                break;
            case Step::kAt:
                g_nNow = step.nAt;
                sendPath.SendWaiting();
                break;
            case Step::kClock:
                g_nNow = step.nAt;
                break;
            case Step::kDrop:
                sendPath.DropWaiting();
                break;
            case Step::kForget:
                sendPath.ForgetSource(step.pSource);
                break;
        }
    }
    EXPECT_EQ(Queued(socket), GetParam().strQueued);
    EXPECT_EQ(sendPath.CountWaiting(), GetParam().nWaiting);
    EXPECT_EQ(sendPath.CountWaiting(kWindowA), GetParam().nWaitingA);
}

INSTANTIATE_TEST_SUITE_P(Rules, SendPathPaceTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.pszName); });

// Every change of a source's count is reported, so its window's title can follow.
TEST_F(SendPathPaceTest, ReportsEachChangeOfASourcesCount) {
    QSocket socket(TRUE);
    CSendPath sendPath;
    sendPath.SetPaceInterval(2000);
    sendPath.SetSocketSource([&socket] { return &socket; });
    std::vector<int> counts;
    sendPath.SetWaitingHandler([&](const void* pSource) {
        if (pSource == kWindowA) {
            counts.push_back(sendPath.CountWaiting(kWindowA));
        }
    });
    sendPath.BeginConnection();
    sendPath.Welcome(&socket);
    for (int i = 0; i < 7; ++i) {
        sendPath.SendLine(&socket, "PRIVMSG #a :x", kWindowA);
    }
    g_nNow = 2000;
    sendPath.SendWaiting();
    sendPath.DropWaiting();
    EXPECT_EQ(counts.back(), 0);
    EXPECT_NE(std::find(counts.begin(), counts.end(), 2), counts.end());
    EXPECT_NE(std::find(counts.begin(), counts.end(), 1), counts.end());
}

}  // namespace
