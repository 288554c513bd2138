// Reading a server line's words in place: the parameters past the words kept in place, where the
// trailing parameter ends the words, and lines cut short.
#include "frame/ircline.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A MODE line with twenty parameters before its trailing one: more words than the line keeps
// in place.
std::string LongModeLine() {
    std::string line = ":op!u@h MODE #x";
    for (int i = 2; i <= 20; ++i) {
        line += "  p" + std::to_string(i);
    }
    return line + " :the trailing one\r\n";
}

TEST(IrcLine, ParametersPastTheKeptWordsAreFoundAgain) {
    const std::string text = LongModeLine();
    const CIrcLine line(text);
    EXPECT_EQ(line.GetCommand(), "MODE");
    EXPECT_EQ(line.GetParam(1), "#x");
    EXPECT_EQ(line.GetParam(15), "p15");
    EXPECT_EQ(line.GetParam(16), "p16");
    EXPECT_EQ(line.GetParam(20), "p20");
    EXPECT_EQ(line.GetParam(21), "the trailing one");
    EXPECT_EQ(line.GetParam(22), "");
    EXPECT_EQ(line.GetRestAfterParam(18), " p19  p20 :the trailing one");
    EXPECT_EQ(line.GetRestAfterParam(21), "");
}

TEST(IrcLine, WordsEndAtTheTrailingParameter) {
    const CIrcLine line(std::string_view(":a!b@c KICK #x :ann spam :: x\n"));
    EXPECT_EQ(line.GetParam(1), "#x");
    EXPECT_EQ(line.GetParam(2), "ann spam :: x");
    EXPECT_EQ(line.GetParam(3), "");
    EXPECT_EQ(line.GetTextAfterFirstColon(), "ann spam :: x");
    EXPECT_EQ(line.GetTextAfterLastColon(), " x");
}

// Lines cut short read as empty words, never past their end.
TEST(IrcLine, ShortLinesGiveEmptyWords) {
    struct Case {
        const char* pszLine;
        const char* pszCommand;
        const char* pszParam1;
        const char* pszRest1;
    };
    const Case cases[] = {
        {"", "", "", ""},
        {":", "", "", ""},
        {":p", "", "", ""},
        {":p CMD", "CMD", "", ""},
        {":p CMD x", "CMD", "x", ""},
        {":p CMD x ", "CMD", "x", ""},
        {"CMD :", "CMD", "", ""},
        {"CMD x :", "CMD", "x", ""},
        {"   \r\n", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszLine);
        const CIrcLine line{std::string_view(c.pszLine)};
        EXPECT_EQ(line.GetCommand(), c.pszCommand);
        EXPECT_EQ(line.GetParam(1), c.pszParam1);
        EXPECT_EQ(line.GetRestAfterParam(1), c.pszRest1);
    }
}

TEST(IrcLine, CommandComparedIgnoringCaseUpToAZeroByte) {
    const std::string text("PrivMsg\0x #y :z\r\n", 17);
    const CIrcLine line(text);
    EXPECT_TRUE(line.IsCommand("privmsg"));
    EXPECT_FALSE(line.IsCommand("privms"));
    EXPECT_FALSE(line.IsCommand("privmsgs"));
    EXPECT_FALSE(CIrcLine(std::string_view("PART #x")).IsCommand("part2"));
}

}  // namespace
