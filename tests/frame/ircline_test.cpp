// Reading a server line's words in place: the parameters past the words kept in place, where the
// trailing parameter ends the words, and lines cut short.
#include "frame/ircline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// Words are found eight bytes at a time: against a plain split, every word length and blank
// position around those eight bytes, runs of blanks, and bytes that only differ from a blank
// in one bit (0x00, 0x21, 0xA0) or that borrow across bytes (0x01, 0x1F).
TEST(IrcLine, WordsMatchAPlainSplitAtEveryLengthAndPosition) {
    const auto plainSplit = [](std::string_view text) {
        std::vector<std::string> words;
        size_t i = 0;
        while (i < text.size()) {
            while (i < text.size() && text[i] == ' ') {
                ++i;
            }
            const size_t start = i;
            while (i < text.size() && text[i] != ' ') {
                ++i;
            }
            if (i > start) {
                words.emplace_back(text.substr(start, i - start));
            }
        }
        return words;
    };
    const std::string fillers[] = {"x", std::string(1, '\0'), "\x21", "\xA0", "\x01", "\x1F"};
    for (const std::string& filler : fillers) {
        for (int nFirst = 1; nFirst <= 19; ++nFirst) {
            for (int nBlanks = 1; nBlanks <= 3; ++nBlanks) {
                for (int nSecond = 1; nSecond <= 19; nSecond += 3) {
                    std::string command;
                    for (int i = 0; i < nFirst; ++i) {
                        command += filler;
                    }
                    std::string text = command + std::string(static_cast<size_t>(nBlanks), ' ');
                    for (int i = 0; i < nSecond; ++i) {
                        text += static_cast<char>('a' + i);
                    }
                    text += " z";
                    SCOPED_TRACE(testing::PrintToString(text));
                    const std::vector<std::string> words = plainSplit(text);
                    const CIrcLine line(text);
                    EXPECT_EQ(line.GetCommand(), words[0]);
                    EXPECT_EQ(line.GetParam(1), words[1]);
                    EXPECT_EQ(line.GetParam(2), words[2]);
                    EXPECT_EQ(line.GetParam(3), "");
                }
            }
        }
    }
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
