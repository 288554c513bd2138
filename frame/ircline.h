// One server line cut into words: the prefix (when the line starts with ':'), the command word
// and the parameters. Pure parsing; nothing here knows what a command means.
//
// The words are views into the line's own bytes, which must outlive this object: reading a
// line copies nothing and allocates nothing.
//
// A parameter that starts with ':' is the trailing one: it runs to the end of the line, blanks
// included, and is read without its ':'. Nothing after it counts as a parameter.
#pragma once

#include <cstddef>
#include <string_view>

#include "framework/base/Types.h"

class CIrcLine {
public:
    // Parses a line as received: a trailing LF and a CR right before it are cut off first.
    explicit CIrcLine(std::string_view line);

    BOOL HasPrefix() const { return m_bHasPrefix; }

    // The prefix word with its ':' (empty without a prefix).
    std::string_view GetPrefix() const;
    // The command word (empty when the line has none).
    std::string_view GetCommand() const { return m_command; }
    // BOOL: the command word is pszWord, ignoring ASCII case. The word is read as a C string:
    // it ends at a zero byte.
    BOOL IsCommand(const char* pszWord) const;
    // Parameter n, counted from 1; empty when the line has fewer.
    std::string_view GetParam(int n) const;

    // Everything after the single blank that ends parameter n, less one ':' at its start;
    // empty when parameter n is the trailing one or missing.
    std::string_view GetRestAfterParam(int n) const;
    // Everything after the first ':' that follows the command word; empty without one.
    std::string_view GetTextAfterFirstColon() const;
    // The same text, and whether there is such a ':' at all (FALSE leaves rText alone).
    BOOL GetTextAfterFirstColon(std::string_view& rText) const;
    // Everything after the last ':' that follows the prefix; empty without one.
    std::string_view GetTextAfterLastColon() const;
    // BOOL: a ':' follows the prefix (or the command word) somewhere in the line.
    BOOL HasColonAfterPrefix() const;
    BOOL HasColonAfterCommand() const;

    // The sender's nickname: the prefix after its ':' up to its first '!'. FALSE when the
    // prefix has no '!' (a server prefix or a malformed line).
    BOOL GetSenderNickname(std::string_view& rNickname) const;

    // The numeric reply the command word stands for, as atoi reads it; 0 when it is none.
    int GetNumeric() const;

private:
    struct Word {
        int nStart;
        int nLength;
    };
    // Words kept in place: the prefix, the command word and the fifteen parameters a server
    // line has at most. The words after them are found again when asked for.
    static constexpr int kKeptWords = 17;

    void SplitWords();
    // The word that starts at or after nFrom; a word of length 0 at the end without one.
    Word NextWord(int nFrom) const;
    // The position of the first blank at or after nFrom, or nLength without one.
    static size_t FindBlank(const char* pText, size_t nFrom, size_t nLength);
    Word WordAt(int nIndex) const;
    std::string_view TextOf(const Word& word) const;
    // The word index of parameter n, or -1 when the line has no such parameter.
    int ParamIndex(int n) const;
    int CommandIndex() const { return m_bHasPrefix ? 1 : 0; }
    int EndOfPrefix() const;
    int EndOfCommand() const;

    std::string_view m_text;
    std::string_view m_command;
    BOOL m_bHasPrefix = FALSE;
    Word m_words[kKeptWords] = {};
    int m_nWords = 0;      // up to the trailing parameter, which ends the words
    int m_nTrailing = -1;  // word index of the trailing parameter, -1 without one
};
