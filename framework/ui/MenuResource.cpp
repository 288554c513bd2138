/*
 * Keeps one process-wide table from menu ID to its entries; registering an ID again replaces the
 * earlier menu, and looking up an unknown ID gives null.
 */
#include "framework/ui/MenuResource.h"

#include <map>

namespace {

std::map<UINT, AFX_MENU>& Menus() {
    // Built on first use, so a registration made during static initialization already finds the
    // map constructed.
    static std::map<UINT, AFX_MENU> menus;
    return menus;
}

}  // namespace

const AFX_MENU* AfxFindMenu(UINT nID) {
    const auto it = Menus().find(nID);
    return it == Menus().end() ? nullptr : &it->second;
}

void AfxMenuRegistrar::Register(UINT nID, const AFX_MENU_ENTRY* pEntries, size_t nCount) {
    Menus()[nID] = AFX_MENU{nID, pEntries, nCount};
}
