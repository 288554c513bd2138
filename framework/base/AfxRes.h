// The framework's standard command, window and string ids.
#pragma once

#include "framework/base/Types.h"

// Standard commands.
constexpr UINT ID_FILE_NEW = 0xE100;  // 57600
constexpr UINT ID_FILE_OPEN = 0xE101;
constexpr UINT ID_FILE_CLOSE = 0xE102;
constexpr UINT ID_FILE_SAVE = 0xE103;
constexpr UINT ID_FILE_SAVE_AS = 0xE104;
constexpr UINT ID_EDIT_COPY = 0xE122;   // 57634
constexpr UINT ID_EDIT_CUT = 0xE123;    // 57635
constexpr UINT ID_EDIT_PASTE = 0xE125;  // 57637
constexpr UINT ID_EDIT_UNDO = 0xE12B;   // 57643
constexpr UINT ID_WINDOW_NEW = 0xE130;  // 57648
constexpr UINT ID_WINDOW_ARRANGE = 0xE131;
constexpr UINT ID_WINDOW_CASCADE = 0xE132;
constexpr UINT ID_WINDOW_TILE_HORZ = 0xE133;
constexpr UINT ID_APP_ABOUT = 0xE140;            // 57664
constexpr UINT ID_APP_EXIT = 0xE141;             // 57665
constexpr UINT ID_NEXT_PANE = 0xE150;            // 57680
constexpr UINT ID_PREV_PANE = 0xE151;            // 57681
constexpr UINT AFX_IDM_FIRST_MDICHILD = 0xFF00;  // Window-menu entries of the open child frames

// Standard window ids.
constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;  // 59648
constexpr UINT AFX_IDW_PANE_LAST = 0xE9FF;

// Standard strings.
constexpr UINT AFX_IDS_APP_TITLE = 0xE000;              // 57344
constexpr UINT AFX_IDS_SAVEFILE = 0xF001;               // 61441
constexpr UINT AFX_IDS_ALLFILTER = 0xF002;              // 61442
constexpr UINT AFX_IDP_INVALID_FILENAME = 0xF100;       // 61696
constexpr UINT AFX_IDP_FAILED_TO_SAVE_DOC = 0xF102;     // 61698
constexpr UINT AFX_IDP_ASK_TO_SAVE = 0xF103;            // 61699
constexpr UINT AFX_IDP_FAILED_TO_CREATE_DOC = 0xF104;   // 61700
constexpr UINT AFX_IDP_INTERNAL_FAILURE = 0xF108;       // 61704
constexpr UINT AFX_IDP_COMMAND_FAILURE = 0xF109;        // 61705
constexpr UINT AFX_IDP_FAILED_MEMORY_ALLOC = 0xF10A;    // 61706
constexpr UINT AFX_IDP_PARSE_INT = 0xF110;              // 61712
constexpr UINT AFX_IDP_PARSE_INT_RANGE = 0xF112;        // 61714
constexpr UINT AFX_IDP_PARSE_STRING_SIZE = 0xF114;      // 61716
constexpr UINT AFX_IDP_FAILED_DISK_FULL = 0xF122;       // 61730
constexpr UINT AFX_IDP_FAILED_ACCESS_WRITE = 0xF124;    // 61732
constexpr UINT AFX_IDP_FAILED_IO_ERROR_WRITE = 0xF126;  // 61734
