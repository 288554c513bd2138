/*
 * Checks CString as a counted byte string: searching, slicing, comparing, formatting and direct
 * buffer access, then the framework prompts built from the string table. Positions count from 0,
 * and a failed search gives -1.
 */
#include <gtest/gtest.h>

#include "framework/base/CString.h"
#include "framework/base/StringTable.h"

namespace {

TEST(CStringTest, SearchAndSlices) {
    const CString s(":nick!user@host PRIVMSG #x :a:b");
    EXPECT_EQ(s.Find('!'), 5);
    // Starting at 1 skips the colon at position 0 and finds the one before the message text.
    EXPECT_EQ(s.Find(':', 1), 27);
    EXPECT_EQ(s.Find("PRIVMSG"), 16);
    EXPECT_EQ(s.Find('Z'), -1);
    EXPECT_EQ(s.ReverseFind(':'), 29);
    EXPECT_EQ(s.Mid(1, 4), CString("nick"));
    EXPECT_EQ(s.Left(5).SpanExcluding("!"), CString(":nick"));
    EXPECT_EQ(s.Right(3), CString("a:b"));
}

struct SliceCase {
    int first;
    int count;
    const char* expected;
};

TEST(CStringTest, MidClampsOutOfRangeArguments) {
    const CString s("abcdef");
    // A negative start becomes 0 and the count stays whole, so {-3, 2} gives "ab". A count past
    // the end is cut, and a start at or past the end, or a negative count, gives an empty string.
    const SliceCase cases[] = {{-3, 2, "ab"}, {4, 10, "ef"}, {6, 1, ""}, {9, 1, ""}, {2, -1, ""}};
    for (const SliceCase& c : cases) {
        EXPECT_EQ(s.Mid(c.first, c.count), CString(c.expected)) << c.first << "," << c.count;
    }
    EXPECT_EQ(s.Left(99), s);
    EXPECT_EQ(s.Right(-1), CString(""));
}

TEST(CStringTest, HoldsEveryByteCounted) {
    const char bytes[] = {'a', '\0', '\xff', 'b'};
    CString s(bytes, 4);
    EXPECT_EQ(s.GetLength(), 4);
    EXPECT_EQ(s.GetAt(2), '\xff');
    s += CString(bytes, 4);
    EXPECT_EQ(s.GetLength(), 8);
}

TEST(CStringTest, CompareNoCaseFoldsAsciiOnly) {
    EXPECT_EQ(CString("PrivMsg").CompareNoCase("privmsg"), 0);
    EXPECT_NE(CString("privmsg").CompareNoCase("privmsgx"), 0);
    // These bytes are a Latin-1 capital and small letter; they stay different because only ASCII
    // letters are folded.
    EXPECT_NE(CString("\xc9").CompareNoCase("\xe9"), 0);
}

TEST(CStringTest, FormatAndBuffer) {
    CString s;
    s.Format("Error: %d -- %s %d", 10061, "net/socket.cpp", 42);
    EXPECT_EQ(s, CString("Error: 10061 -- net/socket.cpp 42"));
    char* p = s.GetBuffer(128);
    p[0] = 'X';
    p[1] = '\0';
    // Without an argument the new length is taken from the first NUL, so the string shrinks from
    // 33 characters to 1.
    s.ReleaseBuffer();
    EXPECT_EQ(s, CString("X"));
}

TEST(CStringTest, FrameworkPromptsFillPlaceholders) {
    CString s;
    AfxFormatString2(s, 0xF112, "1", "32766");
    EXPECT_EQ(s, CString("Please enter an integer between 1 and 32766."));
    AfxFormatString1(s, 0xF114, "15");
    EXPECT_EQ(s, CString("Please enter no more than 15 characters."));
}

}  // namespace
