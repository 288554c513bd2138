// What the main frame does with one interpreted server line: nothing, answer a PING, complete
// the registration at the server's welcome, or write a text to a channel's window or to the
// active window.
#pragma once

#include <initializer_list>
#include <string_view>

#include "framework/base/CString.h"

struct CIrcAction {
    enum Kind { kNothing, kPong, kWelcome, kWriteChannel, kWriteActive };

    // Makes this action of that kind in place, its channel and its text put together from the
    // pieces in one buffer. An action kept from line to line keeps its buffers, so that making
    // the next one allocates nothing once they are large enough.
    void Set(Kind kind, std::string_view channel, std::initializer_list<std::string_view> text);

    Kind nKind = kNothing;
    CString strChannel;     // the channel's name, for kWriteChannel
    CString strText;        // the text to write, or the PING's answer (without its line end)
    BOOL bPrivate = FALSE;  // a private message to the user
};
