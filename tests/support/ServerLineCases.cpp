#include "tests/support/ServerLineCases.h"

namespace {

using C = ServerLineCase;

const std::vector<ServerLineCase> kCases = {
    // PING without prefix, any letter case: PONG with the PING's parameter as the trailing
    // one, whichever form it came in; the loopback host when it has none.
    {"PingWithServer", "PING :irc.example.net\r\n", C::kPong, "", "PONG :irc.example.net"},
    {"PingLowerCaseBareLf", "ping 12345\n", C::kPong, "", "PONG :12345"},
    {"PingCookieWithBlanks", "PING :a b:c\r\n", C::kPong, "", "PONG :a b:c"},
    {"PingTwoParametersAnswersTheFirst", "PING one two\r\n", C::kPong, "", "PONG :one"},
    {"PingMixedCaseNoParameter", "PiNg\r\n", C::kPong, "", "PONG localhost"},
    {"PingEmptyTrailingParameter", "PING :\r\n", C::kPong, "", "PONG localhost"},
    {"PingBlanksAfterWord", "PING   \r\n", C::kPong, "", "PONG localhost"},
    {"PingWithPrefixIsUnrecognised", ":irc.example.net PING :x\r\n", C::kActive, "",
     "(?] :irc.example.net"},
    // Unrecognised lines.
    {"NoticeWithoutPrefix", "NOTICE AUTH :*** Looking up your hostname\r\n", C::kActive, "",
     "(?] NOTICE"},
    {"UnknownWordWithoutPrefix", "ERROR :Closing link\r\n", C::kActive, "", "(?] ERROR"},
    {"NoticeWithPrefix", ":irc.example.net NOTICE me :hello\r\n", C::kActive, "",
     "(?] :irc.example.net"},
    {"TopicChange", ":ann!u@h TOPIC #x :new topic\r\n", C::kActive, "", "(?] :ann!u@h"},
    {"Invite", ":ann!u@h INVITE me :#x\r\n", C::kActive, "", "(?] :ann!u@h"},
    {"CommandZeroIsUnrecognised", ":srv 0 me :x\r\n", C::kActive, "", "(?] :srv"},
    {"CommandTripleZeroIsUnrecognised", ":srv 000 me :x\r\n", C::kActive, "", "(?] :srv"},
    // The welcome shows nothing; it completes the registration.
    {"Welcome001", ":srv 001 me :Welcome to the network me!u@h\r\n", C::kWelcome, "", ""},
    {"Welcome1WithoutLeadingZeros", ":srv 1 me :hi\r\n", C::kWelcome, "", ""},
    {"WelcomeWithoutPrefixIsUnrecognised", "001 me :hi\r\n", C::kActive, "", "(?] 001"},
    // Numeric replies not in the table produce nothing.
    {"Reply002", ":srv 002 me :Your host is srv\r\n", C::kNothing, "", ""},
    {"NotRegistered451", ":srv 451 me JOIN :You have not registered.\r\n", C::kNothing, "", ""},
    {"Reply005", ":srv 005 me CHANTYPES=# :are supported\r\n", C::kNothing, "", ""},
    {"Reply330", ":srv 330 me a b :is logged in\r\n", C::kNothing, "", ""},
    {"ErrorReply401", ":srv 401 me ghost :No such nick\r\n", C::kNothing, "", ""},
    {"ErrorReply482", ":srv 482 me #x :You're not channel operator\r\n", C::kNothing, "", ""},
    // NICK.
    {"NickWithColon", ":old!u@h NICK :new\r\n", C::kActive, "",
     "*** old has changed nickname to new"},
    {"NickWithoutColon", ":old!u@h NICK new\r\n", C::kActive, "",
     "*** old has changed nickname to new"},
    {"NickLowerCaseBareLf", ":old!u@h nick :new\n", C::kActive, "",
     "*** old has changed nickname to new"},
    {"NickWithoutBangIgnored", ":old NICK :new\r\n", C::kNothing, "", ""},
    // JOIN.
    {"JoinWithColon", ":ann!~u@h.example JOIN :#x\r\n", C::kChannel, "#x",
     "*** ann has joined channel #x"},
    {"JoinWithoutColon", ":ann!~u@h.example JOIN #x\r\n", C::kChannel, "#x",
     "*** ann has joined channel #x"},
    {"JoinMixedCase", ":ann!u@h jOiN :#x\r\n", C::kChannel, "#x", "*** ann has joined channel #x"},
    {"JoinWithoutBangIgnored", ":ann JOIN :#x\r\n", C::kNothing, "", ""},
    // MODE: parameters 1 and 2, the trailing one without its ':'.
    {"ModeChannel", ":op!u@h MODE #x +o ann\r\n", C::kActive, "", "*** #x set mode to +o"},
    {"ModeWithColon", ":me MODE me :+i\r\n", C::kActive, "", "*** me set mode to +i"},
    {"ModeTargetAfterColon", ":op!u@h MODE #x +o :ann\r\n", C::kActive, "",
     "*** #x set mode to +o"},
    {"ModeTrailingWithBlanks", ":op!u@h MODE #x :+ov ann bob\r\n", C::kActive, "",
     "*** #x set mode to +ov ann bob"},
    {"ModeOnlyTrailing", ":me MODE :me\r\n", C::kActive, "", "*** me set mode to "},
    // KICK: the reason, when there is one, in parentheses.
    {"Kick", ":op!u@h KICK #x ann :behave\r\n", C::kChannel, "#x",
     "*** op kicked ann off #x (behave)"},
    {"KickReasonWithBlanksAndColons", ":op!u@h KICK #x ann :stop: now, please\r\n", C::kChannel,
     "#x", "*** op kicked ann off #x (stop: now, please)"},
    {"KickReasonWithoutColon", ":op!u@h KICK #x ann spam\r\n", C::kChannel, "#x",
     "*** op kicked ann off #x (spam)"},
    {"KickEmptyReason", ":op!u@h KICK #x ann :\r\n", C::kChannel, "#x", "*** op kicked ann off #x"},
    {"KickNicknameAfterColon", ":op!u@h KICK #x :ann\r\n", C::kChannel, "#x",
     "*** op kicked ann off #x"},
    {"KickByServer", ":irc.example.net KICK #x ann\r\n", C::kChannel, "#x",
     "*** irc.example.net kicked ann off #x"},
    // PRIVMSG.
    {"PrivmsgChannel", ":ann!u@h PRIVMSG #x :hello there\r\n", C::kChannel, "#x",
     "ann: hello there"},
    {"PrivmsgChannelBareLf", ":ann!u@h PRIVMSG #x :hello there\n", C::kChannel, "#x",
     "ann: hello there"},
    {"PrivmsgColonsKept", ":ann!u@h PRIVMSG #x :at 12:30: see :) ok\r\n", C::kChannel, "#x",
     "ann: at 12:30: see :) ok"},
    {"PrivmsgBlanksKept", ":ann!u@h  PRIVMSG   #x   :two  blanks \r\n", C::kChannel, "#x",
     "ann: two  blanks "},
    {"PrivmsgHashInsideTarget", ":ann!u@h PRIVMSG a#b :hi\r\n", C::kChannel, "a#b", "ann: hi"},
    {"PrivmsgEmptyMessage", ":ann!u@h PRIVMSG #x :\r\n", C::kChannel, "#x", "ann: "},
    {"PrivmsgPrivate", ":ann!u@h PRIVMSG me :psst\r\n", C::kActive, "", "* ann *: psst"},
    {"PrivmsgOtherChannelKindIsPrivate", ":ann!u@h PRIVMSG &local :hi\r\n", C::kActive, "",
     "* ann *: hi"},
    {"PrivmsgMixedCase", ":ann!u@h PrivMsg #x :hi\r\n", C::kChannel, "#x", "ann: hi"},
    {"PrivmsgWithoutColonIgnored", ":ann!u@h PRIVMSG #x hi\r\n", C::kNothing, "", ""},
    {"PrivmsgWithoutTargetIgnored", ":ann!u@h PRIVMSG\r\n", C::kNothing, "", ""},
    {"PrivmsgWithoutBangIgnored", ":irc.example.net PRIVMSG #x :hi\r\n", C::kNothing, "", ""},
    // PART and QUIT.
    {"Part", ":ann!u@h PART #x\r\n", C::kChannel, "#x", "*** ann is leaving."},
    {"PartWithReason", ":ann!u@h PART #x :see you\r\n", C::kChannel, "#x", "*** ann is leaving."},
    {"PartChannelAfterColon", ":ann!u@h PART :#x\r\n", C::kChannel, "#x", "*** ann is leaving."},
    {"PartEmptyReason", ":ann!u@h PART #x :\r\n", C::kChannel, "#x", "*** ann is leaving."},
    // QUIT names no channel: the active window.
    {"QuitWithReason", ":ann!u@h QUIT :Gone fishing\r\n", C::kActive, "", "*** ann is leaving."},
    {"QuitQuotedReason", ":ann!u@h QUIT :\"gone away\"\r\n", C::kActive, "", "*** ann is leaving."},
    {"QuitWithoutReason", ":ann!u@h QUIT\r\n", C::kActive, "", "*** ann is leaving."},
    {"QuitLowerCase", ":ann!u@h quit #x\r\n", C::kActive, "", "*** ann is leaving."},
    {"QuitWithoutBangIgnored", ":ann QUIT :bye\r\n", C::kNothing, "", ""},
    // Numeric replies of the table.
    {"NoTopic331", ":srv 331 me #x :No topic is set\r\n", C::kActive, "",
     "*** There's no topic for channel #x"},
    {"NoTopic331ChannelAfterColon", ":srv 331 me :#x\r\n", C::kActive, "",
     "*** There's no topic for channel #x"},
    {"Topic332ChannelAfterColon", ":srv 332 me :#x\r\n", C::kActive, "",
     "*** Topic for channel <#x> is "},
    {"Topic332", ":srv 332 me #x :Topic: with: colons\r\n", C::kActive, "",
     "*** Topic for channel <#x> is Topic: with: colons"},
    {"Topic332WithoutColon", ":srv 332 me #x plain\r\n", C::kActive, "",
     "*** Topic for channel <#x> is plain"},
    {"Motd372", ":srv 372 me :- Welcome: read the rules\r\n", C::kActive, "",
     "- Welcome: read the rules"},
    {"Motd372BareLf", ":srv 372 me :-\n", C::kActive, "", "-"},
    {"MotdStart375", ":srv 375 me :- srv Message of the day -\r\n", C::kActive, "",
     "*** Message of the Day:"},
    {"MotdEnd376", ":srv 376 me :End of MOTD command\r\n", C::kActive, "",
     "*** End of Message of the Day"},
    {"NickInUse433", ":srv 433 * me :Nickname already in use\r\n", C::kActive, "",
     "*** Your nickname's already in use. Choose another."},
    {"Banned465", ":srv 465 me :You are banned\r\n", C::kActive, "",
     "*** You can't join that channel because you're banned."},
    {"ChannelFull471", ":srv 471 me #x :Cannot join channel (+l)\r\n", C::kActive, "",
     "*** You can't join that channel because it's full."},
    {"InviteOnly473", ":srv 473 me #x :Cannot join channel (+i)\r\n", C::kActive, "",
     "*** You can't join that channel because it's by invitation only."},
    {"BannedFromChannel474", ":srv 474 me #x :Cannot join channel (+b)\r\n", C::kActive, "",
     "*** You can't join that channel because you're banned."},
    // The number of a reply is read as atoi reads it: white space, a sign, leading digits.
    {"NumericLeadingZeros", ":srv 00331 me #x :No topic\r\n", C::kActive, "",
     "*** There's no topic for channel #x"},
    {"NumericTrailingLetters", ":srv 331abc me #x\r\n", C::kActive, "",
     "*** There's no topic for channel #x"},
    {"NumericPlusSign", ":srv +375 me :start\r\n", C::kActive, "", "*** Message of the Day:"},
    {"NumericLeadingTab", ":srv \t433 * me :in use\r\n", C::kActive, "",
     "*** Your nickname's already in use. Choose another."},
    {"NumericNegativeIsUnlisted", ":srv -331 me #x :n\r\n", C::kNothing, "", ""},
    // Colons inside the prefix (an IPv6 host) are no part of the message or the parameter.
    {"PrivmsgFromIpv6Host", ":ann!u@2001:db8::1 PRIVMSG #x :hi: there\r\n", C::kChannel, "#x",
     "ann: hi: there"},
    {"PrivmsgFromIpv6HostWithoutColonIgnored", ":ann!u@::1 PRIVMSG #x hi\r\n", C::kNothing, "", ""},
    {"NickFromIpv6HostWithoutColon", ":old!u@2001:db8::1 NICK new\r\n", C::kActive, "",
     "*** old has changed nickname to new"},
    {"JoinFromIpv6HostWithoutColon", ":ann!u@::1 JOIN #x\r\n", C::kChannel, "#x",
     "*** ann has joined channel #x"},
    {"PrefixWithManyBangs", ":ann!b!c@h!d PRIVMSG #x :m\r\n", C::kChannel, "#x", "ann: m"},
    // Malformed lines are ignored.
    {"EmptyLineCrLf", "\r\n", C::kNothing, "", ""},
    {"EmptyLineBareLf", "\n", C::kNothing, "", ""},
    {"BlanksOnly", "    \r\n", C::kNothing, "", ""},
    {"PrefixOnlyColon", ":\r\n", C::kNothing, "", ""},
    {"PrefixWithoutCommand", ":irc.example.net   \r\n", C::kNothing, "", ""},
};

}  // namespace

const std::vector<ServerLineCase>& ServerLineCases() {
    return kCases;
}

void PrintTo(const ServerLineCase& c, std::ostream* os) {
    *os << c.pszName;
}
