#include "framework/resources/AccelResource.h"

const AFX_ACCEL_TABLE* AfxFindAccelTable(UINT nID) {
    return AfxResourceTable<AFX_ACCEL_TABLE>::Find(nID);
}
