// User text becomes command lines without smuggled line breaks.
#include "app/usertext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Drains the list from its head, so the vector holds the command lines in list order and a case
// can compare them all at once.
std::vector<std::string> Privmsg(const std::string& recipient, const std::string& text) {
    CStringList list;
    CUserText::PrivmsgLines(CString(recipient), CString(text), "tolma", list);
    std::vector<std::string> lines;
    while (!list.IsEmpty()) {
        lines.push_back(list.RemoveHead().str());
    }
    return lines;
}

TEST(UserText, OnePrivmsgPerNonEmptyLine) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    // CR, LF and NUL each end a line, and empty pieces are dropped, so "one\n\ntwo\r" gives two
    // lines, not four. The NUL case passes its length, 6, because a plain literal would stop at
    // "x".
    const Case cases[] = {
        {"hello", {"PRIVMSG ann :hello"}},
        {"", {}},
        {"\r\n\r\n", {}},
        {"one\r\ntwo", {"PRIVMSG ann :one", "PRIVMSG ann :two"}},
        {"one\n\ntwo\r", {"PRIVMSG ann :one", "PRIVMSG ann :two"}},
        {"a: b :c", {"PRIVMSG ann :a: b :c"}},
        {std::string("x\0QUIT", 6), {"PRIVMSG ann :x", "PRIVMSG ann :QUIT"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Privmsg("ann", c.text), c.lines);
    }
}

TEST(UserText, RecipientIsCutAtItsFirstLineBreak) {
    EXPECT_EQ(Privmsg("ann\r\nQUIT", "hi"), std::vector<std::string>{"PRIVMSG ann :hi"});
}

TEST(UserText, FirstLineStopsAtAnyLineBreak) {
    EXPECT_EQ(CUserText::FirstLine("MODE #x +i").str(), "MODE #x +i");
    EXPECT_EQ(CUserText::FirstLine("JOIN #a\r\nJOIN #b").str(), "JOIN #a");
    EXPECT_EQ(CUserText::FirstLine("WHO\rQUIT").str(), "WHO");
    // The count of 3 brings the NUL and the "B" into the CString; the cut then falls at the NUL,
    // as it does at CR or LF.
    EXPECT_EQ(CUserText::FirstLine(CString(std::string_view("A\0B", 3))).str(), "A");
    EXPECT_EQ(CUserText::FirstLine("").str(), "");
}

}  // namespace
