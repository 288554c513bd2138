// Accelerator tables: keys that send command ids to the frame that loaded the table,
// whatever widget of that frame has the focus.
#pragma once

#include "framework/base/Types.h"
#include "framework/resources/ResourceTable.h"

// Flags of an entry.
constexpr BYTE FVIRTKEY = 0x01;
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;

// Virtual-key codes; letters and digits are their upper-case ASCII codes.
constexpr WORD VK_BACK = 0x08;
constexpr WORD VK_INSERT = 0x2D;
constexpr WORD VK_DELETE = 0x2E;
constexpr WORD VK_F1 = 0x70;
constexpr WORD VK_F5 = 0x74;
constexpr WORD VK_F6 = 0x75;

struct ACCEL {
    BYTE fVirt;
    WORD key;
    WORD cmd;
};

using AFX_ACCEL_TABLE = AFX_RESOURCE<ACCEL>;

const AFX_ACCEL_TABLE* AfxFindAccelTable(UINT nID);
