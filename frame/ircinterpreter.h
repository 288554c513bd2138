// Turns one server line into what the client does with it: the PING reply, the end of the
// registration at the welcome, one line of display text for a channel window or the active
// window, or nothing.
#pragma once

#include <string_view>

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
    // The same into an action that the caller keeps from line to line: the words are read in
    // place in the line and the text is built once into the action's buffer, so that a line
    // costs no allocation once the buffers are large enough.
    static void Interpret(std::string_view line, CIrcAction& rAction);

private:
    static void InterpretUnprefixed(const CIrcLine& line, CIrcAction& rAction);
    static void Pong(const CIrcLine& line, CIrcAction& rAction);
    static void InterpretPrefixed(const CIrcLine& line, CIrcAction& rAction);
    static void InterpretNumeric(const CIrcLine& line, int nNumber, CIrcAction& rAction);
};
