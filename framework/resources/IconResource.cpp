#include "framework/resources/IconResource.h"

const AFX_ICON* AfxFindIcon(UINT nID) {
    return AfxResourceTable<AFX_ICON>::Find(nID);
}
