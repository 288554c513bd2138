// What the main frame does with one interpreted server line: nothing, answer a PING, complete
// the registration at the server's welcome, or write a text to a channel's window or to the
// active window.
#pragma once

#include "framework/base/CString.h"

struct CIrcAction {
    enum Kind { kNothing, kPong, kWelcome, kWriteChannel, kWriteActive };

    static CIrcAction Nothing() { return CIrcAction(); }
    static CIrcAction Pong(const CString& strCommandLine) {
        return CIrcAction{kPong, CString(), strCommandLine};
    }
    static CIrcAction Welcome() { return CIrcAction{kWelcome, CString(), CString()}; }
    static CIrcAction ToChannel(const CString& strChannel, const CString& strText) {
        return CIrcAction{kWriteChannel, strChannel, strText};
    }
    static CIrcAction ToActive(const CString& strText) {
        return CIrcAction{kWriteActive, CString(), strText};
    }

    Kind nKind = kNothing;
    CString strChannel;     // the channel's name, for kWriteChannel
    CString strText;        // the text to write, or the PING's answer (without its line end)
    BOOL bPrivate = FALSE;  // a private message to the user
};
