// The menus: 128 while no channel window is open, 129 while one is active.
#include "framework/resources/MenuResource.h"
#include "res/resource.h"

namespace {

// The list is flat: each MF_POPUP row opens a menu, and the rows after it belong to that menu
// until the next MF_POPUP. Here Help holds only the About command. The text after \t is just shown
// at the right; the key itself works through the accelerator table.
const AFX_MENU_ENTRY kMainFrameMenu[] = {
    {MF_POPUP, 0, "&File"},
    {MF_STRING, ID_FILE_NEW, "&Connect To Server\tCtrl+N"},
    {MF_STRING, ID_FILE_CLOSE, "&Disconnect From Server\tCtrl+D"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_APP_EXIT, "E&xit"},
    {MF_POPUP, 0, "&Help"},
    {MF_STRING, ID_APP_ABOUT, "&About Tolmaven..."},
};

// Repeats the File and Help commands with the same ids as the other menu, so a change to a shared
// command has to be made in both lists.
const AFX_MENU_ENTRY kChannelMenu[] = {
    {MF_POPUP, 0, "&File"},
    {MF_STRING, ID_FILE_NEW, "&Connect To Server\tCtrl+N"},
    {MF_STRING, ID_FILE_CLOSE, "&Disconnect From Server\tCtrl+D"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_FILE_SAVE, "&Save\tCtrl+S"},
    {MF_STRING, ID_FILE_SAVE_AS, "Save &As..."},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_APP_EXIT, "E&xit"},
    {MF_POPUP, 0, "&Edit"},
    {MF_STRING, ID_EDIT_UNDO, "&Undo\tCtrl+Z"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_EDIT_CUT, "Cu&t\tCtrl+X"},
    {MF_STRING, ID_EDIT_COPY, "&Copy\tCtrl+C"},
    {MF_STRING, ID_EDIT_PASTE, "&Paste\tCtrl+V"},
    {MF_POPUP, 0, "&Commands"},
    {MF_STRING, ID_JOIN_CHANNEL, "&Join New Channel..."},
    {MF_STRING, ID_CHANGE_CHANNEL, "&Change Channel..."},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_SET_NICKNAME, "Set &Nickname..."},
    {MF_STRING, ID_SEND_MESSAGE, "Send &Message..."},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_SEND_COMMAND, "Send C&ommand..."},
    {MF_POPUP, 0, "&Window"},
    {MF_STRING, ID_WINDOW_NEW, "&New Window"},
    {MF_STRING, ID_WINDOW_CASCADE, "&Cascade"},
    {MF_STRING, ID_WINDOW_TILE_HORZ, "&Tile"},
    {MF_STRING, ID_WINDOW_ARRANGE, "&Arrange Icons"},
    {MF_POPUP, 0, "&Help"},
    {MF_STRING, ID_APP_ABOUT, "&About Tolmaven..."},
};

const AfxResourceRegistrar kMainFrame(IDR_MAINFRAME, kMainFrameMenu);
// The id decides which menu is meant, so the two registrations must keep different ids.
const AfxResourceRegistrar kChannel(IDR_CHANNELTYPE, kChannelMenu);

}  // namespace
