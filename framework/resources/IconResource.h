// Icon resources: for each id, PNG images of one picture at several sizes.
#pragma once

#include <cstddef>

#include "framework/base/Types.h"
#include "framework/resources/ResourceTable.h"

struct AFX_ICON_IMAGE {
    const unsigned char* pData;  // a PNG file's bytes
    size_t nSize;
};

using AFX_ICON = AFX_RESOURCE<AFX_ICON_IMAGE>;

const AFX_ICON* AfxFindIcon(UINT nID);
