#include "frame/ircline.h"

#include <climits>
#include <cstring>

namespace {

CString WithoutLeadingColon(const CString& text) {
    return (!text.IsEmpty() && text[0] == ':') ? text.Mid(1) : text;
}

}  // namespace

CIrcLine::CIrcLine(const CString& strLine) {
    int nLength = strLine.GetLength();
    if (nLength > 0 && strLine[nLength - 1] == '\n') {
        --nLength;
        if (nLength > 0 && strLine[nLength - 1] == '\r') {
            --nLength;
        }
    }
    m_strText = strLine.Left(nLength);
    m_bHasPrefix = (nLength > 0 && m_strText[0] == ':') ? TRUE : FALSE;
    SplitWords();
    FindTrailing();
}

// Words are runs of characters other than blanks; a run of blanks is one separator.
void CIrcLine::SplitWords() {
    const std::string_view text = m_strText.view();
    size_t pos = 0;
    while (pos < text.size()) {
        pos = text.find_first_not_of(' ', pos);
        if (pos == std::string_view::npos) {
            break;
        }
        size_t end = text.find(' ', pos);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        m_words.push_back({static_cast<int>(pos), static_cast<int>(end - pos)});
        pos = end;
    }
}

void CIrcLine::FindTrailing() {
    for (int i = CommandIndex() + 1; i < static_cast<int>(m_words.size()); ++i) {
        if (m_strText[m_words[static_cast<size_t>(i)].nStart] == ':') {
            m_nTrailing = i;
            return;
        }
    }
}

int CIrcLine::ParamIndex(int n) const {
    const int nIndex = CommandIndex() + n;
    const int nLast = m_nTrailing >= 0 ? m_nTrailing : static_cast<int>(m_words.size()) - 1;
    return (n >= 1 && nIndex <= nLast) ? nIndex : -1;
}

CString CIrcLine::WordAt(int nIndex) const {
    if (nIndex < 0 || nIndex >= static_cast<int>(m_words.size())) {
        return CString();
    }
    const Word& word = m_words[static_cast<size_t>(nIndex)];
    return m_strText.Mid(word.nStart, word.nLength);
}

CString CIrcLine::GetPrefix() const {
    return m_bHasPrefix ? WordAt(0) : CString();
}

CString CIrcLine::GetCommand() const {
    return WordAt(CommandIndex());
}

CString CIrcLine::GetParam(int n) const {
    const int nIndex = ParamIndex(n);
    if (nIndex < 0) {
        return CString();
    }
    if (nIndex == m_nTrailing) {
        return m_strText.Mid(m_words[static_cast<size_t>(nIndex)].nStart + 1);
    }
    return WordAt(nIndex);
}

CString CIrcLine::GetRestAfterParam(int n) const {
    const int nIndex = ParamIndex(n);
    if (nIndex < 0 || nIndex == m_nTrailing) {
        return CString();
    }
    const Word& word = m_words[static_cast<size_t>(nIndex)];
    return WithoutLeadingColon(m_strText.Mid(word.nStart + word.nLength + 1));
}

int CIrcLine::EndOfPrefix() const {
    return m_bHasPrefix ? m_words[0].nStart + m_words[0].nLength : 0;
}

int CIrcLine::EndOfCommand() const {
    const int nIndex = CommandIndex();
    if (nIndex >= static_cast<int>(m_words.size())) {
        return m_strText.GetLength();
    }
    const Word& word = m_words[static_cast<size_t>(nIndex)];
    return word.nStart + word.nLength;
}

CString CIrcLine::GetTextAfterFirstColon() const {
    const int nColon = m_strText.Find(':', EndOfCommand());
    return nColon < 0 ? CString() : m_strText.Mid(nColon + 1);
}

CString CIrcLine::GetTextAfterLastColon() const {
    const int nColon = m_strText.ReverseFind(':');
    return nColon < EndOfPrefix() ? CString() : m_strText.Mid(nColon + 1);
}

BOOL CIrcLine::HasColonAfterPrefix() const {
    return m_strText.Find(':', EndOfPrefix()) >= 0 ? TRUE : FALSE;
}

BOOL CIrcLine::HasColonAfterCommand() const {
    return m_strText.Find(':', EndOfCommand()) >= 0 ? TRUE : FALSE;
}

BOOL CIrcLine::GetSenderNickname(CString& rNickname) const {
    const CString strPrefix = GetPrefix();
    const int nBang = strPrefix.Find('!');
    if (nBang < 0) {
        return FALSE;
    }
    rNickname = strPrefix.Mid(1, nBang - 1);
    return TRUE;
}

// As atoi: leading white space, an optional sign, then decimal digits; anything else ends the
// number. Saturates instead of overflowing.
int CIrcLine::GetNumeric() const {
    const CString strCommand = GetCommand();
    const char* p = strCommand;
    while (*p != '\0' && std::strchr("\t\n\v\f\r", *p) != nullptr) {
        ++p;  // a blank never starts a word, the other white space can
    }
    int nSign = 1;
    if (*p == '+' || *p == '-') {
        nSign = (*p == '-') ? -1 : 1;
        ++p;
    }
    long long nValue = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        nValue = nValue * 10 + (*p - '0');
        if (nValue > INT_MAX) {
            nValue = INT_MAX;
        }
    }
    return static_cast<int>(nSign * nValue);
}
