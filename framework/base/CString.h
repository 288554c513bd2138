// Counted 8-bit string. Holds bytes as given; never converts between encodings.
#pragma once

#include <string>
#include <string_view>

#include "framework/base/Types.h"

class CString {
public:
    CString() = default;
    CString(const char* psz);  // NOLINT(google-explicit-constructor): used like a value
    CString(const char* pch, int nLength);
    CString(char ch, int nRepeat = 1);
    explicit CString(std::string_view text) : m_data(text) {}

    int GetLength() const { return static_cast<int>(m_data.size()); }
    BOOL IsEmpty() const { return m_data.empty(); }
    void Empty() { m_data.clear(); }
    char GetAt(int nIndex) const { return m_data[static_cast<size_t>(nIndex)]; }
    void SetAt(int nIndex, char ch) { m_data[static_cast<size_t>(nIndex)] = ch; }
    char operator[](int nIndex) const { return GetAt(nIndex); }
    operator LPCTSTR() const { return m_data.c_str(); }  // NOLINT(google-explicit-constructor)

    CString& operator=(const char* psz);
    CString& operator=(char ch);
    CString& operator+=(const CString& str);
    CString& operator+=(const char* psz);
    CString& operator+=(char ch);
    void Append(const char* pch, int nLength) { m_data.append(pch, static_cast<size_t>(nLength)); }
    void Append(std::string_view text) { m_data.append(text); }
    // Room for nLength characters, so that appending up to that length allocates nothing more.
    void Preallocate(int nLength) {
        m_data.reserve(static_cast<size_t>(nLength > 0 ? nLength : 0));
    }

    friend CString operator+(const CString& a, const CString& b);
    friend CString operator+(const CString& a, const char* b);
    friend CString operator+(const char* a, const CString& b);
    friend CString operator+(const CString& a, char b);
    friend bool operator==(const CString& a, const CString& b) { return a.m_data == b.m_data; }
    friend bool operator==(const CString& a, const char* b) { return a.m_data == b; }
    friend bool operator<(const CString& a, const CString& b) { return a.m_data < b.m_data; }

    int CompareNoCase(const char* psz) const;  // ASCII letters only

    int Find(char ch, int nStart = 0) const;
    int Find(const char* pszSub, int nStart = 0) const;
    int ReverseFind(char ch) const;
    CString Mid(int nFirst) const;
    CString Mid(int nFirst, int nCount) const;
    CString Left(int nCount) const;
    CString Right(int nCount) const;
    CString SpanExcluding(const char* pszCharSet) const;
    void MakeLower();

    // Writable buffer of at least nMinBufLength characters plus a terminator; ReleaseBuffer
    // then takes the length from the terminator (nNewLength -1) or from the argument.
    char* GetBuffer(int nMinBufLength);
    void ReleaseBuffer(int nNewLength = -1);

    void Format(const char* pszFormat, ...) __attribute__((format(printf, 2, 3)));
    BOOL LoadString(UINT nID);  // from the string table; FALSE when the id has no string

    const std::string& str() const { return m_data; }
    std::string_view view() const { return m_data; }

private:
    std::string m_data;
};

// Replaces %1 (and %2) in the string-table entry nIDS by the given texts.
void AfxFormatString1(CString& rString, UINT nIDS, const char* psz1);
void AfxFormatString2(CString& rString, UINT nIDS, const char* psz1, const char* psz2);
