// One server line cut into words: the prefix (when the line starts with ':'), the command word
// and the parameters. Pure parsing; nothing here knows what a command means.
//
// A parameter that starts with ':' is the trailing one: it runs to the end of the line, blanks
// included, and is read without its ':'. Nothing after it counts as a parameter.
#pragma once

#include <string_view>
#include <vector>

#include "framework/base/CString.h"

class CIrcLine {
public:
    // Parses a line as received: a trailing LF and a CR right before it are cut off first.
    explicit CIrcLine(const CString& strLine);

    BOOL HasPrefix() const { return m_bHasPrefix; }

    // The prefix word with its ':' (empty without a prefix).
    CString GetPrefix() const;
    // The command word (empty when the line has none).
    CString GetCommand() const;
    // Parameter n, counted from 1; empty when the line has fewer.
    CString GetParam(int n) const;

    // Everything after the single blank that ends parameter n, less one ':' at its start;
    // empty when parameter n is the trailing one or missing.
    CString GetRestAfterParam(int n) const;
    // Everything after the first ':' that follows the command word; empty without one.
    CString GetTextAfterFirstColon() const;
    // Everything after the last ':' that follows the prefix; empty without one.
    CString GetTextAfterLastColon() const;
    // BOOL: a ':' follows the prefix (or the command word) somewhere in the line.
    BOOL HasColonAfterPrefix() const;
    BOOL HasColonAfterCommand() const;

    // The sender's nickname: the prefix after its ':' up to its first '!'. FALSE when the
    // prefix has no '!' (a server prefix or a malformed line).
    BOOL GetSenderNickname(CString& rNickname) const;

    // The numeric reply the command word stands for, as atoi reads it; 0 when it is none.
    int GetNumeric() const;

private:
    struct Word {
        int nStart;
        int nLength;
    };

    void SplitWords();
    void FindTrailing();
    CString WordAt(int nIndex) const;
    // The word index of parameter n, or -1 when the line has no such parameter.
    int ParamIndex(int n) const;
    int CommandIndex() const { return m_bHasPrefix ? 1 : 0; }
    int EndOfPrefix() const;
    int EndOfCommand() const;

    CString m_strText;
    BOOL m_bHasPrefix = FALSE;
    std::vector<Word> m_words;
    int m_nTrailing = -1;  // word index of the trailing parameter, -1 without one
};
