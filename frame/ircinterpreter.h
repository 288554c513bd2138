// Turns one server line into what the client does with it: the PING reply, the end of the
// registration at the welcome, one line of display text for a channel window or the active
// window, or nothing.
#pragma once

#include "frame/ircaction.h"
#include "framework/base/CString.h"

class CIrcLine;

// Set while the header of a names list has been shown; cleared by the end-of-names reply.
// One for the whole process.
extern int g_bNamesHeaderShown;

class CIrcInterpreter {
public:
    // The line may still carry its LF (and a CR before it).
    static CIrcAction Interpret(const CString& strLine);

private:
    static CIrcAction InterpretUnprefixed(const CIrcLine& line);
    static CIrcAction Pong(const CIrcLine& line);
    static CIrcAction InterpretPrefixed(const CIrcLine& line);
    static CIrcAction InterpretNumeric(const CIrcLine& line, int nNumber);
};
