// Dialog templates: the dialog's caption, frame, font and controls in dialog units (a
// quarter of the font's average character width across, an eighth of its height down).
// Controls are listed in tab order. The application registers its templates at
// static-initialisation time.
#pragma once

#include <cstddef>

#include "framework/base/Types.h"
#include "framework/resources/ResourceTable.h"

constexpr int IDC_STATIC = -1;

// Window and control styles.
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_HSCROLL = 0x00100000;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD DS_SETFONT = 0x0040;
constexpr DWORD DS_MODALFRAME = 0x0080;
constexpr DWORD ES_LEFT = 0x0000;
constexpr DWORD ES_MULTILINE = 0x0004;
constexpr DWORD ES_PASSWORD = 0x0020;  // a single-line field that shows a mask for each character
constexpr DWORD ES_AUTOVSCROLL = 0x0040;
constexpr DWORD ES_AUTOHSCROLL = 0x0080;
constexpr DWORD ES_WANTRETURN = 0x1000;
constexpr DWORD SS_LEFT = 0x0000;
constexpr DWORD SS_ICON = 0x0003;
constexpr DWORD BS_PUSHBUTTON = 0x0000;
constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;

enum AFX_CTRL_CLASS {
    AFX_CTRL_BUTTON,
    AFX_CTRL_STATIC,
    AFX_CTRL_EDIT,
};

struct AFX_DLGITEM {
    AFX_CTRL_CLASS nClass;
    int nID;              // IDC_STATIC for a control that needs none
    const char* pszText;  // the caption; for an SS_ICON static, null
    UINT nIcon;           // icon resource of an SS_ICON static
    short x, y, cx, cy;
    DWORD dwStyle;
};

struct AFX_DLGTEMPLATE {
    UINT nID;
    const char* pszCaption;
    short x, y, cx, cy;
    DWORD dwStyle;
    const char* pszFaceName;
    int nPointSize;
    const AFX_DLGITEM* pItems;
    size_t nItems;
};

const AFX_DLGTEMPLATE* AfxFindDialogTemplate(UINT nID);
