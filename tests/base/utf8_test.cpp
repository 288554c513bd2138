#include <gtest/gtest.h>

#include <string>

#include "framework/base/Utf8.h"

namespace {

struct Utf8Case {
    const char* what;
    std::string bytes;
    bool valid;
};

TEST(Utf8Test, WellFormedTextOnly) {
    const Utf8Case cases[] = {
        {"empty", "", true},
        {"ASCII with controls", "a\tb\x01\x7f", true},
        {"two bytes", "\xC3\xA9", true},
        {"C1 control", "\xC2\x80", true},
        {"three bytes", "\xE2\x82\xAC", true},
        {"smallest three bytes", "\xE0\xA0\x80", true},
        {"noncharacter", "\xEF\xBF\xBE", true},
        {"four bytes", "\xF0\x9F\x98\x80", true},
        {"largest code point", "\xF4\x8F\xBF\xBF", true},
        {"lone continuation", "\x80", false},
        {"overlong two bytes", "\xC1\xBF", false},
        {"overlong NUL", "\xC0\x80", false},
        {"overlong three bytes", "\xE0\x9F\xBF", false},
        {"overlong four bytes", "\xF0\x8F\xBF\xBF", false},
        {"surrogate", "\xED\xA0\x80", false},
        {"above U+10FFFF", "\xF4\x90\x80\x80", false},
        {"five-byte form", "\xF8\x88\x80\x80\x80", false},
        {"cut short at the end", "ab\xE2\x82", false},
        {"missing continuation", "\xC3(", false},
        {"Latin-1", "caf\xE9", false},
    };
    for (const Utf8Case& c : cases) {
        EXPECT_EQ(AfxIsUtf8(c.bytes), c.valid) << c.what;
    }
}

// A byte with its top bit set is found wherever it stands: in an eight-byte word or in the
// bytes after the last whole word.
TEST(Utf8Test, AsciiHasNoByteWithTheTopBit) {
    EXPECT_TRUE(AfxIsAscii(""));
    EXPECT_TRUE(AfxIsAscii(std::string(17, '\x7f')));
    for (size_t nSize : {1u, 8u, 9u, 17u}) {
        for (size_t nAt = 0; nAt < nSize; ++nAt) {
            std::string bytes(nSize, 'a');
            bytes[nAt] = '\x80';
            EXPECT_FALSE(AfxIsAscii(bytes)) << nSize << " bytes, at " << nAt;
        }
    }
}

TEST(Utf8Test, CutNeverSplitsACharacter) {
    const std::string text =
        "ab\xE2\x82\xAC"
        "c";  // a b EURO c: 6 bytes
    const struct {
        int nMax;
        int length;
    } cases[] = {{10, 6}, {6, 6}, {5, 5}, {4, 2}, {3, 2}, {2, 2}, {0, 0}, {-1, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(AfxUtf8CutLength(text, c.nMax), c.length) << c.nMax;
    }
}

// Bytes that are not UTF-8 are one character each: the cut moves back only over a sequence it
// splits, never over a run of Latin-1 bytes.
TEST(Utf8Test, CutKeepsBytesThatAreNotUtf8) {
    const struct {
        std::string bytes;
        int nMax;
        int length;
    } cases[] = {
        {std::string(8, '\xA9'), 4, 4},  // continuation bytes with no lead
        {"ab\xE9xy", 3, 3},              // a Latin-1 letter that looks like a lead byte
        {"ab\xE9", 3, 3},
        {"a\xC3\xA9", 2, 1},  // cut short by the end of the bytes: still a split
        {"a\xC3", 1, 1},
        {"\xF0\x9F\x98\x80z", 3, 0},
        {"\xF0\x9F\x98\x80z", 4, 4},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AfxUtf8CutLength(c.bytes, c.nMax), c.length) << c.bytes << " " << c.nMax;
    }
}

}  // namespace
