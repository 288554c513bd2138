/*
 * Checks that user text is cut at CR and LF into non-empty lines with NULs dropped, and that text
 * leaving no line still yields one empty string.
 */
#include <gtest/gtest.h>

#include "channel/userlines.h"

namespace {

struct SplitCase {
    CString text;
    std::vector<CString> lines;
};

TEST(UserLinesTest, SplitsIntoNonEmptyLinesWithoutBreaksOrNuls) {
    const SplitCase cases[] = {
        {"hello", {"hello"}},
        {"", {""}},
        {"\r\n\r\n", {""}},
        {"one\r\ntwo", {"one", "two"}},
        {"one\n\ntwo\r", {"one", "two"}},
        {"a\rb", {"a", "b"}},
        {CString("x\0y", 3), {"xy"}},
        {"  \r\n", {"  "}},
    };
    for (const SplitCase& c : cases) {
        EXPECT_EQ(SplitUserLines(c.text), c.lines) << c.text.str();
    }
}

TEST(UserLinesTest, StripLineBreaksRemovesCrLfAndNul) {
    // Length 8 covers the embedded NUL and the literal's terminator.
    EXPECT_EQ(StripLineBreaks(CString("#a\r\nb\0c", 8)), CString("#abc"));
    EXPECT_EQ(StripLineBreaks("#plain"), CString("#plain"));
}

}  // namespace
