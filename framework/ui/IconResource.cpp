/*
 * Keeps a table of icons by id, which registrar objects fill and AfxFindIcon reads.
 */
#include "framework/ui/IconResource.h"

#include <map>

namespace {

std::map<UINT, AFX_ICON>& Icons() {
    static std::map<UINT, AFX_ICON> icons;
    return icons;
}

}  // namespace

const AFX_ICON* AfxFindIcon(UINT nID) {
    const auto it = Icons().find(nID);
    // The pointer stays valid while other ids are added, because map entries do not move.
    return it == Icons().end() ? nullptr : &it->second;
}

AfxIconRegistrar::AfxIconRegistrar(UINT nID, const AFX_ICON_IMAGE* pImages, size_t nCount) {
    // Registering an id again overwrites its entry.
    Icons()[nID] = AFX_ICON{nID, pImages, nCount};
}
