// What the main frame does with one interpreted server line: nothing, send a command line, or
// write a text to a channel's window or to the active window.
#pragma once

#include "framework/base/CString.h"

struct CIrcAction {
    enum Kind { kNothing, kSend, kWriteChannel, kWriteActive };

    static CIrcAction Nothing() { return CIrcAction(); }
    static CIrcAction Send(const CString& strCommandLine) {
        return CIrcAction{kSend, CString(), strCommandLine};
    }
    static CIrcAction ToChannel(const CString& strChannel, const CString& strText) {
        return CIrcAction{kWriteChannel, strChannel, strText};
    }
    static CIrcAction ToActive(const CString& strText) {
        return CIrcAction{kWriteActive, CString(), strText};
    }

    Kind nKind = kNothing;
    CString strChannel;  // the channel's name, for kWriteChannel
    CString strText;     // the text to write, or the whole command line (with CR LF) to send
};
