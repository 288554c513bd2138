/*
 * Decides whether a text contains a nickname standing as a word of its own. The search jumps
 * between the places where the nickname's first letter occurs in either form, then checks the
 * letters and the two neighbouring characters there. Both sides pass through one folding table, so
 * "[Al]" and "{AL}" count as the same name.
 */
#include "frame/ircmention.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

// Besides letters and digits, nicknames hold these.
constexpr const char* kNicknameSpecials = "[]\\`_^{|}-";

// ASCII letters in lower case, and the brackets and the backslash as braces and the bar.
struct FoldTable {
    char folded[256];
    constexpr FoldTable() : folded() {
        for (int i = 0; i < 256; ++i) {
            folded[i] = static_cast<char>(i >= 'A' && i <= 'Z' ? i - 'A' + 'a' : i);
        }
        folded[static_cast<unsigned char>('[')] = '{';
        folded[static_cast<unsigned char>(']')] = '}';
        folded[static_cast<unsigned char>('\\')] = '|';
    }
};

constexpr FoldTable kFold;

}  // namespace

char CIrcMention::Folded(char ch) {
    return kFold.folded[static_cast<unsigned char>(ch)];
}

// Zero is excluded because strchr would match it with the string's terminator.
bool CIrcMention::IsNicknameChar(char ch) {
    return std::isalnum(static_cast<unsigned char>(ch)) != 0 ||
           (ch != '\0' && std::strchr(kNicknameSpecials, ch) != nullptr);
}

// The caller must leave room for the whole nickname from nAt on; only the neighbours are
// bounds-checked.
bool CIrcMention::MatchesAt(std::string_view text, std::size_t nAt, std::string_view nickname) {
    for (std::size_t i = 0; i < nickname.size(); ++i) {
        if (Folded(text[nAt + i]) != Folded(nickname[i])) {
            return false;
        }
    }
    // With nickname "bob", "hi bob:" matches, while "bobby" fails on the 'b' after it.
    const bool wordBefore = nAt > 0 && IsNicknameChar(text[nAt - 1]);
    const std::size_t end = nAt + nickname.size();
    const bool wordAfter = end < text.size() && IsNicknameChar(text[end]);
    return !wordBefore && !wordAfter;
}

// The nickname's first letter is looked for in both its forms with memchr; only where one
// is found are the other letters compared.
BOOL CIrcMention::NamesNickname(const CString& strText, const CString& strNickname) {
    const std::string_view text = strText.view();
    const std::string_view nickname = strNickname.view();
    if (nickname.empty() || nickname.size() > text.size()) {
        return FALSE;
    }
    const char first = Folded(nickname.front());
    const char other = Unfolded(first);
    // The last start that still fits: 7 for ten characters and a nickname of three. The size check
    // above keeps the subtraction from wrapping.
    const std::size_t last = text.size() - nickname.size();
    std::size_t at = 0;
    while (at <= last) {
        const std::size_t found = std::min(Find(text, at, first), Find(text, at, other));
        // A letter that is not found gives the text's size, which is beyond last.
        if (found > last) {
            return FALSE;
        }
        if (MatchesAt(text, found, nickname)) {
            return TRUE;
        }
        // One step only, as a match may begin inside the rejected stretch.
        at = found + 1;
    }
    return FALSE;
}

std::size_t CIrcMention::Find(std::string_view text, std::size_t nFrom, char ch) {
    const void* found = std::memchr(text.data() + nFrom, ch, text.size() - nFrom);
    return found != nullptr
               ? static_cast<std::size_t>(static_cast<const char*>(found) - text.data())
               : text.size();
}

char CIrcMention::Unfolded(char folded) {
    switch (folded) {
        case '{':
            return '[';
        case '}':
            return ']';
        case '|':
            return '\\';
        default:
            return folded >= 'a' && folded <= 'z' ? static_cast<char>(folded - 'a' + 'A') : folded;
    }
}
