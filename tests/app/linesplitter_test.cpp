// Lines within 512 bytes when the server relays them: pieces cut at a blank, never inside a
// UTF-8 character, in order, together the whole text.
#include "app/linesplitter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/usertext.h"
#include "framework/base/Utf8.h"

namespace {

std::vector<std::string> Split(const std::string& head, const std::string& text,
                               const std::string& tail, int nMax) {
    CStringList list;
    CLineSplitter::Split(CString(head), CString(text), CString(tail), nMax, list);
    std::vector<std::string> lines;
    while (!list.IsEmpty()) {
        lines.push_back(list.RemoveHead().str());
    }
    return lines;
}

TEST(LineSplitter, RoomLeavesTheRelayPrefix) {
    // ":" nick "!" 10-byte user "@" 63-byte host " " before the line, CR LF after it.
    for (const std::string nick : {"a", "tolma", "ninechars"}) {
        const int nMax = CLineSplitter::MaxSentLine(CString(nick));
        EXPECT_EQ(static_cast<int>(1 + nick.size() + 1 + 10 + 1 + 63 + 1) + nMax + 2, 512);
    }
}

TEST(LineSplitter, PiecesAsATable) {
    struct Case {
        std::string text;
        int nMax;
        std::vector<std::string> lines;
    };
    const std::string e = "\xc3\xa9";  // é, two bytes
    const Case cases[] = {
        {"", 20, {}},
        {"short", 20, {"P :short"}},
        {"exactly twelve", 17, {"P :exactly twelve"}},  // 3 + 14 = 17: fits
        {"one two three", 10, {"P :one", "P : two", "P : three"}},
        {"abcdefghij", 8, {"P :abcde", "P :fghij"}},        // no blank: cut at the room
        {e + e + e, 6, {"P :" + e, "P :" + e, "P :" + e}},  // 3 bytes of room: never half an é
        {"a " + e + e, 8, {"P :a", "P : " + e + e}},
        {" abcdef", 6, {"P : ab", "P :cde", "P :f"}},  // a blank at the start is no place to cut
        {"\xe2\x82\xac", 4, {"P :\xe2\x82\xac"}},  // less room than one character: it goes whole
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Split("P :", c.text, "", c.nMax), c.lines);
    }
}

TEST(LineSplitter, TailEndsEachPiece) {
    const std::vector<std::string> lines = Split("P :\001ACTION ", "waves at all", "\001", 20);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "P :\001ACTION waves\001");
    EXPECT_EQ(lines[1], "P :\001ACTION  at all\001");
}

TEST(LineSplitter, LongMultiByteMessageGivesWholeTextInLinesThatFit) {
    std::string text;
    while (text.size() < 2000) {
        text +=
            "gr\xc3\xbc\xc3\x9f"
            "e \xe2\x82\xac\xf0\x9f\x98\x80 ";  // ü ß € 😀
        text += std::string(37, 'x');           // a word long enough to move the cuts around
    }
    CStringList list;
    CUserText::PrivmsgLines("#room", CString(text), "tolma", list);
    const int nMax = CLineSplitter::MaxSentLine("tolma");
    const std::string head = "PRIVMSG #room :";
    std::string joined;
    ASSERT_GT(list.GetCount(), 4);
    while (!list.IsEmpty()) {
        const std::string line = list.RemoveHead().str();
        EXPECT_LE(static_cast<int>(line.size()), nMax);
        ASSERT_EQ(line.rfind(head, 0), 0u) << line;
        const std::string piece = line.substr(head.size());
        EXPECT_TRUE(AfxIsUtf8(piece)) << piece;
        joined += piece;
    }
    EXPECT_EQ(joined, text);
}

}  // namespace
