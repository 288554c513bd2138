#include "framework/resources/AccelResource.h"

#include "framework/resources/ResourceTable.h"

const AFX_ACCEL_TABLE* AfxFindAccelTable(UINT nID) {
    return AfxResourceTable<AFX_ACCEL_TABLE>::Find(nID);
}

void AfxAccelRegistrar::Register(UINT nID, const ACCEL* pEntries, size_t nCount) {
    AfxResourceTable<AFX_ACCEL_TABLE>::Register(AFX_ACCEL_TABLE{nID, pEntries, nCount});
}
