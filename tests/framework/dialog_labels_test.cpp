// Which static text labels a dialog field, and the name taken from it: a label to the left on the
// same row wins over one above; buttons, icons and texts far away label nothing; mnemonic marks
// and a closing colon are not part of the name.
#include <gtest/gtest.h>

#include <string>

#include "framework/dialogs/DialogLabels.h"
#include "framework/toolkit/LabelledField.h"

namespace {

constexpr DWORD kText = SS_LEFT;

const AFX_DLGITEM kItems[] = {
    {AFX_CTRL_STATIC, IDC_STATIC, "&Host:", 0, 5, 5, 30, 8, kText},          // 0
    {AFX_CTRL_EDIT, 1, nullptr, 0, 40, 4, 80, 12, WS_TABSTOP},               // 1: left of it, 0
    {AFX_CTRL_STATIC, IDC_STATIC, "Notes && more", 0, 5, 20, 60, 8, kText},  // 2
    {AFX_CTRL_EDIT, 2, nullptr, 0, 5, 30, 120, 30, WS_TABSTOP},              // 3: above it, 2
    {AFX_CTRL_BUTTON, IDOK, "OK", 0, 130, 4, 40, 14, WS_TABSTOP},            // 4: a button
    {AFX_CTRL_STATIC, IDC_STATIC, nullptr, 1, 130, 30, 20, 20, SS_ICON},     // 5: an icon
    {AFX_CTRL_EDIT, 3, nullptr, 0, 155, 30, 40, 12, WS_TABSTOP},       // 6: only the icon left
    {AFX_CTRL_STATIC, IDC_STATIC, "Far:", 0, 5, 80, 20, 8, kText},     // 7
    {AFX_CTRL_STATIC, IDC_STATIC, "Near:", 0, 100, 80, 20, 8, kText},  // 8
    {AFX_CTRL_EDIT, 4, nullptr, 0, 125, 79, 40, 12, WS_TABSTOP},       // 9: nearest left, 8
};
const AFX_DLGTEMPLATE kTemplate = {999,
                                   "Labels",
                                   0,
                                   0,
                                   200,
                                   100,
                                   0,
                                   "MS Sans Serif",
                                   8,
                                   kItems,
                                   sizeof(kItems) / sizeof(kItems[0])};

TEST(DialogLabelsTest, EachFieldFindsItsLabel) {
    struct Case {
        size_t nItem;
        int nLabel;  // index of the label, -1 for none
    };
    const Case kCases[] = {{1, 0}, {3, 2}, {4, -1}, {0, -1}, {5, -1}, {6, -1}, {9, 8}, {99, -1}};
    for (const Case& c : kCases) {
        const AFX_DLGITEM* label = AfxFindDialogLabel(kTemplate, c.nItem);
        const AFX_DLGITEM* expected = c.nLabel >= 0 ? &kItems[c.nLabel] : nullptr;
        EXPECT_EQ(label, expected) << "item " << c.nItem;
    }
}

TEST(DialogLabelsTest, NamesLeaveOutMnemonicsAndTheColon) {
    struct Case {
        const char* text;
        const char* name;
    };
    const Case kCases[] = {
        {"Server:", "Server"},
        {"&Host:", "Host"},
        {"Notes && more", "Notes & more"},
        {"Message", "Message"},
        {"Your Nickname: ", "Your Nickname"},
        {"Ends in &", "Ends in &"},
        {nullptr, ""},
        {"", ""},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(AfxLabelName(c.text), c.name) << (c.text != nullptr ? c.text : "null");
    }
}

}  // namespace
