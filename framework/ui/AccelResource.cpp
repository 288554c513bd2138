/*
 * Maps ids to accelerator tables, in a map built on first use.
 */
#include "framework/ui/AccelResource.h"

#include <map>

namespace {

std::map<UINT, AFX_ACCEL_TABLE>& Tables() {
    static std::map<UINT, AFX_ACCEL_TABLE> tables;
    return tables;
}

}  // namespace

const AFX_ACCEL_TABLE* AfxFindAccelTable(UINT nID) {
    const auto it = Tables().find(nID);
    return it == Tables().end() ? nullptr : &it->second;
}

void AfxAccelRegistrar::Register(UINT nID, const ACCEL* pEntries, size_t nCount) {
    // A repeated id overwrites its table in place, so pointers already handed out stay valid.
    Tables()[nID] = AFX_ACCEL_TABLE{nID, pEntries, nCount};
}
