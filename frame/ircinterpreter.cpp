#include "frame/ircinterpreter.h"

#include "frame/ircline.h"

int g_bNamesHeaderShown = 0;

namespace {

using Handler = void (*)(const CIrcLine& line, CIrcAction& rAction);
using Text = std::initializer_list<std::string_view>;

// The host name the answer to a PING without a parameter carries.
const char kLoopbackHost[] = "localhost";
const char kUnrecognised[] = "(?] ";

void Nothing(CIrcAction& rAction) {
    rAction.Set(CIrcAction::kNothing, {}, {});
}

void ToActive(CIrcAction& rAction, Text text) {
    rAction.Set(CIrcAction::kWriteActive, {}, text);
}

void ToChannel(CIrcAction& rAction, std::string_view channel, Text text) {
    rAction.Set(CIrcAction::kWriteChannel, channel, text);
}

// The parameter of NICK and JOIN: the text after the last ':' when the line has one after its
// prefix, else the first parameter (servers often leave the ':' out).
std::string_view NickOrJoinParameter(const CIrcLine& line) {
    return line.HasColonAfterPrefix() ? line.GetTextAfterLastColon() : line.GetParam(1);
}

void OnNick(const CIrcLine& line, CIrcAction& rAction) {
    std::string_view nick;
    if (!line.GetSenderNickname(nick)) {
        return Nothing(rAction);
    }
    ToActive(rAction, {"*** ", nick, " has changed nickname to ", NickOrJoinParameter(line)});
}

void OnJoin(const CIrcLine& line, CIrcAction& rAction) {
    std::string_view nick;
    if (!line.GetSenderNickname(nick)) {
        return Nothing(rAction);
    }
    const std::string_view channel = NickOrJoinParameter(line);
    ToChannel(rAction, channel, {"*** ", nick, " has joined channel ", channel});
}

void OnMode(const CIrcLine& line, CIrcAction& rAction) {
    ToActive(rAction, {"*** ", line.GetParam(1), " set mode to ", line.GetParam(2)});
}

// The kicker is the sender's nickname, or the whole prefix word when it names a server; the
// reason, when the server gives one, follows in parentheses.
void OnKick(const CIrcLine& line, CIrcAction& rAction) {
    std::string_view kicker;
    if (!line.GetSenderNickname(kicker)) {
        kicker = line.GetPrefix().substr(1);
    }
    const std::string_view channel = line.GetParam(1);
    const std::string_view reason = line.GetParam(3);
    const bool bReason = !reason.empty();
    ToChannel(rAction, channel,
              {"*** ", kicker, " kicked ", line.GetParam(2), " off ", channel, bReason ? " (" : "",
               reason, bReason ? ")" : ""});
}

void OnPrivmsg(const CIrcLine& line, CIrcAction& rAction) {
    std::string_view nick;
    std::string_view message;
    const std::string_view target = line.GetParam(1);
    if (!line.GetSenderNickname(nick) || target.empty() || !line.GetTextAfterFirstColon(message)) {
        return Nothing(rAction);
    }
    if (target.find('#') != std::string_view::npos) {
        return ToChannel(rAction, target, {nick, ": ", message});
    }
    ToActive(rAction, {"* ", nick, " *: ", message});
    rAction.bPrivate = TRUE;
}

const char kLeaving[] = " is leaving.";

void OnPart(const CIrcLine& line, CIrcAction& rAction) {
    std::string_view nick;
    if (!line.GetSenderNickname(nick)) {
        return Nothing(rAction);
    }
    ToChannel(rAction, line.GetParam(1), {"*** ", nick, kLeaving});
}

// A QUIT names no channel, and the client does not follow who is in which channel.
void OnQuit(const CIrcLine& line, CIrcAction& rAction) {
    std::string_view nick;
    if (!line.GetSenderNickname(nick)) {
        return Nothing(rAction);
    }
    ToActive(rAction, {"*** ", nick, kLeaving});
}

struct CommandEntry {
    const char* pszWord;  // compared ignoring ASCII case
    Handler pfnHandler;
};

// The words differ, so the order gives the same result; PRIVMSG, most of the traffic, first.
const CommandEntry kCommands[] = {
    {"privmsg", OnPrivmsg}, {"nick", OnNick}, {"join", OnJoin}, {"mode", OnMode},
    {"kick", OnKick},       {"part", OnPart}, {"quit", OnQuit},
};

void OnNoTopic(const CIrcLine& line, CIrcAction& rAction) {
    ToActive(rAction, {"*** There's no topic for channel ", line.GetParam(2)});
}

void OnTopic(const CIrcLine& line, CIrcAction& rAction) {
    ToActive(rAction,
             {"*** Topic for channel <", line.GetParam(2), "> is ", line.GetRestAfterParam(2)});
}

// A names list may come in several replies: one header line, then indented lines, until the
// end-of-names reply.
void OnNames(const CIrcLine& line, CIrcAction& rAction) {
    const std::string_view indent = "     ";
    const std::string_view names = line.GetRestAfterParam(3);
    if (g_bNamesHeaderShown == 0) {
        g_bNamesHeaderShown = 1;
        return ToActive(rAction, {"*** Users on channel\t", line.GetParam(3), indent, names});
    }
    ToActive(rAction, {indent, names});
}

void OnEndOfNames(const CIrcLine&, CIrcAction& rAction) {
    g_bNamesHeaderShown = 0;
    Nothing(rAction);
}

void OnMotdLine(const CIrcLine& line, CIrcAction& rAction) {
    ToActive(rAction, {line.GetTextAfterFirstColon()});
}

void OnWelcome(const CIrcLine&, CIrcAction& rAction) {
    rAction.Set(CIrcAction::kWelcome, {}, {});
}

struct NumericEntry {
    int nNumber;
    Handler pfnHandler;  // null: the fixed text
    const char* pszText;
};

const NumericEntry kNumerics[] = {
    {1, OnWelcome, nullptr},
    {331, OnNoTopic, nullptr},
    {332, OnTopic, nullptr},
    {353, OnNames, nullptr},
    {366, OnEndOfNames, nullptr},
    {372, OnMotdLine, nullptr},
    {375, nullptr, "*** Message of the Day:"},
    {376, nullptr, "*** End of Message of the Day"},
    {433, nullptr, "*** Your nickname's already in use. Choose another."},
    {465, nullptr, "*** You can't join that channel because you're banned."},
    {471, nullptr, "*** You can't join that channel because it's full."},
    {473, nullptr, "*** You can't join that channel because it's by invitation only."},
    {474, nullptr, "*** You can't join that channel because you're banned."},
};

}  // namespace

CIrcAction CIrcInterpreter::Interpret(const CString& strLine) {
    CIrcAction action;
    Interpret(strLine.view(), action);
    return action;
}

void CIrcInterpreter::Interpret(std::string_view line, CIrcAction& rAction) {
    const CIrcLine words(line);
    if (words.HasPrefix()) {
        InterpretPrefixed(words, rAction);
    } else {
        InterpretUnprefixed(words, rAction);
    }
}

void CIrcInterpreter::InterpretUnprefixed(const CIrcLine& line, CIrcAction& rAction) {
    const std::string_view word = line.GetCommand();
    if (word.empty()) {
        return Nothing(rAction);
    }
    if (line.IsCommand("ping")) {
        return Pong(line, rAction);
    }
    ToActive(rAction, {kUnrecognised, word});
}

// The PING's parameter comes back as the trailing parameter, whichever form it came in; servers
// that check it complete no registration otherwise.
void CIrcInterpreter::Pong(const CIrcLine& line, CIrcAction& rAction) {
    const std::string_view token = line.GetParam(1);
    if (token.empty()) {
        return rAction.Set(CIrcAction::kPong, {}, {"PONG ", kLoopbackHost});
    }
    rAction.Set(CIrcAction::kPong, {}, {"PONG :", token});
}

void CIrcInterpreter::InterpretPrefixed(const CIrcLine& line, CIrcAction& rAction) {
    if (line.GetCommand().empty()) {
        return Nothing(rAction);
    }
    const int nNumber = line.GetNumeric();
    if (nNumber != 0) {
        return InterpretNumeric(line, nNumber, rAction);
    }
    for (const CommandEntry& entry : kCommands) {
        if (line.IsCommand(entry.pszWord)) {
            return entry.pfnHandler(line, rAction);
        }
    }
    ToActive(rAction, {kUnrecognised, line.GetPrefix()});
}

void CIrcInterpreter::InterpretNumeric(const CIrcLine& line, int nNumber, CIrcAction& rAction) {
    for (const NumericEntry& entry : kNumerics) {
        if (entry.nNumber == nNumber) {
            if (entry.pfnHandler != nullptr) {
                return entry.pfnHandler(line, rAction);
            }
            return ToActive(rAction, {entry.pszText});
        }
    }
    Nothing(rAction);
}
