// Menu resources: a menu bar is a flat table of entries, each popup followed by its items.
// The application registers its menus at static-initialisation time.
#pragma once

#include "framework/base/Types.h"
#include "framework/resources/ResourceTable.h"

constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT MF_POPUP = 0x0010;

struct AFX_MENU_ENTRY {
    UINT nFlags;          // MF_POPUP starts a popup; MF_STRING and MF_SEPARATOR are its items
    UINT nID;             // command id of an item; 0 for popups and separators
    const char* pszText;  // "\t" separates the text from the key shown at the right
};

using AFX_MENU = AFX_RESOURCE<AFX_MENU_ENTRY>;

// The menu registered under nID, or null.
const AFX_MENU* AfxFindMenu(UINT nID);
