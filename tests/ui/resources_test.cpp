// The resource tables: strings, the accelerator table, dialog templates, icons and the
// version record.
#include <gtest/gtest.h>

#include <QIcon>
#include <cstring>
#include <vector>

#include "framework/base/StringTable.h"
#include "framework/base/VersionInfo.h"
#include "framework/dialogs/DialogResource.h"
#include "framework/resources/AccelResource.h"
#include "framework/resources/IconResource.h"
#include "framework/resources/QtIcon.h"
#include "res/resource.h"

namespace {

TEST(ResourcesTest, StringTableHoldsTheSystemsTexts) {
    // Only the listed IDs are looked up, so a further string in the table does not fail the test.
    // Text 129 is one string of seven fields parted by newlines, the first of them empty, so its
    // leading newline counts.
    const AFX_STRING_ENTRY expected[] = {
        {104, "Windows sockets initialization failed."},
        {128, "Tolmaven"},
        {129, "\nTolmav\nTolmav\nTolmav Files (*.txt)\n.TXT\nTolmaven.Document\nTolmav Document"},
        {57344, "Tolmaven"},
        {61712, "Please enter an integer."},
        {61714, "Please enter an integer between %1 and %2."},
        {61716, "Please enter no more than %1 characters."},
    };
    for (const AFX_STRING_ENTRY& e : expected) {
        const char* text = AfxLookupString(e.nID);
        // Ends the test at the first ID that is not found, with the ID in the message.
        ASSERT_NE(text, nullptr) << e.nID;
        EXPECT_STREQ(text, e.pszText) << e.nID;
    }
}

TEST(ResourcesTest, AcceleratorTable128HoldsExactlyItsFifteenKeys) {
    // The order of the rows matters, as entries are compared by index. Fifteen keys give eleven
    // commands, because four commands have two keys each: 57634, for instance, is sent by Ctrl+C
    // and by Ctrl+Insert. With FVIRTKEY the key is a virtual-key code, so 'C' means the key and
    // not the letter's case.
    const ACCEL expected[] = {
        {FVIRTKEY | FCONTROL, 'C', 57634},
        {FVIRTKEY | FCONTROL, 'D', 57602},
        {FVIRTKEY | FCONTROL, 'N', 57600},
        {FVIRTKEY | FCONTROL, 'O', 57601},
        {FVIRTKEY | FCONTROL, 'S', 57603},
        {FVIRTKEY | FCONTROL, 'V', 57637},
        {FVIRTKEY | FALT, VK_BACK, 57643},
        {FVIRTKEY | FSHIFT, VK_DELETE, 57635},
        {FVIRTKEY, VK_F5, 32772},
        {FVIRTKEY, VK_F6, 57680},
        {FVIRTKEY | FSHIFT, VK_F6, 57681},
        {FVIRTKEY | FCONTROL, VK_INSERT, 57634},
        {FVIRTKEY | FSHIFT, VK_INSERT, 57637},
        {FVIRTKEY | FCONTROL, 'X', 57635},
        {FVIRTKEY | FCONTROL, 'Z', 57643},
    };
    const AFX_ACCEL_TABLE* table = AfxFindAccelTable(IDR_MAINFRAME);
    ASSERT_NE(table, nullptr);
    // Must stop the test on a mismatch: the loop below runs to the table's count and would read
    // past the end of expected if the table were longer.
    ASSERT_EQ(table->nCount, std::size(expected));
    for (size_t i = 0; i < table->nCount; ++i) {
        EXPECT_EQ(table->pEntries[i].fVirt, expected[i].fVirt) << i;
        EXPECT_EQ(table->pEntries[i].key, expected[i].key) << i;
        EXPECT_EQ(table->pEntries[i].cmd, expected[i].cmd) << i;
    }
    // The child window's ID has no accelerator table of its own, and the lookup reports that with
    // null.
    EXPECT_EQ(AfxFindAccelTable(IDR_CHANNELTYPE), nullptr);
}

// One expected control. A null text stands for no text. Place and size are in the template's
// dialog units, not in pixels.
struct ItemRow {
    AFX_CTRL_CLASS nClass;
    int nID;
    const char* text;
    short x, y, cx, cy;
};

struct TemplateRow {
    UINT nID;
    const char* caption;
    short x, y, cx, cy;
    bool visible;
    // In template order. Items are matched by place and not by ID, because several labels of one
    // dialog share IDC_STATIC.
    std::vector<ItemRow> items;
};

TEST(ResourcesTest, DialogTemplatesMatchTheirLayouts) {
    // Template 100 is the only one expected without WS_VISIBLE. A control added, removed or moved
    // in a template needs the same change here, at the same place in the list.
    const TemplateRow rows[] = {
        {100,
         "About Tolmaven",
         34,
         22,
         217,
         71,
         false,
         {{AFX_CTRL_STATIC, IDC_STATIC, nullptr, 11, 17, 18, 20},
          {AFX_CTRL_STATIC, IDC_STATIC, "Tolmaven Version 1.0", 40, 10, 130, 25},
          {AFX_CTRL_BUTTON, 1, "OK", 176, 6, 32, 14}}},
        {130,
         "Connect To Server",
         0,
         0,
         227,
         83,
         true,
         {{AFX_CTRL_BUTTON, 1, "OK", 165, 10, 50, 14},
          {AFX_CTRL_BUTTON, 2, "Cancel", 165, 26, 50, 14},
          {AFX_CTRL_STATIC, IDC_STATIC, "Server:", 33, 5, 25, 10},
          {AFX_CTRL_STATIC, IDC_STATIC, "Port:", 43, 21, 15, 7},
          {AFX_CTRL_STATIC, IDC_STATIC, "Your Nickname:", 5, 36, 53, 8},
          {AFX_CTRL_EDIT, 1000, nullptr, 65, 5, 95, 12},
          {AFX_CTRL_EDIT, 1001, nullptr, 65, 20, 50, 12},
          {AFX_CTRL_EDIT, 1002, nullptr, 65, 35, 95, 12},
          {AFX_CTRL_STATIC, IDC_STATIC, "Join Channel:", 12, 52, 46, 7},
          {AFX_CTRL_EDIT, 1003, nullptr, 65, 50, 95, 12}}},
        {131,
         "Join Channel",
         0,
         0,
         186,
         42,
         true,
         {{AFX_CTRL_BUTTON, 1, "Join", 130, 6, 50, 14},
          {AFX_CTRL_BUTTON, 2, "Cancel", 130, 23, 50, 14},
          {AFX_CTRL_STATIC, IDC_STATIC, "Channel To Join:", 3, 10, 64, 7},
          {AFX_CTRL_EDIT, 1004, nullptr, 3, 18, 79, 12}}},
        {132,
         "Send Private Message",
         0,
         0,
         186,
         95,
         true,
         {{AFX_CTRL_BUTTON, 1, "OK", 130, 6, 50, 14},
          {AFX_CTRL_BUTTON, 2, "Cancel", 130, 23, 50, 14},
          {AFX_CTRL_STATIC, IDC_STATIC, "Send A Message To:", 4, 5, 74, 7},
          {AFX_CTRL_EDIT, 1005, nullptr, 4, 15, 78, 13},
          {AFX_CTRL_STATIC, IDC_STATIC, "Message", 4, 31, 29, 9},
          {AFX_CTRL_EDIT, 1006, nullptr, 3, 41, 178, 50}}},
        {133,
         "Change Nickname",
         0,
         0,
         157,
         42,
         true,
         {{AFX_CTRL_BUTTON, 1, "OK", 93, 6, 50, 14},
          {AFX_CTRL_BUTTON, 2, "Cancel", 93, 22, 50, 14},
          {AFX_CTRL_STATIC, IDC_STATIC, "New Nickname:", 7, 7, 58, 7},
          {AFX_CTRL_EDIT, 1007, nullptr, 7, 17, 74, 12}}},
        {135,
         "Send Command",
         0,
         0,
         186,
         45,
         true,
         {{AFX_CTRL_BUTTON, 1, "Send", 130, 6, 50, 14},
          {AFX_CTRL_BUTTON, 2, "Cancel", 130, 23, 50, 14},
          {AFX_CTRL_STATIC, IDC_STATIC, "Command To Send", 5, 7, 74, 7},
          {AFX_CTRL_EDIT, 1008, nullptr, 5, 17, 118, 13}}},
    };
    // Compared as a whole after masking, so every one of these styles must be set; a plain
    // non-zero test would accept any single one. Further style bits are allowed.
    const DWORD frame = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    for (const TemplateRow& row : rows) {
        SCOPED_TRACE(row.caption);
        const AFX_DLGTEMPLATE* t = AfxFindDialogTemplate(row.nID);
        ASSERT_NE(t, nullptr);
        EXPECT_STREQ(t->pszCaption, row.caption);
        EXPECT_EQ(t->x, row.x);
        EXPECT_EQ(t->y, row.y);
        EXPECT_EQ(t->cx, row.cx);
        EXPECT_EQ(t->cy, row.cy);
        EXPECT_EQ(t->dwStyle & frame, frame);
        // Reduced to a bool first, since the masked value is the bit itself and not 1.
        EXPECT_EQ((t->dwStyle & WS_VISIBLE) != 0, row.visible);
        EXPECT_STREQ(t->pszFaceName, "MS Sans Serif");
        EXPECT_EQ(t->nPointSize, 8);
        // Guards the indexing of row.items below, which has no bounds check. A wrong count ends
        // the whole test, so later templates are not looked at.
        ASSERT_EQ(t->nItems, row.items.size());
        for (size_t i = 0; i < t->nItems; ++i) {
            const AFX_DLGITEM& item = t->pItems[i];
            const ItemRow& want = row.items[i];
            SCOPED_TRACE(i);
            EXPECT_EQ(item.nClass, want.nClass);
            EXPECT_EQ(item.nID, want.nID);
            // Null and empty text count as equal on both sides, so an edit field may carry either.
            EXPECT_STREQ(item.pszText != nullptr ? item.pszText : "", want.text ? want.text : "");
            EXPECT_EQ(item.x, want.x);
            EXPECT_EQ(item.y, want.y);
            EXPECT_EQ(item.cx, want.cx);
            EXPECT_EQ(item.cy, want.cy);
            // Buttons and edit fields must be reachable with the Tab key; labels are left out of
            // the check.
            if (item.nClass != AFX_CTRL_STATIC) {
                EXPECT_TRUE(item.dwStyle & WS_TABSTOP);
            }
            if (item.nClass == AFX_CTRL_EDIT) {
                EXPECT_TRUE(item.dwStyle & WS_BORDER);
                EXPECT_TRUE(item.dwStyle & ES_AUTOHSCROLL);
                // Edit 1006, the 178 by 50 message field, must be multiline, and no other edit
                // field may be.
                EXPECT_EQ((item.dwStyle & ES_MULTILINE) != 0, item.nID == 1006);
                // Without this style, Enter in a multiline field presses the dialog's default
                // button instead of starting a new line.
                EXPECT_FALSE(item.dwStyle & ES_WANTRETURN);
            }
            if (item.nClass == AFX_CTRL_BUTTON) {
                // The low four bits hold the button type as a number, not as separate flags, so
                // they are masked out and compared whole. Button 1 must be the default one;
                // Cancel, with ID 2, must be a plain push button.
                EXPECT_EQ(item.dwStyle & 0x0F, item.nID == 1 ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
            }
        }
    }
}

TEST(ResourcesTest, BothIconsHave16And32PixelImages) {
    for (UINT id : {IDR_MAINFRAME, IDR_CHANNELTYPE}) {
        ASSERT_NE(AfxFindIcon(id), nullptr) << id;
        const QIcon icon = AfxLoadQIcon(id);
        // The sizes the icon really holds are listed, because asking for a pixmap would not tell:
        // QIcon scales a larger image down, so a 32 pixel image alone could still answer a request
        // for 16.
        const QList<QSize> sizes = icon.availableSizes();
        EXPECT_TRUE(sizes.contains(QSize(16, 16))) << id;
        EXPECT_TRUE(sizes.contains(QSize(32, 32))) << id;
    }
}

TEST(ResourcesTest, VersionRecordIsTheProjectVersion) {
    const AFX_VERSION_INFO* v = AfxGetVersionInfo();
    ASSERT_NE(v, nullptr);
    // File and product version are held to the same four numbers.
    const WORD expected[4] = {1, 0, 0, 1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(v->fileVersion[i], expected[i]);
        EXPECT_EQ(v->productVersion[i], expected[i]);
    }
    EXPECT_STREQ(TOLMAVEN_VERSION_STRING, "1.0.0.1");
    // An exact match, so any additional flag in the record fails too.
    EXPECT_EQ(v->dwFileFlags, VS_FF_DEBUG);
    EXPECT_EQ(v->dwFileOS, VOS__WINDOWS32);
    EXPECT_EQ(v->dwFileType, VFT_APP);
    EXPECT_EQ(v->wLanguage, 1033);
    EXPECT_EQ(v->wCodePage, 1200);
    EXPECT_STREQ(v->pszFileDescription, "Tolmaven");
    EXPECT_STREQ(v->pszInternalName, "Tolmaven");
    EXPECT_STREQ(v->pszOriginalFilename, "Tolmaven.EXE");
    EXPECT_STREQ(v->pszProductName, "Tolmaven Application");
    EXPECT_STREQ(v->pszFileVersion, "1, 0, 0, 1");
    EXPECT_STREQ(v->pszProductVersion, "1, 0, 0, 1");
}

}  // namespace
