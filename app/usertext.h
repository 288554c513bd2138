// Turns text that the user typed into command lines: no CR, LF or NUL of user text ever ends
// up inside a command line.
#pragma once

#include "framework/base/CString.h"
#include "framework/base/CStringList.h"

class CUserText {
public:
    // One "PRIVMSG <recipient> :<line>" command line (without line end) per non-empty line of the
    // text; an entirely empty text still gives one empty PRIVMSG. The recipient is cut at its
    // first line break.
    static void PrivmsgLines(const CString& strRecipient, const CString& strText,
                             CStringList& listCommandLines);

    // The text up to its first CR, LF or NUL: one typed line is one command line.
    static CString FirstLine(const CString& strText);
};
