// The string table: texts by numeric id. The framework supplies its own standard texts; the
// application adds its table at static-initialisation time through AfxStringTableRegistrar.
#pragma once

#include <cstddef>

#include "framework/base/Types.h"

struct AFX_STRING_ENTRY {
    UINT nID;
    const char* pszText;
};

// Returns the text of nID, or null when the table has none. Application entries win over the
// framework's own.
const char* AfxLookupString(UINT nID);

void AfxAddStringTable(const AFX_STRING_ENTRY* pEntries, size_t nCount);

class AfxStringTableRegistrar {
public:
    template <size_t N>
    explicit AfxStringTableRegistrar(const AFX_STRING_ENTRY (&entries)[N]) {
        AfxAddStringTable(entries, N);
    }
};
