// Whether a line of a channel window names the user: the nickname as a word of its own, its
// letters compared as IRC compares nicknames (ASCII case ignored, and "[]\" the same letters
// as "{}|").
#pragma once

#include <cstddef>
#include <string_view>

#include "framework/base/CString.h"

class CIrcMention {
public:
    static BOOL NamesNickname(const CString& strText, const CString& strNickname);

private:
    static char Folded(char ch);
    // The other character that folds to a folded one (itself when there is none).
    static char Unfolded(char folded);
    // Where ch is first found from nFrom on, or the text's size.
    static std::size_t Find(std::string_view text, std::size_t nFrom, char ch);
    // A character that can be part of a nickname, so a name next to it is not a word.
    static bool IsNicknameChar(char ch);
    static bool MatchesAt(std::string_view text, std::size_t nAt, std::string_view nickname);
};
