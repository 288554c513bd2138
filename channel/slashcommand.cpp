/*
 * Turns one typed line into a CSlashCommand and has no other effect. Parse first sorts out channel
 * text, then looks the command name up in kCommands. On a match FromRow checks the arguments
 * against what the row needs and gives the command or its usage form. A name that is not in the
 * table becomes a command for the server.
 */
#include "channel/slashcommand.h"

#include <string_view>

namespace {

// What a command needs after its name.
enum class Needs {
    kNothing,       // anything after it is ignored
    kWord,          // one word (strFirst)
    kWordAndText,   // one word (strFirst) and the text after it (strRest)
    kText,          // the rest of the line (strRest)
    kOptionalText,  // the rest of the line, maybe empty (strRest)
};

struct CommandRow {
    std::string_view name;
    CSlashCommand::Kind nKind;
    Needs needs;
    const char* pszForm;
};

// Two names may share a kind, as quote and raw do. A row with a new kind also needs an entry in
// the action table of CTypedLine::Perform, which ignores a kind it does not find.
constexpr CommandRow kCommands[] = {
    {"join", CSlashCommand::kJoin, Needs::kWord, "/join #channel"},
    {"part", CSlashCommand::kPart, Needs::kNothing, "/part"},
    {"nick", CSlashCommand::kNick, Needs::kWord, "/nick name"},
    {"msg", CSlashCommand::kMsg, Needs::kWordAndText, "/msg target text"},
    {"me", CSlashCommand::kMe, Needs::kText, "/me text"},
    {"quote", CSlashCommand::kQuote, Needs::kText, "/quote line"},
    {"raw", CSlashCommand::kQuote, Needs::kText, "/raw line"},
    {"quit", CSlashCommand::kQuit, Needs::kOptionalText, "/quit reason"},
};

// Folds ASCII letters only, whatever the locale, so "/JOIN" finds "join".
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

// Skips spaces but not tabs; text made only of spaces gives an empty view.
std::string_view SkipBlanks(std::string_view text) {
    const size_t start = text.find_first_not_of(' ');
    return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

// The first word of text and what follows it after one blank.
std::pair<std::string_view, std::string_view> SplitWord(std::string_view text) {
    const size_t end = text.find(' ');
    if (end == std::string_view::npos) {
        return {text, std::string_view()};
    }
    // Drops exactly one blank and leaves the rest to the text: "bob  hi" with two blanks gives
    // "bob" and " hi".
    return {text.substr(0, end), text.substr(end + 1)};
}

CString Upper(std::string_view word) {
    std::string upper(word);
    for (char& c : upper) {
        c = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
    }
    return CString(upper);
}

CSlashCommand Make(CSlashCommand::Kind nKind, std::string_view first, std::string_view rest) {
    CSlashCommand command;
    command.nKind = nKind;
    command.strFirst = CString(first);
    command.strRest = CString(rest);
    return command;
}

// Expects args without leading blanks, so word is empty only when args is. For "msg", the args
// "bob" give an empty text and therefore the usage form.
CSlashCommand FromRow(const CommandRow& row, std::string_view args) {
    const auto [word, text] = SplitWord(args);
    const CSlashCommand usage = Make(CSlashCommand::kUsage, row.pszForm, {});
    switch (row.needs) {
        case Needs::kNothing:
            return Make(row.nKind, {}, {});
        case Needs::kWord:
            // Further words are dropped: "/join #a #b" asks for "#a" alone.
            return word.empty() ? usage : Make(row.nKind, word, {});
        case Needs::kWordAndText:
            return word.empty() || text.empty() ? usage : Make(row.nKind, word, text);
        case Needs::kText:
            // Takes args whole, not word and text, so the blanks inside the line are kept.
            return args.empty() ? usage : Make(row.nKind, {}, args);
        case Needs::kOptionalText:
            return Make(row.nKind, {}, args);
    }
    return usage;
}

}  // namespace

CSlashCommand CSlashCommand::Parse(const CString& strLine) {
    const std::string_view line = strLine.view();
    // A lone '/', '/' followed by a blank, and "//text" are channel text ("//" sends one '/').
    if (line.size() < 2 || line[0] != '/' || line[1] == ' ') {
        return Make(kText, line, {});
    }
    if (line[1] == '/') {
        return Make(kText, line.substr(1), {});
    }
    const auto [name, rest] = SplitWord(line.substr(1));
    // Blanks between the name and its arguments do not count: "/nick   bob" still gives "bob".
    const std::string_view args = SkipBlanks(rest);
    for (const CommandRow& row : kCommands) {
        if (SameName(name, row.name)) {
            return FromRow(row, args);
        }
    }
    // No row matched. "/whois bob" becomes "WHOIS bob", and "/away" becomes "AWAY" with no blank
    // after it.
    CSlashCommand command;
    command.nKind = kServer;
    command.strRest = Upper(name);
    if (!args.empty()) {
        command.strRest += " " + CString(args);
    }
    return command;
}
