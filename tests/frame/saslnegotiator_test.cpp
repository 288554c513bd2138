// The login of a registration, fed the server's lines: what the client sends back, which lines
// it takes for itself, and the one failure text of each way a login fails.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/saslnegotiator.h"
#include "framework/base/AfxClock.h"

namespace {

// Runs CSaslNegotiator without a socket: each test plays the server by passing in lines and
// compares what comes back with the expected text. An account is prepared first, then Begin gives
// the opening line, and Feed takes one server line at a time, filling a send list, a failure and a
// notice, and telling whether it took the line. FeedAll gathers all that into an Outcome. The
// timeout tests replace the clock with a global counter, so time passes only when a test adds to
// it. The last test checks how a long encoded message is cut up.
const char kLoginLine[] = "AUTHENTICATE YWxpY2UAYWxpY2UAczNjcmV0";  // alice, alice, s3cret
// The host in this text is the second argument PrepareAlice gives to Prepare. The same text is
// expected for a missing capability, a missing PLAIN, a refused request, a server without CAP and
// a welcome that comes too early.
const char kNoLogin[] = "irc.example.net offers no SASL login; connected without logging in.";

// Order is kept within each list but not between them, so an Outcome cannot show whether a failure
// was reported before or after a line was sent.
struct Outcome {
    std::vector<std::string> sent;
    std::vector<std::string> failures;
    std::vector<std::string> notices;
    std::vector<std::string> passed;  // the server lines not taken by the login
};

// Begins the registration (unless bBegin is false: it began already), then feeds the lines.
Outcome FeedAll(CSaslNegotiator& login, const std::vector<std::string>& server,
                bool bBegin = true) {
    Outcome outcome;
    // Begin returns an empty string when there is no login to make, and then nothing is recorded
    // as sent.
    const CString strFirst = bBegin ? login.Begin() : CString();
    if (!strFirst.IsEmpty()) {
        outcome.sent.push_back(strFirst.str());
    }
    for (const std::string& strLine : server) {
        // Fresh for each server line, so a text set by one line is not counted again for the next.
        CStringList listSend;
        CString strFailure;
        CString strNotice;
        // The line end is added here, so the tables hold bare lines. A false result means the
        // login left the line to the rest of the client.
        if (!login.Feed((strLine + "\r\n").c_str(), listSend, strFailure, strNotice)) {
            outcome.passed.push_back(strLine);
        }
        // One server line can bring several lines to send; taking them from the head keeps their
        // order.
        while (!listSend.IsEmpty()) {
            outcome.sent.push_back(listSend.RemoveHead().str());
        }
        if (!strFailure.IsEmpty()) {
            outcome.failures.push_back(strFailure.str());
        }
        if (!strNotice.IsEmpty()) {
            outcome.notices.push_back(strNotice.str());
        }
    }
    return outcome;
}

// Prepare empties the caller's password string, so it needs a variable of its own rather than a
// literal. The check runs for each test that prepares a login here.
void PrepareAlice(CSaslNegotiator& login) {
    CString strPassword = "s3cret";
    login.Prepare("alice", "irc.example.net", strPassword);
    EXPECT_TRUE(strPassword.IsEmpty());
}

struct LoginCase {
    const char* name;
    std::vector<std::string> server;
    std::vector<std::string> sent;  // after CAP LS 302
    std::vector<std::string> failures;
    std::vector<std::string> passed;
};

// Brings a login to the point where the password has been sent and the verdict is still open. Rows
// append the server's verdict to it.
const std::vector<std::string> kToPlain = {":irc CAP * LS :multi-prefix sasl=PLAIN,EXTERNAL ",
                                           ":irc CAP alice ACK :sasl", "AUTHENTICATE +"};

// Takes the first list by value, so the shared constants stay unchanged when a row extends them.
std::vector<std::string> With(std::vector<std::string> lines,
                              const std::vector<std::string>& more) {
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

// One line for each line of kToPlain: the capability list brings the request, the ACK brings the
// choice of PLAIN, and the plus brings the encoded account and password.
const std::vector<std::string> kSentToPlain = {"CAP REQ :sasl", "AUTHENTICATE PLAIN", kLoginLine};

TEST(SaslNegotiatorTest, EachServerAnswerGetsItsLinesAndAtMostOneFailure) {
    // Several rows check that a line is taken yet brings nothing new. A 906 after a 904 adds no
    // second failure or CAP END, and a CAP list after the 421 is swallowed without a request. The
    // capability must match as a whole word, so saslx and sasl-x do not count, while the mechanism
    // name matches in either case.
    const LoginCase cases[] = {
        {"logged in",
         With(kToPlain, {":irc 900 alice alice!u@h alice :You are now logged in as alice",
                         ":irc 903 alice :SASL authentication successful", ":irc 001 alice :Hi"}),
         With(kSentToPlain, {"CAP END"}),
         {},
         {":irc 001 alice :Hi"}},
        {"the challenge as a trailing parameter",
         {":irc CAP * LS :sasl=PLAIN", ":irc CAP alice ACK :sasl ", ":irc AUTHENTICATE :+",
          ":irc 903 alice :ok"},
         With(kSentToPlain, {"CAP END"}),
         {},
         {}},
        {"a list over three lines, without prefix",
         {"CAP * LS * :multi-prefix", "CAP * LS * :away-notify", "CAP * LS :account-tag sasl",
          "CAP * ACK :sasl", "AUTHENTICATE +", ":irc 903 alice :ok"},
         With(kSentToPlain, {"CAP END"}),
         {},
         {}},
        {"sasl in a continued line",
         {":irc CAP * LS * :sasl=EXTERNAL,plain", ":irc CAP * LS :multi-prefix"},
         {"CAP REQ :sasl"},
         {},
         {}},
        {"no sasl", {":irc CAP * LS :multi-prefix saslx sasl-x"}, {"CAP END"}, {kNoLogin}, {}},
        {"sasl without PLAIN",
         {":irc CAP * LS :sasl=EXTERNAL,SCRAM-SHA-256"},
         {"CAP END"},
         {kNoLogin},
         {}},
        {"the capability refused",
         {":irc CAP * LS :sasl", ":irc CAP alice NAK :sasl", ":irc 001 alice :Hi"},
         {"CAP REQ :sasl", "CAP END"},
         {kNoLogin},
         {":irc 001 alice :Hi"}},
        {"wrong password, then the abort reply",
         With(kToPlain, {":irc 904 alice :SASL authentication failed", ":irc 906 alice :aborted"}),
         With(kSentToPlain, {"CAP END"}),
         {"The server refused the login for alice: SASL authentication failed"},
         {}},
        {"message too long",
         With(kToPlain, {":irc 905 alice :SASL message too long"}),
         With(kSentToPlain, {"CAP END"}),
         {"The server refused the login for alice: SASL message too long"},
         {}},
        {"aborted",
         With(kToPlain, {":irc 906 alice :SASL authentication aborted"}),
         With(kSentToPlain, {"CAP END"}),
         {"The server refused the login for alice: SASL authentication aborted"},
         {}},
        {"nickname locked",
         With(kToPlain, {":irc 902 alice :You must use a nick assigned to you"}),
         With(kSentToPlain, {"CAP END"}),
         {"The server refused the login for alice: You must use a nick assigned to you"},
         {}},
        {"mechanisms without PLAIN, then the failure",
         {":irc CAP * LS :sasl", ":irc CAP alice ACK :sasl",
          ":irc 908 alice EXTERNAL,SCRAM :are available SASL mechanisms",
          ":irc 904 alice :SASL authentication failed"},
         {"CAP REQ :sasl", "AUTHENTICATE PLAIN", "CAP END"},
         {kNoLogin},
         {}},
        {"mechanisms with PLAIN",
         With(kToPlain, {":irc 908 alice PLAIN :are available"}),
         kSentToPlain,
         {},
         {}},
        {"already logged in",
         With(kToPlain, {":irc 907 alice :already"}),
         With(kSentToPlain, {"CAP END"}),
         {},
         {}},
        {"a server that knows no CAP",
         {":irc 421 * CAP :Unknown command", ":irc 001 alice :Hi", ":irc CAP * LS :sasl"},
         {},
         {kNoLogin},
         {":irc 001 alice :Hi"}},
        {"another unknown command is none of the login's",
         {":irc 421 * FOO :Unknown command", ":irc CAP * LS :sasl"},
         {"CAP REQ :sasl"},
         {},
         {":irc 421 * FOO :Unknown command"}},
        {"a welcome without negotiation",
         {":irc 001 alice :Hi", ":irc 904 alice :late"},
         {},
         {kNoLogin},
         {":irc 001 alice :Hi"}},
        {"lines of the session pass",
         {":irc NOTICE * :Looking up your hostname", "PING :x", ":irc 005 alice A=1 :ok"},
         {},
         {},
         {":irc NOTICE * :Looking up your hostname", "PING :x", ":irc 005 alice A=1 :ok"}},
        {"capabilities announced later",
         With(kToPlain, {":irc 903 alice :ok", ":irc CAP alice NEW :away-notify"}),
         With(kSentToPlain, {"CAP END"}),
         {},
         {}},
    };
    for (const LoginCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new object for each row, because a prepared login is used up by one registration.
        CSaslNegotiator login;
        PrepareAlice(login);
        const Outcome outcome = FeedAll(login, c.server);
        // Begin's own line is put in front here, which is why the rows leave it out. Whole lists
        // are compared, so an extra CAP END or a repeated failure also fails the row.
        EXPECT_EQ(outcome.sent, With({"CAP LS 302"}, c.sent));
        EXPECT_EQ(outcome.failures, c.failures);
        EXPECT_EQ(outcome.passed, c.passed);
    }
}

// Only the trailing parameter of a 900 or 903 is shown, after three asterisks; the nickname, mask
// and account before it are dropped.
TEST(SaslNegotiatorTest, TheLoggedInAndSucceededRepliesAreShown) {
    CSaslNegotiator login;
    PrepareAlice(login);
    const Outcome outcome =
        FeedAll(login, With(kToPlain, {":irc 900 alice a!u@h alice :You are now logged in as alice",
                                       ":irc 903 alice :SASL authentication successful"}));
    EXPECT_EQ(outcome.notices, std::vector<std::string>({"*** You are now logged in as alice",
                                                         "*** SASL authentication successful"}));
}

TEST(SaslNegotiatorTest, WithoutAnAccountNothingIsSentOrTaken) {
    CSaslNegotiator login;
    // The first two lines are ones a prepared login would take; without an account all three are
    // passed on.
    const Outcome outcome =
        FeedAll(login, {":irc CAP * LS :sasl", ":irc 904 a :x", ":irc 001 a :Hi"});
    EXPECT_TRUE(outcome.sent.empty());
    EXPECT_TRUE(outcome.failures.empty());
    EXPECT_EQ(outcome.passed.size(), 3u);

    CSaslNegotiator cancelled;
    PrepareAlice(cancelled);
    // Cancelling after Prepare has the same effect as never preparing: the next Begin returns
    // nothing to send.
    cancelled.Cancel();
    EXPECT_FALSE(cancelled.IsPrepared());
    EXPECT_TRUE(cancelled.Begin().IsEmpty());
}

TEST(SaslNegotiatorTest, ALoginIsMadeOnceThenTheNextRegistrationGoesWithout) {
    CSaslNegotiator login;
    PrepareAlice(login);
    FeedAll(login, With(kToPlain, {":irc 903 alice :ok"}));
    EXPECT_FALSE(login.IsRunning());
    // No Prepare came in between, so the finished login is not repeated.
    EXPECT_TRUE(login.Begin().IsEmpty());
}

// Milliseconds. It is global because the clock is set as a plain function, which has no object to
// read the time from.
unsigned long long g_now = 0;
unsigned long long TestClock() {
    return g_now;
}

class SaslTimeoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set anew for each test, so the time added by one does not carry over into the next.
        g_now = 1000000;
        AfxSetClock(&TestClock);
    }
    // Takes TestClock out again, so that tests outside this fixture do not run on a clock that
    // stands still.
    void TearDown() override { AfxSetClock(nullptr); }

    // Makes a single timeout check at the present g_now and collects its result; the passed and
    // notices lists stay empty.
    Outcome Check(CSaslNegotiator& login) {
        Outcome outcome;
        CStringList listSend;
        CString strFailure;
        login.CheckTimeout(listSend, strFailure);
        while (!listSend.IsEmpty()) {
            outcome.sent.push_back(listSend.RemoveHead().str());
        }
        if (!strFailure.IsEmpty()) {
            outcome.failures.push_back(strFailure.str());
        }
        return outcome;
    }
};

// Thirty seconds without an answer to a step give the login up, once; each answer gives the
// server thirty seconds more.
TEST_F(SaslTimeoutTest, SilenceForThirtySecondsGivesTheLoginUpOnce) {
    struct Case {
        const char* name;
        std::vector<std::string> server;
        std::vector<std::string> sent;
    };
    // Each row stops the server at a later step. Once AUTHENTICATE PLAIN has gone out, the
    // exchange is aborted with an asterisk before CAP END; before that, CAP END alone is enough.
    const Case cases[] = {
        {"no answer to CAP LS", {}, {"CAP END"}},
        {"a list that does not end", {":irc CAP * LS * :multi-prefix"}, {"CAP END"}},
        {"no answer to the request", {":irc CAP * LS :sasl"}, {"CAP END"}},
        {"silence after AUTHENTICATE PLAIN",
         {":irc CAP * LS :sasl", ":irc CAP a ACK :sasl"},
         {"AUTHENTICATE *", "CAP END"}},
        {"silence after the password", kToPlain, {"AUTHENTICATE *", "CAP END"}},
    };
    const char kTimedOut[] =
        "irc.example.net did not answer the login; connected without logging in.";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSaslNegotiator login;
        PrepareAlice(login);
        // Begin is called here so that the wait starts at a known time; FeedAll is therefore told
        // not to call it again.
        EXPECT_EQ(login.Begin(), "CAP LS 302");
        if (!c.server.empty()) {
            g_now += 20000;
            FeedAll(login, c.server, false);  // the last answer came 20 s after the start
        }
        // One millisecond short of the limit. In rows with answers this is 20 s plus almost 30 s
        // after Begin, so a limit counted from the start instead of the last answer would fail
        // here.
        g_now += CSaslNegotiator::kAnswerTimeoutMs - 1;
        Outcome early = Check(login);
        EXPECT_TRUE(early.sent.empty());
        EXPECT_TRUE(early.failures.empty());
        // The limit itself already counts as too late.
        g_now += 1;
        const Outcome late = Check(login);
        EXPECT_EQ(late.sent, c.sent);
        EXPECT_EQ(late.failures, std::vector<std::string>{kTimedOut});
        EXPECT_FALSE(login.IsRunning());
        // Long after giving up, another check must not send CAP END a second time.
        g_now += 100000;
        EXPECT_TRUE(Check(login).sent.empty());
    }
}

TEST_F(SaslTimeoutTest, AFinishedLoginNeverTimesOut) {
    CSaslNegotiator login;
    PrepareAlice(login);
    FeedAll(login, With(kToPlain, {":irc 903 alice :ok"}));
    // Ten times the limit, so a wait left running after the 903 would show.
    g_now += 10 * CSaslNegotiator::kAnswerTimeoutMs;
    const Outcome outcome = Check(login);
    EXPECT_TRUE(outcome.sent.empty());
    EXPECT_TRUE(outcome.failures.empty());
}

// An encoded message goes in pieces of 400; a last piece of exactly 400 is followed by
// "AUTHENTICATE +", which tells the server that nothing more comes.
TEST(SaslPiecesTest, PiecesOf400AndAClosingPlusAfterAFullLastPiece) {
    struct Case {
        int nLength;
        std::vector<int> pieces;
        bool bPlus;
    };
    // The lengths are multiples of four, as padded base64 has. 404 gives 400 and 4, and the short
    // piece ends the message; 800 gives two full pieces, so the plus must follow.
    const Case cases[] = {
        {4, {4}, false},
        {396, {396}, false},
        {400, {400}, true},
        {404, {400, 4}, false},
        {800, {400, 400}, true},
        {1200, {400, 400, 400}, true},
        {1204, {400, 400, 400, 4}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nLength);
        CString strEncoded;
        for (int i = 0; i < c.nLength; ++i) {
            // The alphabet does not divide 400 evenly, so pieces start with different letters: A
            // at 0, K at 400, U at 800. Swapped or repeated pieces therefore change the joined
            // text.
            strEncoded += static_cast<char>('A' + i % 26);
        }
        CStringList listSend;
        CSaslNegotiator::AuthenticateLines(strEncoded, listSend);
        CString strJoined;
        size_t nPiece = 0;
        for (; nPiece < c.pieces.size(); ++nPiece) {
            // Stops the test before a line is taken from an empty list.
            ASSERT_FALSE(listSend.IsEmpty());
            const CString strLine = listSend.RemoveHead();
            ASSERT_EQ(strLine.Left(13), "AUTHENTICATE ");
            // 13 is the length of the command with its space, so only the payload is measured.
            EXPECT_EQ(strLine.GetLength() - 13, c.pieces[nPiece]);
            strJoined += strLine.Mid(13);
        }
        EXPECT_EQ(strJoined, strEncoded);
        if (c.bPlus) {
            ASSERT_FALSE(listSend.IsEmpty());
            EXPECT_EQ(listSend.RemoveHead(), "AUTHENTICATE +");
        }
        // Catches a plus sent after a short last piece, as well as any surplus piece.
        EXPECT_TRUE(listSend.IsEmpty());
    }
}

}  // namespace
