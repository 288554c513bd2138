#include "framework/resources/IconResource.h"

#include "framework/resources/ResourceTable.h"

const AFX_ICON* AfxFindIcon(UINT nID) {
    return AfxResourceTable<AFX_ICON>::Find(nID);
}

AfxIconRegistrar::AfxIconRegistrar(UINT nID, const AFX_ICON_IMAGE* pImages, size_t nCount) {
    AfxResourceTable<AFX_ICON>::Register(AFX_ICON{nID, pImages, nCount});
}
