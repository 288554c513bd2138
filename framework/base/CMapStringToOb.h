// Map from a string key (compared exactly, case-sensitively) to an object pointer. The map does
// not own the objects.
#pragma once

#include <string>
#include <unordered_map>

#include "framework/base/CObject.h"
#include "framework/base/CString.h"

class CMapStringToOb : public CObject {
public:
    explicit CMapStringToOb(int nBlockSize = 10) { (void)nBlockSize; }

    int GetCount() const { return static_cast<int>(m_map.size()); }
    BOOL IsEmpty() const { return m_map.empty(); }

    BOOL Lookup(const CString& key, CObject*& rValue) const;
    void SetAt(const CString& key, CObject* newValue) { m_map[key.str()] = newValue; }
    BOOL RemoveKey(const CString& key) { return m_map.erase(key.str()) > 0; }
    void RemoveAll() { m_map.clear(); }

private:
    std::unordered_map<std::string, CObject*> m_map;
};
