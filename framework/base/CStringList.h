// List of strings, oldest at the head. The block size is accepted for compatibility; storage
// grows in amortised constant time.
#pragma once

#include <deque>

#include "framework/base/CObject.h"
#include "framework/base/CString.h"

class CStringList : public CObject {
public:
    explicit CStringList(int nBlockSize = 10) { (void)nBlockSize; }

    int GetCount() const { return static_cast<int>(m_items.size()); }
    BOOL IsEmpty() const { return m_items.empty(); }

    CString& GetHead() { return m_items.front(); }
    const CString& GetHead() const { return m_items.front(); }

    void AddTail(const CString& item) { m_items.push_back(item); }
    void AddTail(CString&& item) { m_items.push_back(std::move(item)); }

    // The list must not be empty.
    CString RemoveHead();
    void RemoveAll() { m_items.clear(); }

    const CString& GetAt(int nIndex) const { return m_items[static_cast<size_t>(nIndex)]; }

private:
    std::deque<CString> m_items;
};
