#include "frame/ircinterpreter.h"

#include "frame/ircline.h"

int g_bNamesHeaderShown = 0;

namespace {

using Handler = CIrcAction (*)(const CIrcLine& line);

// The host name the answer to a PING without a parameter carries.
const char kLoopbackHost[] = "localhost";

CString UnrecognisedText(const CString& strWord) {
    return "(?] " + strWord;
}

// The parameter of NICK and JOIN: the text after the last ':' when the line has one after its
// prefix, else the first parameter (servers often leave the ':' out).
CString NickOrJoinParameter(const CIrcLine& line) {
    return line.HasColonAfterPrefix() ? line.GetTextAfterLastColon() : line.GetParam(1);
}

CIrcAction OnNick(const CIrcLine& line) {
    CString strNick;
    if (!line.GetSenderNickname(strNick)) {
        return CIrcAction::Nothing();
    }
    return CIrcAction::ToActive("*** " + strNick + " has changed nickname to " +
                                NickOrJoinParameter(line));
}

CIrcAction OnJoin(const CIrcLine& line) {
    CString strNick;
    if (!line.GetSenderNickname(strNick)) {
        return CIrcAction::Nothing();
    }
    const CString strChannel = NickOrJoinParameter(line);
    return CIrcAction::ToChannel(strChannel,
                                 "*** " + strNick + " has joined channel " + strChannel);
}

CIrcAction OnMode(const CIrcLine& line) {
    return CIrcAction::ToActive("*** " + line.GetParam(1) + " set mode to " + line.GetParam(2));
}

// The kicker is the sender's nickname, or the whole prefix word when it names a server; the
// reason, when the server gives one, follows in parentheses.
CIrcAction OnKick(const CIrcLine& line) {
    CString strKicker;
    if (!line.GetSenderNickname(strKicker)) {
        strKicker = line.GetPrefix().Mid(1);
    }
    const CString strChannel = line.GetParam(1);
    CString strText = "*** " + strKicker + " kicked " + line.GetParam(2) + " off " + strChannel;
    const CString strReason = line.GetParam(3);
    if (!strReason.IsEmpty()) {
        strText += " (" + strReason + ")";
    }
    return CIrcAction::ToChannel(strChannel, strText);
}

CIrcAction OnPrivmsg(const CIrcLine& line) {
    CString strNick;
    const CString strTarget = line.GetParam(1);
    if (!line.GetSenderNickname(strNick) || strTarget.IsEmpty() || !line.HasColonAfterCommand()) {
        return CIrcAction::Nothing();
    }
    const CString strMessage = line.GetTextAfterFirstColon();
    if (strTarget.Find('#') >= 0) {
        return CIrcAction::ToChannel(strTarget, strNick + ": " + strMessage);
    }
    CIrcAction action = CIrcAction::ToActive("* " + strNick + " *: " + strMessage);
    action.bPrivate = TRUE;
    return action;
}

CString LeavingText(const CString& strNick) {
    return "*** " + strNick + " is leaving.";
}

CIrcAction OnPart(const CIrcLine& line) {
    CString strNick;
    if (!line.GetSenderNickname(strNick)) {
        return CIrcAction::Nothing();
    }
    return CIrcAction::ToChannel(line.GetParam(1), LeavingText(strNick));
}

// A QUIT names no channel, and the client does not follow who is in which channel.
CIrcAction OnQuit(const CIrcLine& line) {
    CString strNick;
    if (!line.GetSenderNickname(strNick)) {
        return CIrcAction::Nothing();
    }
    return CIrcAction::ToActive(LeavingText(strNick));
}

struct CommandEntry {
    const char* pszWord;  // compared ignoring ASCII case
    Handler pfnHandler;
};

const CommandEntry kCommands[] = {
    {"nick", OnNick},       {"join", OnJoin}, {"mode", OnMode}, {"kick", OnKick},
    {"privmsg", OnPrivmsg}, {"part", OnPart}, {"quit", OnQuit},
};

CIrcAction OnNoTopic(const CIrcLine& line) {
    return CIrcAction::ToActive("*** There's no topic for channel " + line.GetParam(2));
}

CIrcAction OnTopic(const CIrcLine& line) {
    return CIrcAction::ToActive("*** Topic for channel <" + line.GetParam(2) + "> is " +
                                line.GetRestAfterParam(2));
}

// A names list may come in several replies: one header line, then indented lines, until the
// end-of-names reply.
CIrcAction OnNames(const CIrcLine& line) {
    const CString strIndent(' ', 5);
    const CString strNames = line.GetRestAfterParam(3);
    if (g_bNamesHeaderShown == 0) {
        g_bNamesHeaderShown = 1;
        return CIrcAction::ToActive("*** Users on channel\t" + line.GetParam(3) + strIndent +
                                    strNames);
    }
    return CIrcAction::ToActive(strIndent + strNames);
}

CIrcAction OnEndOfNames(const CIrcLine&) {
    g_bNamesHeaderShown = 0;
    return CIrcAction::Nothing();
}

CIrcAction OnMotdLine(const CIrcLine& line) {
    return CIrcAction::ToActive(line.GetTextAfterFirstColon());
}

CIrcAction OnWelcome(const CIrcLine&) {
    return CIrcAction::Welcome();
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
    const CIrcLine line(strLine);
    return line.HasPrefix() ? InterpretPrefixed(line) : InterpretUnprefixed(line);
}

CIrcAction CIrcInterpreter::InterpretUnprefixed(const CIrcLine& line) {
    const CString strWord = line.GetCommand();
    if (strWord.IsEmpty()) {
        return CIrcAction::Nothing();
    }
    if (strWord.CompareNoCase("ping") == 0) {
        return Pong(line);
    }
    return CIrcAction::ToActive(UnrecognisedText(strWord));
}

// The PING's parameter comes back as the trailing parameter, whichever form it came in; servers
// that check it complete no registration otherwise.
CIrcAction CIrcInterpreter::Pong(const CIrcLine& line) {
    const CString strToken = line.GetParam(1);
    if (strToken.IsEmpty()) {
        return CIrcAction::Pong(CString("PONG ") + kLoopbackHost);
    }
    return CIrcAction::Pong("PONG :" + strToken);
}

CIrcAction CIrcInterpreter::InterpretPrefixed(const CIrcLine& line) {
    const CString strCommand = line.GetCommand();
    if (strCommand.IsEmpty()) {
        return CIrcAction::Nothing();
    }
    const int nNumber = line.GetNumeric();
    if (nNumber != 0) {
        return InterpretNumeric(line, nNumber);
    }
    for (const CommandEntry& entry : kCommands) {
        if (strCommand.CompareNoCase(entry.pszWord) == 0) {
            return entry.pfnHandler(line);
        }
    }
    return CIrcAction::ToActive(UnrecognisedText(line.GetPrefix()));
}

CIrcAction CIrcInterpreter::InterpretNumeric(const CIrcLine& line, int nNumber) {
    for (const NumericEntry& entry : kNumerics) {
        if (entry.nNumber == nNumber) {
            return entry.pfnHandler != nullptr ? entry.pfnHandler(line)
                                               : CIrcAction::ToActive(entry.pszText);
        }
    }
    return CIrcAction::Nothing();
}
