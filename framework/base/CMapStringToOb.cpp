/*
 * Looks a key up in the hash map; a miss leaves rValue untouched.
 */
#include "framework/base/CMapStringToOb.h"

BOOL CMapStringToOb::Lookup(const CString& key, CObject*& rValue) const {
    const auto it = m_map.find(key.str());
    if (it == m_map.end()) {
        return FALSE;
    }
    rValue = it->second;
    return TRUE;
}
