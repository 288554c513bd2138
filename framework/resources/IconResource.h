// Icon resources: for each id, PNG images of one picture at several sizes.
#pragma once

#include <cstddef>

#include "framework/base/Types.h"

struct AFX_ICON_IMAGE {
    const unsigned char* pData;  // a PNG file's bytes
    size_t nSize;
};

struct AFX_ICON {
    UINT nID;
    const AFX_ICON_IMAGE* pImages;
    size_t nCount;
};

const AFX_ICON* AfxFindIcon(UINT nID);

class AfxIconRegistrar {
public:
    AfxIconRegistrar(UINT nID, const AFX_ICON_IMAGE* pImages, size_t nCount);
};
