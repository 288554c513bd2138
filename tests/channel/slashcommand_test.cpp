// How a typed line reads: channel text or a '/' command, one row per line.
#include "channel/slashcommand.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SlashCommand, LinesAsATable) {
    using K = CSlashCommand;
    struct Case {
        std::string line;
        CSlashCommand::Kind kind;
        // The channel, nickname, target or channel text, or for kUsage the usage line to show;
        // empty for the kinds that carry their text in rest.
        std::string first;
        // One blank after the target is dropped and the others stay, so "/MsG bob  two  blanks"
        // leaves " two  blanks". For kServer this is the whole line, its command word in capitals.
        std::string rest;
    };
    // The command word is matched whole and in either letter case, so "/joinx" is no join but
    // falls to kServer. A blank before or right after the slash makes the line plain text, and a
    // doubled slash loses one.
    const Case cases[] = {
        {"hello", K::kText, "hello", ""},
        {"/", K::kText, "/", ""},
        {"/ spaced", K::kText, "/ spaced", ""},
        {" /msg bob hi", K::kText, " /msg bob hi", ""},
        {"//text", K::kText, "/text", ""},
        {"//", K::kText, "/", ""},
        {"/join #chan", K::kJoin, "#chan", ""},
        {"/JOIN   #chan key", K::kJoin, "#chan", ""},
        {"/join", K::kUsage, "/join #channel", ""},
        {"/part", K::kPart, "", ""},
        {"/Part now", K::kPart, "", ""},
        {"/nick bob", K::kNick, "bob", ""},
        {"/nick", K::kUsage, "/nick name", ""},
        {"/msg NickServ IDENTIFY secret", K::kMsg, "NickServ", "IDENTIFY secret"},
        {"/MsG bob  two  blanks", K::kMsg, "bob", " two  blanks"},
        {"/msg bob", K::kUsage, "/msg target text", ""},
        {"/msg", K::kUsage, "/msg target text", ""},
        {"/me waves", K::kMe, "", "waves"},
        {"/me", K::kUsage, "/me text", ""},
        {"/quote MODE #chan +i", K::kQuote, "", "MODE #chan +i"},
        {"/raw PRIVMSG #x :a", K::kQuote, "", "PRIVMSG #x :a"},
        {"/quote", K::kUsage, "/quote line", ""},
        {"/quit", K::kQuit, "", ""},
        {"/QUIT gone home", K::kQuit, "", "gone home"},
        {"/whois bob", K::kServer, "", "WHOIS bob"},
        {"/away", K::kServer, "", "AWAY"},
        {"/mode #chan +m", K::kServer, "", "MODE #chan +m"},
        {"/joinx #chan", K::kServer, "", "JOINX #chan"},
    };
    for (const Case& c : cases) {
        // A failed expectation does not end the loop, so the trace tells which row it came from.
        SCOPED_TRACE(c.line);
        const CSlashCommand command = CSlashCommand::Parse(CString(c.line));
        EXPECT_EQ(command.nKind, c.kind);
        EXPECT_EQ(command.strFirst.str(), c.first);
        EXPECT_EQ(command.strRest.str(), c.rest);
    }
}

}  // namespace
