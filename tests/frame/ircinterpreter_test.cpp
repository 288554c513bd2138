// The interpreter alone: one row per server line and what it produces.
#include "frame/ircinterpreter.h"

#include <gtest/gtest.h>

#include "tests/support/ServerLineCases.h"

namespace {

// Runs once for each row of ServerLineCases(). The fixture holds nothing of its own; what carries
// over from one line to the next is the global g_bNamesHeaderShown, so a test that depends on it
// sets it first.
class InterpretServerLine : public ::testing::TestWithParam<ServerLineCase> {};

TEST_P(InterpretServerLine, ProducesExactTextInItsWindow) {
    const ServerLineCase& c = GetParam();
    // Without this a row with a names reply would give its header or not depending on which test
    // ran before it.
    g_bNamesHeaderShown = 0;
    const CIrcAction action = CIrcInterpreter::Interpret(CString(c.strLine));
    EXPECT_EQ(action.nKind, c.nKind);
    if (c.nKind == CIrcAction::kWriteChannel) {
        EXPECT_EQ(action.strChannel.str(), c.strChannel);
    }
    // For these two kinds the text is not compared, so strText in such a row has no effect.
    if (c.nKind != CIrcAction::kNothing && c.nKind != CIrcAction::kWelcome) {
        EXPECT_EQ(action.strText.str(), c.strText);
    }
}

// The row's name becomes part of the test's name, and gtest accepts only unique names there, made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rows, InterpretServerLine, ::testing::ValuesIn(ServerLineCases()),
                         [](const auto& info) { return std::string(info.param.pszName); });

// The four calls share the flag and run before the checks, so their order matters: the first 353
// sets it, the second finds it set and gives only five blanks and its names, 366 clears it, and
// the last 353 opens a new header.
TEST(InterpretNames, OneHeaderAcrossTwoRepliesUntilEndOfNames) {
    g_bNamesHeaderShown = 0;
    const CIrcAction first = CIrcInterpreter::Interpret(":srv 353 me = #x :@op ann bob\r\n");
    // The colon inside the names is part of the text; only the one that opens the trailing
    // parameter goes.
    const CIrcAction second = CIrcInterpreter::Interpret(":srv 353 me = #x :carl: dee\r\n");
    const CIrcAction end = CIrcInterpreter::Interpret(":srv 366 me #x :End of NAMES list\r\n");
    const CIrcAction again = CIrcInterpreter::Interpret(":srv 353 me @ #y :eve\n");

    EXPECT_EQ(first.nKind, CIrcAction::kWriteActive);
    EXPECT_EQ(first.strText.str(), "*** Users on channel\t#x     @op ann bob");
    EXPECT_EQ(second.nKind, CIrcAction::kWriteActive);
    EXPECT_EQ(second.strText.str(), "     carl: dee");
    EXPECT_EQ(end.nKind, CIrcAction::kNothing);
    // Set again by the reply for #y, which ran after the 366.
    EXPECT_EQ(g_bNamesHeaderShown, 1);
    EXPECT_EQ(again.strText.str(), "*** Users on channel\t#y     eve");
}

TEST(InterpretNames, EndOfNamesClearsTheFlagAndShowsNothing) {
    g_bNamesHeaderShown = 1;
    const CIrcAction end = CIrcInterpreter::Interpret(":srv 366 me #x :End\r\n");
    EXPECT_EQ(end.nKind, CIrcAction::kNothing);
    EXPECT_EQ(g_bNamesHeaderShown, 0);
}

TEST(InterpretNames, ReplyWithoutHeaderWhileFlagIsSet) {
    // Set by hand, as if an earlier reply had shown the header; the text is then the five blanks
    // and the names, without the channel.
    g_bNamesHeaderShown = 1;
    EXPECT_EQ(CIrcInterpreter::Interpret(":srv 353 me = #x :ann\r\n").strText.str(), "     ann");
}

// Only the line end is cut: a CR elsewhere and bytes of any value reach the text unchanged.
TEST(InterpretBytes, TextKeepsEveryByteButTheLineEnd) {
    struct Case {
        const char* pszLine;
        std::string strText;
    };
    // In the first row the end "\r\r\n" loses its LF and one CR, so the other CR stays behind the
    // b.
    const Case cases[] = {
        {":ann!u@h PRIVMSG #x :a\rb\r\r\n", "ann: a\rb\r"},
        {":\xe9!u@h PRIVMSG #x :\xff\xfe\x80 caf\xc3\xa9\n", "\xe9: \xff\xfe\x80 caf\xc3\xa9"},
        {":srv 372 me :\x01\x7f\xc0\r\n", "\x01\x7f\xc0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszLine);
        const CIrcAction action = CIrcInterpreter::Interpret(c.pszLine);
        EXPECT_NE(action.nKind, CIrcAction::kNothing);
        EXPECT_EQ(action.strText.str(), c.strText);
    }
}

// A names reply with parameters missing still shows its header and fills nothing in.
TEST(InterpretNames, MissingParametersCountAsEmpty) {
    struct Case {
        const char* pszLine;
        std::string strText;
    };
    // The text is the header, a tab, the channel, five blanks and the names. With channel and
    // names both missing, the five blanks follow the tab directly.
    const Case cases[] = {
        {":srv 353 me = #x\r\n", "*** Users on channel\t#x     "},
        {":srv 353 me = :#x\r\n", "*** Users on channel\t#x     "},
        {":srv 353 me =\r\n", "*** Users on channel\t     "},
        {":srv 353\r\n", "*** Users on channel\t     "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszLine);
        // Each reply sets the flag, so without the reset the second row would already come back
        // without its header.
        g_bNamesHeaderShown = 0;
        const CIrcAction action = CIrcInterpreter::Interpret(c.pszLine);
        EXPECT_EQ(action.nKind, CIrcAction::kWriteActive);
        EXPECT_EQ(action.strText.str(), c.strText);
    }
}

// Whatever the bytes, the interpreter returns; a long line keeps its message whole.
TEST(InterpretRobustness, OddLinesDoNotStopIt) {
    // Longer than a 16-bit length can count.
    const std::string strLong(70000, 'a');
    // Among these are empty prefixes, numerics without their parameters, a negative number and one
    // too large for 64 bits.
    const char* const lines[] = {"\r",
                                 "\r\r\n",
                                 ":",
                                 "::",
                                 ": PRIVMSG",
                                 ":!",
                                 ":! PRIVMSG #x :",
                                 ":a!b PRIVMSG #x",
                                 ":srv 353",
                                 ":srv 332",
                                 ":srv 372",
                                 ":srv -5 x",
                                 ":srv 99999999999999999999 x",
                                 "\t\t",
                                 "PING"};
    for (const char* pszLine : lines) {
        SCOPED_TRACE(pszLine);
        // The result is ignored: the row passes when the call comes back.
        CIrcInterpreter::Interpret(pszLine);
    }
    const CIrcAction action =
        CIrcInterpreter::Interpret(CString(":a!b@c PRIVMSG #x :" + strLong + "\r\n"));
    // The 3 are the nickname, the colon and the blank of "a: " before the message.
    EXPECT_EQ(action.strText.GetLength(), 3 + 70000);
}

}  // namespace
