// The send path on its own, over a socket that is never connected: what it hands to the socket
// stays in the socket's queue, where the test reads it. One row per case: the steps a session
// takes and the lines queued, and still waiting for the welcome, at the end.
#include "app/sendpath.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "net/socket.h"

namespace {

using namespace std::string_literals;  // "..."s keeps a NUL inside the text

struct Step {
    enum Kind { kLine, kAhead, kPong, kConnected, kWelcome, kNewSession, kClose };
    Kind nKind;
    std::string strText;
};

Step Line(std::string strText) {
    return {Step::kLine, std::move(strText)};
}
Step Ahead(std::string strText) {
    return {Step::kAhead, std::move(strText)};
}
Step Pong(std::string strText) {
    return {Step::kPong, std::move(strText)};
}
const Step kConnected{Step::kConnected, ""};
const Step kWelcome{Step::kWelcome, ""};
const Step kNewSession{Step::kNewSession, ""};
const Step kClose{Step::kClose, ""};

struct SendCase {
    const char* pszName;
    std::vector<Step> steps;
    std::string strQueued;  // what the socket holds, in order
    int nWaiting;           // lines still waiting for a welcome
};

void PrintTo(const SendCase& c, std::ostream* os) {
    *os << c.pszName;
}

const SendCase kCases[] = {
    {"RegistrationAndKeepingGoOutBeforeTheWelcome",
     {kConnected, Line("NICK a"), Line("USER u h i :Real"), Line("PASS secret"), Line("CAP LS 302"),
      Line("AUTHENTICATE PLAIN"), Line("PONG :t"), Line("QUIT :bye"), Line("nick b"),
      Line("Cap END"), Line("NICK")},
     "NICK a\r\nUSER u h i :Real\r\nPASS secret\r\nCAP LS 302\r\nAUTHENTICATE PLAIN\r\n"
     "PONG :t\r\nQUIT :bye\r\nnick b\r\nCap END\r\nNICK\r\n",
     0},
    {"EveryOtherLineWaitsBeforeTheWelcome",
     {kConnected, Line("JOIN #a"), Line("PART #a"), Line("PRIVMSG #a :hi"), Line("MODE #a +i"),
      Line("TOPIC #a :t"), Line("NICKSERV identify x"), Line(" NICK a"), Line(":me NICK a"),
      Line("PING :x"), Line("join #b")},
     "",
     10},
    {"WaitingLinesGoOutInOrderAtTheWelcomeThenAllAtOnce",
     {kConnected, Line("NICK a"), Line("JOIN #a"), Line("PART #a"), Line("PONG :t"),
      Line("PRIVMSG #a :hi"), Line("JOIN #b"), kWelcome, Line("PRIVMSG #b :now"), Line("MODE #b")},
     "NICK a\r\nPONG :t\r\nJOIN #a\r\nPART #a\r\nPRIVMSG #a :hi\r\nJOIN #b\r\n"
     "PRIVMSG #b :now\r\nMODE #b\r\n",
     0},
    {"SecondWelcomeSendsNothingAgain",
     {kConnected, Line("JOIN #a"), kWelcome, kWelcome, Line("PART #a"), kWelcome},
     "JOIN #a\r\nPART #a\r\n",
     0},
    {"LinesHandedOverWhileConnectingWaitForTheWelcome",
     {Line("NICK a"), Line("JOIN #a"), kConnected, Line("JOIN #b"), kWelcome},
     "NICK a\r\nJOIN #a\r\nJOIN #b\r\n",
     0},
    {"NewConnectionDropsWhatWaitedForTheEarlierOne",
     {kConnected, Line("JOIN #a"), Line("PART #a"), kConnected, Line("JOIN #b"), kWelcome},
     "JOIN #b\r\n",
     0},
    {"NewConnectionAfterAWelcomeWaitsForItsOwn",
     {kConnected, kWelcome, Line("JOIN #a"), kConnected, Line("JOIN #b"), Line("NICK c")},
     "JOIN #a\r\nNICK c\r\n",
     1},
    {"NewSessionDropsWhatWaited",
     {kConnected, Line("JOIN #a"), kNewSession, Line("JOIN #b"), kConnected, kWelcome},
     "JOIN #b\r\n",
     0},
    {"LineIsCutAtItsFirstCrLfOrNul",
     {kConnected, kWelcome, Line("PRIVMSG #a :x\rQUIT"), Line("PRIVMSG #a :y\nQUIT"),
      Line("PRIVMSG #a :z\0QUIT"s), Line("PRIVMSG #a :w\r\n"), Line("\r\nQUIT"), Line("\0QUIT"s),
      Line("")},
     "PRIVMSG #a :x\r\nPRIVMSG #a :y\r\nPRIVMSG #a :z\r\nPRIVMSG #a :w\r\n",
     0},
    {"LineIsCutBeforeItIsClassified",
     {kConnected, Line("NICK a\r\nJOIN #x"), Line("JOIN #y\nNICK b"), Line("QUIT\0JOIN #z"s)},
     "NICK a\r\nQUIT\r\n",
     1},
    {"PingTokenIsCutAtItsFirstCrLfOrNul",
     {kConnected, Pong("PONG :x\ry"), kConnected, Pong("PONG :x\ny"), kConnected,
      Pong("PONG :x\0y"s), kConnected, Pong("\rPONG :x")},
     "PONG :x\r\nPONG :x\r\nPONG :x\r\n",
     0},
    {"TheConnectionsOwnJoinsGoAheadOfLinesHandedWhileConnecting",
     {Line("PRIVMSG #a :early"), kConnected, Ahead("JOIN #a"), Ahead("JOIN #b"), Line("PART #b"),
      kWelcome},
     "JOIN #a\r\nJOIN #b\r\nPRIVMSG #a :early\r\nPART #b\r\n",
     0},
    {"AheadAfterTheWelcomeGoesOutAtOnce",
     {kConnected, kWelcome, Ahead("JOIN #a"), Line("PART #a")},
     "JOIN #a\r\nPART #a\r\n",
     0},
    {"NothingIsTakenOnceClosedUntilANewSession",
     {kConnected, Line("JOIN #a"), Ahead("JOIN #b"), kClose, Line("NICK a"), Line("QUIT"),
      Pong("PONG :x"), Ahead("JOIN #c"), kWelcome, kNewSession, kConnected, Line("NICK c")},
     "NICK c\r\n",
     0},
    {"AtMostOnePongWaitsUnsent",
     {kConnected, Pong("PONG :1"), Pong("PONG :2"), Line("QUIT :bye"), Pong("PONG :3"), kConnected,
      Pong("PONG :4"), Pong("PONG :5")},
     "PONG :1\r\nQUIT :bye\r\nPONG :4\r\n",
     0},
};

std::string Queued(const QSocket& socket) {
    std::string strQueued;
    for (int i = 0; i < socket.m_lstSend.GetCount(); ++i) {
        strQueued += socket.m_lstSend.GetAt(i).str();
    }
    return strQueued;
}

class SendPathTest : public ::testing::TestWithParam<SendCase> {};

TEST_P(SendPathTest, QueuesWhatTheRulesLetThrough) {
    QSocket socket(TRUE);
    ASSERT_NE(socket.GetStatus(), CONNECTED);
    CSendPath sendPath;
    sendPath.SetPaceInterval(0);  // these rows are about the welcome; pacing has its own tests
    for (const Step& step : GetParam().steps) {
        const CString str(std::string_view(step.strText));
        switch (step.nKind) {
            case Step::kLine:
                sendPath.SendLine(&socket, str);
                break;
            case Step::kAhead:
                sendPath.SendAhead(&socket, str);
                break;
            case Step::kPong:
                sendPath.SendPong(&socket, str);
                break;
            case Step::kClose:
                sendPath.Close();
                break;
            case Step::kConnected:
                sendPath.BeginConnection();
                break;
            case Step::kWelcome:
                sendPath.Welcome(&socket);
                break;
            case Step::kNewSession:
                sendPath.Reset();
                break;
        }
    }
    EXPECT_EQ(Queued(socket), GetParam().strQueued);
    EXPECT_EQ(sendPath.GetWaitingCount(), GetParam().nWaiting);
}

INSTANTIATE_TEST_SUITE_P(Rules, SendPathTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.pszName); });

// Without a socket nothing is sent and nothing waits; a welcome without one changes nothing.
TEST(SendPath, WithoutASocketNothingWaits) {
    CSendPath sendPath;
    sendPath.BeginConnection();
    sendPath.SendLine(nullptr, "JOIN #a");
    sendPath.SendPong(nullptr, "PONG :x");
    EXPECT_EQ(sendPath.GetWaitingCount(), 0);
    EXPECT_FALSE(sendPath.Welcome(nullptr));
    EXPECT_FALSE(sendPath.IsWelcomed());
}

// What a sender is told: a line is taken (sent or waiting) while the session's connection
// lasts, refused without a socket, once closed, and through a broken socket.
TEST(SendPath, TellsTheSenderWhetherTheLineWasTaken) {
    CSendPath sendPath;
    QSocket socket(TRUE);
    EXPECT_FALSE(sendPath.CanSend(nullptr));
    EXPECT_FALSE(sendPath.SendLine(nullptr, "NICK a"));
    EXPECT_TRUE(sendPath.CanSend(&socket));
    EXPECT_TRUE(sendPath.SendLine(&socket, "JOIN #a"));  // waits
    CStringList lines;
    lines.AddTail("PRIVMSG #a :one");
    lines.AddTail("PRIVMSG #a :two");
    EXPECT_TRUE(sendPath.SendLines(&socket, lines));
    EXPECT_TRUE(lines.IsEmpty());
    sendPath.Close();
    EXPECT_FALSE(sendPath.CanSend(&socket));
    EXPECT_FALSE(sendPath.SendLine(&socket, "NICK a"));
    lines.AddTail("PRIVMSG #a :three");
    EXPECT_FALSE(sendPath.SendLines(&socket, lines));
    EXPECT_TRUE(lines.IsEmpty());
    sendPath.Reset();
    EXPECT_TRUE(sendPath.SendLine(&socket, "NICK a"));
    socket.m_nStatus = BROKEN;
    EXPECT_FALSE(sendPath.CanSend(&socket));
    EXPECT_FALSE(sendPath.SendLine(&socket, "NICK b"));
    EXPECT_EQ(Queued(socket), "NICK a\r\n");
}

// Connected: the socket has made its connection, and the path still takes lines.
TEST(SendPath, IsConnectedOnlyWhileTheConnectionIsMadeAndTakesLines) {
    CSendPath sendPath;
    QSocket socket(TRUE);
    EXPECT_FALSE(sendPath.IsConnected(nullptr));
    EXPECT_FALSE(sendPath.IsConnected(&socket));  // still being connected
    socket.m_nStatus = CONNECTED;
    EXPECT_TRUE(sendPath.IsConnected(&socket));
    sendPath.Close();
    EXPECT_FALSE(sendPath.IsConnected(&socket));
    sendPath.Reset();
    EXPECT_TRUE(sendPath.IsConnected(&socket));
    socket.m_nStatus = BROKEN;
    EXPECT_FALSE(sendPath.IsConnected(&socket));
}

// The 510 bytes of a command line are counted up to its first line end.
TEST(SendPath, TellsACommandLineLongerThanAServerAccepts) {
    const std::string strFits(510, 'A');
    const std::pair<std::string, bool> cases[] = {
        {"", false},
        {strFits, false},
        {strFits + "A", true},
        {strFits + "\r\nMORE", false},
        {strFits + "\0MORE"s, false},
        {"\n" + strFits + "A", false},
    };
    for (const auto& [strLine, bTooLong] : cases) {
        EXPECT_EQ(static_cast<bool>(CSendPath::IsTooLong(CString(std::string_view(strLine)))),
                  bTooLong)
            << strLine.size();
    }
}

TEST(SendPath, ClassifiesByTheFirstWordInAnyLetterCase) {
    using Kind = CSendPath::LineKind;
    const std::pair<const char*, Kind> cases[] = {
        {"NICK a", Kind::kRegistration},
        {"user u h i :r", Kind::kRegistration},
        {"Pass x", Kind::kRegistration},
        {"CAP", Kind::kRegistration},
        {"AUTHENTICATE +", Kind::kRegistration},
        {"PONG :x", Kind::kKeeping},
        {"quit", Kind::kKeeping},
        {"JOIN #a", Kind::kOrdinary},
        {"NICKS a", Kind::kOrdinary},
        {"", Kind::kOrdinary},
        {"PING :x", Kind::kOrdinary},
    };
    for (const auto& [pszLine, kind] : cases) {
        EXPECT_EQ(CSendPath::Classify(pszLine), kind) << pszLine;
    }
}

}  // namespace
