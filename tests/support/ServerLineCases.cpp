/*
 * Holds a table of IRC server lines with the outcome expected for each, and lends it out
 * read-only. A row reads from left to right: a name, the raw line with its line end, the expected
 * kind of action, the channel concerned, and the text to show or send. Nothing here parses a line;
 * the rows are plain data to compare a parser's result with. ServerLineCases is the way to the
 * table from other translation units, and PrintTo lets GoogleTest show a row by its name. Rows do
 * not refer to one another, so each must be complete in itself.
 */
#include "tests/support/ServerLineCases.h"

namespace {

using A = CIrcAction;

// The last two columns depend on the kind. The channel is filled in only for kWriteChannel; the
// text is empty for kNothing and kWelcome, and for kPong it is the whole answer without CR LF. An
// unrecognised line expects "(?] " and its first word only: ":ann!u@h TOPIC #x :new topic" gives
// "(?] :ann!u@h". A '#' anywhere in a PRIVMSG target makes it a channel, so a#b expects
// kWriteChannel but &local expects kWriteActive. NICK, JOIN, PRIVMSG and QUIT expect kNothing when
// the prefix has no '!', whereas KICK and MODE are also accepted from such a prefix.
const std::vector<ServerLineCase> kCases = {
    // PING without prefix, any letter case: PONG with the PING's parameter as the trailing
    // one, whichever form it came in; the loopback host when it has none.
    {"PingWithServer", "PING :irc.example.net\r\n", A::kPong, "", "PONG :irc.example.net"},
    {"PingLowerCaseBareLf", "ping 12345\n", A::kPong, "", "PONG :12345"},
    {"PingCookieWithBlanks", "PING :a b:c\r\n", A::kPong, "", "PONG :a b:c"},
    {"PingTwoParametersAnswersTheFirst", "PING one two\r\n", A::kPong, "", "PONG :one"},
    {"PingMixedCaseNoParameter", "PiNg\r\n", A::kPong, "", "PONG localhost"},
    {"PingEmptyTrailingParameter", "PING :\r\n", A::kPong, "", "PONG localhost"},
    {"PingBlanksAfterWord", "PING   \r\n", A::kPong, "", "PONG localhost"},
    {"PingWithPrefixIsUnrecognised", ":irc.example.net PING :x\r\n", A::kWriteActive, "",
     "(?] :irc.example.net"},
    // Unrecognised lines.
    {"NoticeWithoutPrefix", "NOTICE AUTH :*** Looking up your hostname\r\n", A::kWriteActive, "",
     "(?] NOTICE"},
    {"UnknownWordWithoutPrefix", "ERROR :Closing link\r\n", A::kWriteActive, "", "(?] ERROR"},
    {"NoticeWithPrefix", ":irc.example.net NOTICE me :hello\r\n", A::kWriteActive, "",
     "(?] :irc.example.net"},
    {"TopicChange", ":ann!u@h TOPIC #x :new topic\r\n", A::kWriteActive, "", "(?] :ann!u@h"},
    {"Invite", ":ann!u@h INVITE me :#x\r\n", A::kWriteActive, "", "(?] :ann!u@h"},
    {"CommandZeroIsUnrecognised", ":srv 0 me :x\r\n", A::kWriteActive, "", "(?] :srv"},
    {"CommandTripleZeroIsUnrecognised", ":srv 000 me :x\r\n", A::kWriteActive, "", "(?] :srv"},
    // The welcome shows nothing; it completes the registration.
    {"Welcome001", ":srv 001 me :Welcome to the network me!u@h\r\n", A::kWelcome, "", ""},
    {"Welcome1WithoutLeadingZeros", ":srv 1 me :hi\r\n", A::kWelcome, "", ""},
    {"WelcomeWithoutPrefixIsUnrecognised", "001 me :hi\r\n", A::kWriteActive, "", "(?] 001"},
    // Numeric replies not in the table produce nothing.
    {"Reply002", ":srv 002 me :Your host is srv\r\n", A::kNothing, "", ""},
    {"NotRegistered451", ":srv 451 me JOIN :You have not registered.\r\n", A::kNothing, "", ""},
    {"Reply005", ":srv 005 me CHANTYPES=# :are supported\r\n", A::kNothing, "", ""},
    {"Reply330", ":srv 330 me a b :is logged in\r\n", A::kNothing, "", ""},
    {"ErrorReply401", ":srv 401 me ghost :No such nick\r\n", A::kNothing, "", ""},
    {"ErrorReply482", ":srv 482 me #x :You're not channel operator\r\n", A::kNothing, "", ""},
    // NICK.
    {"NickWithColon", ":old!u@h NICK :new\r\n", A::kWriteActive, "",
     "*** old has changed nickname to new"},
    {"NickWithoutColon", ":old!u@h NICK new\r\n", A::kWriteActive, "",
     "*** old has changed nickname to new"},
    {"NickLowerCaseBareLf", ":old!u@h nick :new\n", A::kWriteActive, "",
     "*** old has changed nickname to new"},
    {"NickWithoutBangIgnored", ":old NICK :new\r\n", A::kNothing, "", ""},
    // JOIN.
    {"JoinWithColon", ":ann!~u@h.example JOIN :#x\r\n", A::kWriteChannel, "#x",
     "*** ann has joined channel #x"},
    {"JoinWithoutColon", ":ann!~u@h.example JOIN #x\r\n", A::kWriteChannel, "#x",
     "*** ann has joined channel #x"},
    {"JoinMixedCase", ":ann!u@h jOiN :#x\r\n", A::kWriteChannel, "#x",
     "*** ann has joined channel #x"},
    {"JoinWithoutBangIgnored", ":ann JOIN :#x\r\n", A::kNothing, "", ""},
    // MODE: parameters 1 and 2, the trailing one without its ':'.
    {"ModeChannel", ":op!u@h MODE #x +o ann\r\n", A::kWriteActive, "", "*** #x set mode to +o"},
    {"ModeWithColon", ":me MODE me :+i\r\n", A::kWriteActive, "", "*** me set mode to +i"},
    {"ModeTargetAfterColon", ":op!u@h MODE #x +o :ann\r\n", A::kWriteActive, "",
     "*** #x set mode to +o"},
    {"ModeTrailingWithBlanks", ":op!u@h MODE #x :+ov ann bob\r\n", A::kWriteActive, "",
     "*** #x set mode to +ov ann bob"},
    {"ModeOnlyTrailing", ":me MODE :me\r\n", A::kWriteActive, "", "*** me set mode to "},
    // KICK: the reason, when there is one, in parentheses.
    {"Kick", ":op!u@h KICK #x ann :behave\r\n", A::kWriteChannel, "#x",
     "*** op kicked ann off #x (behave)"},
    {"KickReasonWithBlanksAndColons", ":op!u@h KICK #x ann :stop: now, please\r\n",
     A::kWriteChannel, "#x", "*** op kicked ann off #x (stop: now, please)"},
    {"KickReasonWithoutColon", ":op!u@h KICK #x ann spam\r\n", A::kWriteChannel, "#x",
     "*** op kicked ann off #x (spam)"},
    {"KickEmptyReason", ":op!u@h KICK #x ann :\r\n", A::kWriteChannel, "#x",
     "*** op kicked ann off #x"},
    {"KickNicknameAfterColon", ":op!u@h KICK #x :ann\r\n", A::kWriteChannel, "#x",
     "*** op kicked ann off #x"},
    {"KickByServer", ":irc.example.net KICK #x ann\r\n", A::kWriteChannel, "#x",
     "*** irc.example.net kicked ann off #x"},
    // PRIVMSG.
    {"PrivmsgChannel", ":ann!u@h PRIVMSG #x :hello there\r\n", A::kWriteChannel, "#x",
     "ann: hello there"},
    {"PrivmsgChannelBareLf", ":ann!u@h PRIVMSG #x :hello there\n", A::kWriteChannel, "#x",
     "ann: hello there"},
    {"PrivmsgColonsKept", ":ann!u@h PRIVMSG #x :at 12:30: see :) ok\r\n", A::kWriteChannel, "#x",
     "ann: at 12:30: see :) ok"},
    {"PrivmsgBlanksKept", ":ann!u@h  PRIVMSG   #x   :two  blanks \r\n", A::kWriteChannel, "#x",
     "ann: two  blanks "},
    {"PrivmsgHashInsideTarget", ":ann!u@h PRIVMSG a#b :hi\r\n", A::kWriteChannel, "a#b", "ann: hi"},
    {"PrivmsgEmptyMessage", ":ann!u@h PRIVMSG #x :\r\n", A::kWriteChannel, "#x", "ann: "},
    {"PrivmsgPrivate", ":ann!u@h PRIVMSG me :psst\r\n", A::kWriteActive, "", "* ann *: psst"},
    {"PrivmsgOtherChannelKindIsPrivate", ":ann!u@h PRIVMSG &local :hi\r\n", A::kWriteActive, "",
     "* ann *: hi"},
    {"PrivmsgMixedCase", ":ann!u@h PrivMsg #x :hi\r\n", A::kWriteChannel, "#x", "ann: hi"},
    {"PrivmsgWithoutColonIgnored", ":ann!u@h PRIVMSG #x hi\r\n", A::kNothing, "", ""},
    {"PrivmsgWithoutTargetIgnored", ":ann!u@h PRIVMSG\r\n", A::kNothing, "", ""},
    {"PrivmsgWithoutBangIgnored", ":irc.example.net PRIVMSG #x :hi\r\n", A::kNothing, "", ""},
    // PART and QUIT.
    {"Part", ":ann!u@h PART #x\r\n", A::kWriteChannel, "#x", "*** ann is leaving."},
    {"PartWithReason", ":ann!u@h PART #x :see you\r\n", A::kWriteChannel, "#x",
     "*** ann is leaving."},
    {"PartChannelAfterColon", ":ann!u@h PART :#x\r\n", A::kWriteChannel, "#x",
     "*** ann is leaving."},
    {"PartEmptyReason", ":ann!u@h PART #x :\r\n", A::kWriteChannel, "#x", "*** ann is leaving."},
    // QUIT names no channel: the active window.
    {"QuitWithReason", ":ann!u@h QUIT :Gone fishing\r\n", A::kWriteActive, "",
     "*** ann is leaving."},
    {"QuitQuotedReason", ":ann!u@h QUIT :\"gone away\"\r\n", A::kWriteActive, "",
     "*** ann is leaving."},
    {"QuitWithoutReason", ":ann!u@h QUIT\r\n", A::kWriteActive, "", "*** ann is leaving."},
    {"QuitLowerCase", ":ann!u@h quit #x\r\n", A::kWriteActive, "", "*** ann is leaving."},
    {"QuitWithoutBangIgnored", ":ann QUIT :bye\r\n", A::kNothing, "", ""},
    // Numeric replies of the table.
    {"NoTopic331", ":srv 331 me #x :No topic is set\r\n", A::kWriteActive, "",
     "*** There's no topic for channel #x"},
    {"NoTopic331ChannelAfterColon", ":srv 331 me :#x\r\n", A::kWriteActive, "",
     "*** There's no topic for channel #x"},
    {"Topic332ChannelAfterColon", ":srv 332 me :#x\r\n", A::kWriteActive, "",
     "*** Topic for channel <#x> is "},
    {"Topic332", ":srv 332 me #x :Topic: with: colons\r\n", A::kWriteActive, "",
     "*** Topic for channel <#x> is Topic: with: colons"},
    {"Topic332WithoutColon", ":srv 332 me #x plain\r\n", A::kWriteActive, "",
     "*** Topic for channel <#x> is plain"},
    {"Motd372", ":srv 372 me :- Welcome: read the rules\r\n", A::kWriteActive, "",
     "- Welcome: read the rules"},
    {"Motd372BareLf", ":srv 372 me :-\n", A::kWriteActive, "", "-"},
    {"MotdStart375", ":srv 375 me :- srv Message of the day -\r\n", A::kWriteActive, "",
     "*** Message of the Day:"},
    {"MotdEnd376", ":srv 376 me :End of MOTD command\r\n", A::kWriteActive, "",
     "*** End of Message of the Day"},
    {"NickInUse433", ":srv 433 * me :Nickname already in use\r\n", A::kWriteActive, "",
     "*** Your nickname's already in use. Choose another."},
    {"Banned465", ":srv 465 me :You are banned\r\n", A::kWriteActive, "",
     "*** You can't join that channel because you're banned."},
    {"ChannelFull471", ":srv 471 me #x :Cannot join channel (+l)\r\n", A::kWriteActive, "",
     "*** You can't join that channel because it's full."},
    {"InviteOnly473", ":srv 473 me #x :Cannot join channel (+i)\r\n", A::kWriteActive, "",
     "*** You can't join that channel because it's by invitation only."},
    {"BannedFromChannel474", ":srv 474 me #x :Cannot join channel (+b)\r\n", A::kWriteActive, "",
     "*** You can't join that channel because you're banned."},
    // The number of a reply is read as atoi reads it: white space, a sign, leading digits.
    {"NumericLeadingZeros", ":srv 00331 me #x :No topic\r\n", A::kWriteActive, "",
     "*** There's no topic for channel #x"},
    {"NumericTrailingLetters", ":srv 331abc me #x\r\n", A::kWriteActive, "",
     "*** There's no topic for channel #x"},
    {"NumericPlusSign", ":srv +375 me :start\r\n", A::kWriteActive, "", "*** Message of the Day:"},
    {"NumericLeadingTab", ":srv \t433 * me :in use\r\n", A::kWriteActive, "",
     "*** Your nickname's already in use. Choose another."},
    {"NumericNegativeIsUnlisted", ":srv -331 me #x :n\r\n", A::kNothing, "", ""},
    // Colons inside the prefix (an IPv6 host) are no part of the message or the parameter.
    {"PrivmsgFromIpv6Host", ":ann!u@2001:db8::1 PRIVMSG #x :hi: there\r\n", A::kWriteChannel, "#x",
     "ann: hi: there"},
    {"PrivmsgFromIpv6HostWithoutColonIgnored", ":ann!u@::1 PRIVMSG #x hi\r\n", A::kNothing, "", ""},
    {"NickFromIpv6HostWithoutColon", ":old!u@2001:db8::1 NICK new\r\n", A::kWriteActive, "",
     "*** old has changed nickname to new"},
    {"JoinFromIpv6HostWithoutColon", ":ann!u@::1 JOIN #x\r\n", A::kWriteChannel, "#x",
     "*** ann has joined channel #x"},
    {"PrefixWithManyBangs", ":ann!b!c@h!d PRIVMSG #x :m\r\n", A::kWriteChannel, "#x", "ann: m"},
    // Malformed lines are ignored.
    {"EmptyLineCrLf", "\r\n", A::kNothing, "", ""},
    {"EmptyLineBareLf", "\n", A::kNothing, "", ""},
    {"BlanksOnly", "    \r\n", A::kNothing, "", ""},
    {"PrefixOnlyColon", ":\r\n", A::kNothing, "", ""},
    {"PrefixWithoutCommand", ":irc.example.net   \r\n", A::kNothing, "", ""},
};

}  // namespace

// Returns the table itself by reference, so repeated calls copy nothing. The vector is const and
// lives until the program ends, which keeps references, pointers and iterators to its rows valid
// between calls; a caller that wants a filtered or changed list has to copy the rows first. The
// unnamed namespace gives kCases internal linkage, so other translation units cannot name it
// directly. A new row needs no registration here: code that walks the returned vector meets it as
// well.
const std::vector<ServerLineCase>& ServerLineCases() {
    // kCases is filled while the static objects of this translation unit are constructed. Code
    // that runs from main onwards sees the full table. A static object in another translation unit
    // must not read it from its constructor, because C++ sets no order between the two and the
    // vector might not exist yet. The same goes for destructors of such objects at exit.
    return kCases;
}

// GoogleTest calls a PrintTo function when it has to show a value, such as a test's parameter, and
// finds this one through the type of the argument. It therefore has to stay in the namespace of
// ServerLineCase and outside the unnamed namespace above. Without it, GoogleTest falls back to a
// dump of the object's bytes for a struct that it cannot print otherwise. For the first KICK row
// the output is just the word Kick; the line and the expected text do not appear, so the name
// alone has to tell one row from another.
void PrintTo(const ServerLineCase& c, std::ostream* os) {
    *os << c.pszName;
}
