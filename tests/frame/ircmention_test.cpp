// The nickname rule: a line names the user when it holds the nickname as a word of its own,
// letters compared as IRC compares nicknames.
#include "frame/ircmention.h"

#include <gtest/gtest.h>

namespace {

struct MentionCase {
    const char* text;
    const char* nickname;
    bool named;
};

const MentionCase kCases[] = {
    {"bob: hi", "bob", true},
    {"alice: hi bob", "bob", true},
    {"alice: bob, look", "bob", true},
    {"alice: (bob)", "bob", true},
    {"alice: @bob!", "bob", true},
    {"alice: bob's turn", "bob", true},
    {"alice: BOB and Bob", "bob", true},       // ASCII case ignored
    {"alice: hi Bob[m]", "bob{M}", true},      // [ ] are the same letters as { }
    {"alice: ask foo\\bar", "FOO|BAR", true},  // and \ as |
    {"alice: bobby", "bob", false},            // part of a longer word
    {"alice: abob", "bob", false},
    {"alice: bob_", "bob", false},  // _ ^ - ` are nickname letters too
    {"alice: bob-", "bob", false},
    {"alice: ^bob", "bob", false},
    {"alice: b o b", "bob", false},
    {"alice: hi", "", false},
    {"bo", "bob", false},
    {"alice: caf\xc3\xa9 bob\xc3\xa9", "bob", true},  // a byte of another character ends a word
    {"*** bob has joined channel #x", "bob", true},
    {"alice: hi {x}y and more", "[X]Y", true},   // a first letter in its other form
    {"alice: bobby and then bob", "bob", true},  // a later place after a near miss
    {"alice: bobby and then bobby", "bob", false},
};

TEST(IrcMentionTest, NamesTheNicknameAsAWord) {
    for (const MentionCase& c : kCases) {
        EXPECT_EQ(CIrcMention::NamesNickname(c.text, c.nickname) != FALSE, c.named)
            << c.text << " / " << c.nickname;
    }
}

}  // namespace
