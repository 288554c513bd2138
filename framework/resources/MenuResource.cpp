#include "framework/resources/MenuResource.h"

#include "framework/resources/ResourceTable.h"

const AFX_MENU* AfxFindMenu(UINT nID) {
    return AfxResourceTable<AFX_MENU>::Find(nID);
}

void AfxMenuRegistrar::Register(UINT nID, const AFX_MENU_ENTRY* pEntries, size_t nCount) {
    AfxResourceTable<AFX_MENU>::Register(AFX_MENU{nID, pEntries, nCount});
}
