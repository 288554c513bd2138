// Turns text that the user typed into command lines: no CR, LF or NUL of user text ever ends
// up inside a command line.
#pragma once

#include "framework/base/CString.h"
#include "framework/base/CStringList.h"

class CUserText {
public:
    // "PRIVMSG <recipient> :<line>" command lines (without line end) for each non-empty line of
    // the text, as many for a line as keep each within 512 bytes when the server relays it from
    // strNickname (CLineSplitter); an empty text gives none. The recipient is cut at its first
    // line break.
    static void PrivmsgLines(const CString& strRecipient, const CString& strText,
                             const CString& strNickname, CStringList& listCommandLines);
    // The same for an action: each line's pieces as "\x01ACTION <piece>\x01".
    static void ActionLines(const CString& strRecipient, const CString& strText,
                            const CString& strNickname, CStringList& listCommandLines);

    // The non-empty lines of the text.
    static int CountLines(const CString& strText);
    // Each non-empty line of the text, in order.
    static void Lines(const CString& strText, CStringList& listLines);

    // The text up to its first CR, LF or NUL (CSendPath::OneLine): one typed line is one command
    // line.
    static CString FirstLine(const CString& strText);
};
