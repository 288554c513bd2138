/*
 * Implements the string on top of one std::string, with int positions and -1 for "not found". The
 * substring methods clamp arguments that are out of range, and Left, Right and SpanExcluding all
 * end up in Mid. After text is written through GetBuffer, ReleaseBuffer makes the length match it
 * again. The AfxFormatString functions load a pattern with LoadString and fill in its
 * placeholders.
 */
#include "framework/base/CString.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "framework/base/StringTable.h"

namespace {

// Does not depend on the locale: bytes outside A to Z, including those of UTF-8 sequences, pass
// unchanged.
char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

int Clamp(int value, int low, int high) {
    return std::max(low, std::min(value, high));
}

}  // namespace

CString::CString(const char* psz) : m_data(AfxTextOrEmpty(psz)) {}

CString::CString(const char* pch, int nLength)
    : m_data(pch != nullptr && nLength > 0 ? std::string(pch, static_cast<size_t>(nLength)) : "") {}

CString::CString(char ch, int nRepeat) : m_data(static_cast<size_t>(std::max(nRepeat, 0)), ch) {}

CString& CString::operator=(const char* psz) {
    m_data = AfxTextOrEmpty(psz);
    return *this;
}

CString& CString::operator=(char ch) {
    m_data.assign(1, ch);
    return *this;
}

CString& CString::operator+=(const CString& str) {
    m_data += str.m_data;
    return *this;
}

CString& CString::operator+=(const char* psz) {
    if (psz != nullptr) {
        m_data += psz;
    }
    return *this;
}

CString& CString::operator+=(char ch) {
    m_data += ch;
    return *this;
}

CString operator+(const CString& a, const CString& b) {
    CString r(a);
    r += b;
    return r;
}

CString operator+(const CString& a, const char* b) {
    CString r(a);
    r += b;
    return r;
}

CString operator+(const char* a, const CString& b) {
    CString r(a);
    r += b;
    return r;
}

CString operator+(const CString& a, char b) {
    CString r(a);
    r += b;
    return r;
}

int CString::CompareNoCase(const char* psz) const {
    const char* a = m_data.c_str();
    for (;; ++a, ++psz) {
        const char ca = AsciiLower(*a);
        const char cb = AsciiLower(*psz);
        // Stops at the first difference or at the common end. "Abc" against "abd" gives 'c' - 'd'
        // = -1; the unsigned casts sort bytes from 0x80 up after ASCII.
        if (ca != cb || ca == '\0') {
            return static_cast<unsigned char>(ca) - static_cast<unsigned char>(cb);
        }
    }
}

int CString::Find(char ch, int nStart) const {
    if (nStart < 0 || nStart >= GetLength()) {
        return -1;
    }
    const size_t pos = m_data.find(ch, static_cast<size_t>(nStart));
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::Find(const char* pszSub, int nStart) const {
    // Unlike the search for a character, a start equal to the length is allowed, since an empty
    // pszSub matches there: in "abc" from 3 the result is 3.
    if (nStart < 0 || nStart > GetLength()) {
        return -1;
    }
    const size_t pos = m_data.find(pszSub, static_cast<size_t>(nStart));
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::ReverseFind(char ch) const {
    const size_t pos = m_data.rfind(ch);
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

CString CString::Mid(int nFirst) const {
    return Mid(nFirst, GetLength());
}

CString CString::Mid(int nFirst, int nCount) const {
    // For "hello", Mid(3, 10) clamps the count to 5 - 3 = 2 and returns "lo"; a start past the end
    // returns an empty string.
    const int first = Clamp(nFirst, 0, GetLength());
    const int count = Clamp(nCount, 0, GetLength() - first);
    return CString(
        std::string_view(m_data).substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}

CString CString::Left(int nCount) const {
    return Mid(0, nCount);
}

CString CString::Right(int nCount) const {
    const int count = Clamp(nCount, 0, GetLength());
    return Mid(GetLength() - count, count);
}

CString CString::SpanExcluding(const char* pszCharSet) const {
    const size_t pos = std::strcspn(m_data.c_str(), pszCharSet);
    return Left(static_cast<int>(pos));
}

void CString::MakeLower() {
    std::transform(m_data.begin(), m_data.end(), m_data.begin(), AsciiLower);
}

char* CString::GetBuffer(int nMinBufLength) {
    if (nMinBufLength > GetLength()) {
        // Only ever grows the string; the added characters are zeros.
        m_data.resize(static_cast<size_t>(nMinBufLength));
    }
    return m_data.data();
}

void CString::ReleaseBuffer(int nNewLength) {
    if (nNewLength < 0) {
        nNewLength = static_cast<int>(std::strlen(m_data.c_str()));
    }
    m_data.resize(static_cast<size_t>(Clamp(nNewLength, 0, GetLength())));
}

void CString::Format(const char* pszFormat, ...) {
    va_list args;
    va_start(args, pszFormat);
    va_list copy;
    va_copy(copy, args);
    // This pass only measures. It uses up the argument list it is given, so it works on a copy and
    // leaves args for the real pass.
    const int needed = std::vsnprintf(nullptr, 0, pszFormat, copy);
    va_end(copy);
    if (needed < 0) {
        m_data.clear();
    } else {
        // vsnprintf also writes a terminator, so "abc" needs 4 characters here; the last resize
        // brings the length back to 3.
        m_data.resize(static_cast<size_t>(needed) + 1);
        std::vsnprintf(m_data.data(), m_data.size(), pszFormat, args);
        m_data.resize(static_cast<size_t>(needed));
    }
    va_end(args);
}

BOOL CString::LoadString(UINT nID) {
    const char* text = AfxLookupString(nID);
    if (text == nullptr) {
        Empty();
        return FALSE;
    }
    *this = text;
    return TRUE;
}

namespace {

// Replaces every %1..%9 by the matching argument; other characters are copied.
CString ReplacePlaceholders(const CString& pattern, const char* const* args, int nArgs) {
    CString result;
    for (int i = 0; i < pattern.GetLength(); ++i) {
        const char c = pattern[i];
        // With one argument, "%1 of %2" has only %1 replaced and keeps "%2" as text, as it would a
        // trailing '%'. Inserted text is not scanned again, so a "%1" inside an argument stays.
        if (c == '%' && i + 1 < pattern.GetLength()) {
            const int index = pattern[i + 1] - '1';
            if (index >= 0 && index < nArgs) {
                result += args[index];
                ++i;
                continue;
            }
        }
        result += c;
    }
    return result;
}

}  // namespace

void AfxFormatString1(CString& rString, UINT nIDS, const char* psz1) {
    CString pattern;
    // An id without a string leaves the pattern empty, and so the result too.
    pattern.LoadString(nIDS);
    const char* args[] = {psz1};
    rString = ReplacePlaceholders(pattern, args, 1);
}

void AfxFormatString2(CString& rString, UINT nIDS, const char* psz1, const char* psz2) {
    CString pattern;
    pattern.LoadString(nIDS);
    const char* args[] = {psz1, psz2};
    // The result is complete before rString changes, so the arguments may point into rString's old
    // text.
    rString = ReplacePlaceholders(pattern, args, 2);
}
