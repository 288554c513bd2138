#include "frame/ircline.h"

#include <bit>
#include <climits>
#include <cstdint>
#include <cstring>

namespace {

// The text from nFirst on, empty past the end.
std::string_view From(std::string_view text, size_t nFirst) {
    return nFirst < text.size() ? text.substr(nFirst) : std::string_view();
}

std::string_view WithoutLeadingColon(std::string_view text) {
    return (!text.empty() && text.front() == ':') ? text.substr(1) : text;
}

char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsOtherWhiteSpace(char c) {
    return c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

CIrcLine::CIrcLine(std::string_view line) : m_text(line) {
    if (!m_text.empty() && m_text.back() == '\n') {
        m_text.remove_suffix(1);
        if (!m_text.empty() && m_text.back() == '\r') {
            m_text.remove_suffix(1);
        }
    }
    m_bHasPrefix = !m_text.empty() && m_text.front() == ':';
    SplitWords();
    m_command = TextOf(WordAt(CommandIndex()));
}

// Words are runs of characters other than blanks; a run of blanks is one separator. The words
// end with the trailing parameter: the first word after the command word that starts with ':'.
void CIrcLine::SplitWords() {
    const int nLength = static_cast<int>(m_text.size());
    for (Word word = NextWord(0); word.nLength > 0; word = NextWord(word.nStart + word.nLength)) {
        if (m_nWords < kKeptWords) {
            m_words[m_nWords] = word;
        }
        if (m_nWords > CommandIndex() && m_text[static_cast<size_t>(word.nStart)] == ':') {
            m_nTrailing = m_nWords;
        }
        ++m_nWords;
        if (m_nTrailing >= 0 || word.nStart + word.nLength >= nLength) {
            return;
        }
    }
}

// Words are short (a prefix, a command, a target): their ends are found eight bytes at a time
// in place, which is sooner than a library search set up once per word.
CIrcLine::Word CIrcLine::NextWord(int nFrom) const {
    const char* const pText = m_text.data();
    const size_t length = m_text.size();
    size_t start = static_cast<size_t>(nFrom);
    while (start < length && pText[start] == ' ') {
        ++start;
    }
    const size_t end = FindBlank(pText, start, length);
    return Word{static_cast<int>(start), static_cast<int>(end - start)};
}

// A byte of x ^ blanks is zero where x holds a blank; (v - ones) & ~v & tops sets the top bit
// of the lowest such byte (higher ones may be set falsely, but only above a true one).
size_t CIrcLine::FindBlank(const char* pText, size_t nFrom, size_t nLength) {
    constexpr std::uint64_t kBlanks = 0x2020202020202020ULL;
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kTops = 0x8080808080808080ULL;
    size_t i = nFrom;
    // The lowest byte in memory is the lowest in the word only on a little-endian machine.
    constexpr bool kWordsInPlace = std::endian::native == std::endian::little;
    for (; kWordsInPlace && i + sizeof(std::uint64_t) <= nLength; i += sizeof(std::uint64_t)) {
        std::uint64_t word = 0;
        std::memcpy(&word, pText + i, sizeof word);
        const std::uint64_t v = word ^ kBlanks;
        const std::uint64_t found = (v - kOnes) & ~v & kTops;
        if (found != 0) {
            return i + static_cast<size_t>(std::countr_zero(found)) / 8;
        }
    }
    while (i < nLength && pText[i] != ' ') {
        ++i;
    }
    return i;
}

CIrcLine::Word CIrcLine::WordAt(int nIndex) const {
    if (nIndex < 0 || nIndex >= m_nWords) {
        return Word{0, 0};
    }
    if (nIndex < kKeptWords) {
        return m_words[nIndex];
    }
    Word word = m_words[kKeptWords - 1];
    for (int i = kKeptWords - 1; i < nIndex; ++i) {
        word = NextWord(word.nStart + word.nLength);
    }
    return word;
}

std::string_view CIrcLine::TextOf(const Word& word) const {
    return m_text.substr(static_cast<size_t>(word.nStart), static_cast<size_t>(word.nLength));
}

int CIrcLine::ParamIndex(int n) const {
    const int nIndex = CommandIndex() + n;
    return (n >= 1 && nIndex < m_nWords) ? nIndex : -1;
}

std::string_view CIrcLine::GetPrefix() const {
    return m_bHasPrefix ? TextOf(WordAt(0)) : std::string_view();
}

// As a C string compare: a zero byte ends either side.
BOOL CIrcLine::IsCommand(const char* pszWord) const {
    const std::string_view command = m_command;
    for (size_t i = 0;; ++i) {
        const char a = AsciiLower(i < command.size() ? command[i] : '\0');
        const char b = AsciiLower(pszWord[i]);
        if (a != b) {
            return FALSE;
        }
        if (a == '\0') {
            return TRUE;
        }
    }
}

std::string_view CIrcLine::GetParam(int n) const {
    const int nIndex = ParamIndex(n);
    if (nIndex < 0) {
        return std::string_view();
    }
    const Word word = WordAt(nIndex);
    if (nIndex == m_nTrailing) {
        return From(m_text, static_cast<size_t>(word.nStart) + 1);
    }
    return TextOf(word);
}

std::string_view CIrcLine::GetRestAfterParam(int n) const {
    const int nIndex = ParamIndex(n);
    if (nIndex < 0 || nIndex == m_nTrailing) {
        return std::string_view();
    }
    const Word word = WordAt(nIndex);
    return WithoutLeadingColon(From(m_text, static_cast<size_t>(word.nStart + word.nLength) + 1));
}

int CIrcLine::EndOfPrefix() const {
    return m_bHasPrefix ? m_words[0].nStart + m_words[0].nLength : 0;
}

int CIrcLine::EndOfCommand() const {
    const int nIndex = CommandIndex();
    if (nIndex >= m_nWords) {
        return static_cast<int>(m_text.size());
    }
    const Word word = WordAt(nIndex);
    return word.nStart + word.nLength;
}

std::string_view CIrcLine::GetTextAfterFirstColon() const {
    std::string_view text;
    GetTextAfterFirstColon(text);
    return text;
}

BOOL CIrcLine::GetTextAfterFirstColon(std::string_view& rText) const {
    const size_t colon = m_text.find(':', static_cast<size_t>(EndOfCommand()));
    if (colon == std::string_view::npos) {
        return FALSE;
    }
    rText = From(m_text, colon + 1);
    return TRUE;
}

std::string_view CIrcLine::GetTextAfterLastColon() const {
    const size_t colon = m_text.rfind(':');
    if (colon == std::string_view::npos || static_cast<int>(colon) < EndOfPrefix()) {
        return std::string_view();
    }
    return From(m_text, colon + 1);
}

BOOL CIrcLine::HasColonAfterPrefix() const {
    return m_text.find(':', static_cast<size_t>(EndOfPrefix())) != std::string_view::npos;
}

BOOL CIrcLine::HasColonAfterCommand() const {
    std::string_view text;
    return GetTextAfterFirstColon(text);
}

BOOL CIrcLine::GetSenderNickname(std::string_view& rNickname) const {
    const std::string_view prefix = GetPrefix();
    const size_t bang = prefix.find('!');
    if (bang == std::string_view::npos) {
        return FALSE;
    }
    rNickname = prefix.substr(1, bang - 1);
    return TRUE;
}

// As atoi: leading white space, an optional sign, then decimal digits; anything else (a zero
// byte too) ends the number. Saturates instead of overflowing.
int CIrcLine::GetNumeric() const {
    const std::string_view command = GetCommand();
    size_t i = 0;
    while (i < command.size() && IsOtherWhiteSpace(command[i])) {
        ++i;  // a blank never starts a word, the other white space can
    }
    int nSign = 1;
    if (i < command.size() && (command[i] == '+' || command[i] == '-')) {
        nSign = (command[i] == '-') ? -1 : 1;
        ++i;
    }
    long long nValue = 0;
    for (; i < command.size() && command[i] >= '0' && command[i] <= '9'; ++i) {
        nValue = nValue * 10 + (command[i] - '0');
        if (nValue > INT_MAX) {
            nValue = INT_MAX;
        }
    }
    return static_cast<int>(nSign * nValue);
}
