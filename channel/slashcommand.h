// What one typed line of a channel window's input pane asks for: channel text, or a command
// given with one leading '/'. A pure reading of the line; the window carries it out.
#pragma once

#include "framework/base/CString.h"

struct CSlashCommand {
    enum Kind {
        kText,    // strFirst: the channel text
        kJoin,    // strFirst: the channel
        kPart,    // close this window
        kNick,    // strFirst: the nickname
        kMsg,     // strFirst: the recipient, strRest: the text
        kMe,      // strRest: the action's text
        kQuote,   // strRest: the raw command line
        kQuit,    // strRest: the reason, maybe empty
        kServer,  // strRest: "WORD rest" for the server
        kUsage,   // strFirst: the command's form, for a message box; nothing is sent
    };

    Kind nKind = kText;
    CString strFirst;
    CString strRest;

    static CSlashCommand Parse(const CString& strLine);
};
