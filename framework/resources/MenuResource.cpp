#include "framework/resources/MenuResource.h"

const AFX_MENU* AfxFindMenu(UINT nID) {
    return AfxResourceTable<AFX_MENU>::Find(nID);
}
