// The dialog templates, in dialog units; controls in tab order.
#include "framework/dialogs/DialogResource.h"
#include "res/resource.h"

namespace {

// DS_SETFONT says that the template names a font, so the font fields that Dialog() fills in belong
// to this style.
constexpr DWORD kDialog = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
// Used by every template here except the About box, which is built from kDialog alone.
constexpr DWORD kVisibleDialog = kDialog | WS_VISIBLE;
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kButton = kChild | WS_TABSTOP | BS_PUSHBUTTON;
// The button that Enter presses. Each template has exactly one, placed first among its buttons.
constexpr DWORD kDefButton = kChild | WS_TABSTOP | BS_DEFPUSHBUTTON;
// Has no WS_TABSTOP, so the Tab key passes over labels and stops only at buttons and edit fields.
constexpr DWORD kText = kChild | SS_LEFT;
// ES_AUTOHSCROLL lets the text grow beyond the visible width of the field.
constexpr DWORD kEdit = kChild | WS_TABSTOP | WS_BORDER | ES_LEFT | ES_AUTOHSCROLL;
constexpr DWORD kPasswordEdit = kEdit | ES_PASSWORD;
// Inherits ES_AUTOHSCROLL from kEdit, so long lines scroll sideways instead of wrapping. Without
// ES_WANTRETURN, Enter presses the dialog's default button rather than starting a new line.
constexpr DWORD kMultiLineEdit = kEdit | ES_MULTILINE | ES_AUTOVSCROLL;
constexpr const char* kFont = "MS Sans Serif";
constexpr int kPoints = 8;

// N is deduced from the array, so the item count always matches the list: kAboutItems gives 3.
// Adding a control needs no other change than its row, provided that it fits within cx and cy.
template <size_t N>
constexpr AFX_DLGTEMPLATE Dialog(UINT nID, const char* caption, short x, short y, short cx,
                                 short cy, DWORD style, const AFX_DLGITEM (&items)[N]) {
    return AFX_DLGTEMPLATE{nID, caption, x, y, cx, cy, style, kFont, kPoints, items, N};
}

// The icon control has no text; its resource field carries IDR_MAINFRAME instead. Controls that
// share IDC_STATIC cannot be told apart by id.
const AFX_DLGITEM kAboutItems[] = {
    {AFX_CTRL_STATIC, IDC_STATIC, nullptr, IDR_MAINFRAME, 11, 17, 18, 20, kChild | SS_ICON},
    {AFX_CTRL_STATIC, IDC_STATIC, "Tolmaven Version 1.0", 0, 40, 10, 130, 25, kText},
    {AFX_CTRL_BUTTON, IDOK, "OK", 0, 176, 6, 32, 14, kDefButton | WS_GROUP},
};

// Tab goes from OK and Cancel to server, port, nickname and channel, in the order of the rows and
// not of the positions. Moving a row changes that order even if its coordinates stay.
const AFX_DLGITEM kConnectItems[] = {
    {AFX_CTRL_BUTTON, IDOK, "OK", 0, 165, 10, 50, 14, kDefButton},
    {AFX_CTRL_BUTTON, IDCANCEL, "Cancel", 0, 165, 26, 50, 14, kButton},
    {AFX_CTRL_STATIC, IDC_STATIC, "Server:", 0, 33, 5, 25, 10, kText},
    {AFX_CTRL_STATIC, IDC_STATIC, "Port:", 0, 43, 21, 15, 7, kText},
    {AFX_CTRL_STATIC, IDC_STATIC, "Your Nickname:", 0, 5, 36, 53, 8, kText},
    {AFX_CTRL_EDIT, static_cast<int>(IDC_SERVER), nullptr, 0, 65, 5, 95, 12, kEdit},
    {AFX_CTRL_EDIT, static_cast<int>(IDC_PORT), nullptr, 0, 65, 20, 50, 12, kEdit},
    {AFX_CTRL_EDIT, static_cast<int>(IDC_NICKNAME), nullptr, 0, 65, 35, 95, 12, kEdit},
    {AFX_CTRL_STATIC, IDC_STATIC, "Join Channel:", 0, 12, 52, 46, 7, kText},
    {AFX_CTRL_EDIT, static_cast<int>(IDC_CHANNEL), nullptr, 0, 65, 50, 95, 12, kEdit},
};

// The edit field ends at 3 + 79 = 82, well clear of the buttons that start at 130.
const AFX_DLGITEM kJoinChannelItems[] = {
    {AFX_CTRL_BUTTON, IDOK, "Join", 0, 130, 6, 50, 14, kDefButton},
    {AFX_CTRL_BUTTON, IDCANCEL, "Cancel", 0, 130, 23, 50, 14, kButton},
    {AFX_CTRL_STATIC, IDC_STATIC, "Channel To Join:", 0, 3, 10, 64, 7, kText},
    {AFX_CTRL_EDIT, static_cast<int>(IDC_JOIN_CHANNEL), nullptr, 0, 3, 18, 79, 12, kEdit},
};

// The message field runs beneath the buttons: Cancel ends at 23 + 14 = 37 and the field starts at
// 41. It ends at 41 + 50 = 91, within the dialog's height of 95.
const AFX_DLGITEM kPrivateMessageItems[] = {
    {AFX_CTRL_BUTTON, IDOK, "OK", 0, 130, 6, 50, 14, kDefButton},
    {AFX_CTRL_BUTTON, IDCANCEL, "Cancel", 0, 130, 23, 50, 14, kButton},
    {AFX_CTRL_STATIC, IDC_STATIC, "Send A Message To:", 0, 4, 5, 74, 7, kText},
    {AFX_CTRL_EDIT, static_cast<int>(IDC_RECIPIENT), nullptr, 0, 4, 15, 78, 13, kEdit},
    {AFX_CTRL_STATIC, IDC_STATIC, "Message", 0, 4, 31, 29, 9, kText},
    {AFX_CTRL_EDIT, static_cast<int>(IDC_MESSAGE), nullptr, 0, 3, 41, 178, 50, kMultiLineEdit},
};

// The field ends at 7 + 74 = 81 and the buttons start at 93, so either side has 12 units to grow
// before they meet.
const AFX_DLGITEM kNicknameItems[] = {
    {AFX_CTRL_BUTTON, IDOK, "OK", 0, 93, 6, 50, 14, kDefButton},
    {AFX_CTRL_BUTTON, IDCANCEL, "Cancel", 0, 93, 22, 50, 14, kButton},
    {AFX_CTRL_STATIC, IDC_STATIC, "New Nickname:", 0, 7, 7, 58, 7, kText},
    {AFX_CTRL_EDIT, static_cast<int>(IDC_NEW_NICKNAME), nullptr, 0, 7, 17, 74, 12, kEdit},
};

// The field ends at 5 + 118 = 123, only 7 units short of the buttons at 130; widening it means
// moving them.
const AFX_DLGITEM kSendCommandItems[] = {
    {AFX_CTRL_BUTTON, IDOK, "Send", 0, 130, 6, 50, 14, kDefButton},
    {AFX_CTRL_BUTTON, IDCANCEL, "Cancel", 0, 130, 23, 50, 14, kButton},
    {AFX_CTRL_STATIC, IDC_STATIC, "Command To Send", 0, 5, 7, 74, 7, kText},
    {AFX_CTRL_EDIT, static_cast<int>(IDC_COMMAND), nullptr, 0, 5, 17, 118, 13, kEdit},
};

// The prompt names the account and the host once the dialog knows them.
const AFX_DLGITEM kLoginItems[] = {
    {AFX_CTRL_BUTTON, IDOK, "OK", 0, 170, 6, 50, 14, kDefButton},
    {AFX_CTRL_BUTTON, IDCANCEL, "Cancel", 0, 170, 22, 50, 14, kButton},
    {AFX_CTRL_STATIC, static_cast<int>(IDC_LOGIN_PROMPT), "Password:", 0, 7, 6, 156, 16, kText},
    {AFX_CTRL_EDIT, static_cast<int>(IDC_PASSWORD), nullptr, 0, 7, 24, 156, 12, kPasswordEdit},
};

const AFX_DLGTEMPLATE kAbout =
    Dialog(IDD_ABOUTBOX, "About Tolmaven", 34, 22, 217, 71, kDialog, kAboutItems);
const AFX_DLGTEMPLATE kConnect =
    Dialog(IDD_CONNECT, "Connect To Server", 0, 0, 227, 83, kVisibleDialog, kConnectItems);
const AFX_DLGTEMPLATE kJoinChannel =
    Dialog(IDD_JOIN_CHANNEL, "Join Channel", 0, 0, 186, 42, kVisibleDialog, kJoinChannelItems);
const AFX_DLGTEMPLATE kPrivateMessage = Dialog(IDD_PRIVATE_MESSAGE, "Send Private Message", 0, 0,
                                               186, 95, kVisibleDialog, kPrivateMessageItems);
const AFX_DLGTEMPLATE kNickname =
    Dialog(IDD_NICKNAME, "Change Nickname", 0, 0, 157, 42, kVisibleDialog, kNicknameItems);
const AFX_DLGTEMPLATE kSendCommand =
    Dialog(IDD_SEND_COMMAND, "Send Command", 0, 0, 186, 45, kVisibleDialog, kSendCommandItems);
// The prompt is 16 units high, room for two lines of 8 units, and ends at 22, just above the
// password field at 24.
const AFX_DLGTEMPLATE kLogin =
    Dialog(IDD_LOGIN, "Log In", 0, 0, 227, 42, kVisibleDialog, kLoginItems);

// One entry for each template above; a new template needs its own here to be registered. The array
// stands last because objects in one source file are initialised in the order of their definition.
const AfxResourceRegistrar<AFX_DLGTEMPLATE> kRegistrars[] = {
    AfxResourceRegistrar(kAbout),       AfxResourceRegistrar(kConnect),
    AfxResourceRegistrar(kJoinChannel), AfxResourceRegistrar(kPrivateMessage),
    AfxResourceRegistrar(kNickname),    AfxResourceRegistrar(kSendCommand),
    AfxResourceRegistrar(kLogin),
};

}  // namespace
