// Accelerator table 128, in force whether or not a channel window is open.
#include "framework/resources/AccelResource.h"
#include "res/resource.h"

namespace {

// FVIRTKEY makes the key field a virtual-key code, so 'C' means the C key whatever the state of
// Caps Lock.
constexpr BYTE kCtrl = FVIRTKEY | FCONTROL;
constexpr BYTE kShift = FVIRTKEY | FSHIFT;
constexpr BYTE kAlt = FVIRTKEY | FALT;

// Copy, cut and paste each have two key pairs, Ctrl with a letter and the older Insert and Delete
// ones; both lead to the same command id.
const ACCEL kMainFrameKeys[] = {
    {kCtrl, 'C', ID_EDIT_COPY},         {kCtrl, 'D', ID_FILE_CLOSE},
    {kCtrl, 'N', ID_FILE_NEW},          {kCtrl, 'O', ID_FILE_OPEN},
    {kCtrl, 'S', ID_FILE_SAVE},         {kCtrl, 'V', ID_EDIT_PASTE},
    {kAlt, VK_BACK, ID_EDIT_UNDO},      {kShift, VK_DELETE, ID_EDIT_CUT},
    {FVIRTKEY, VK_F5, ID_SEND_MESSAGE}, {FVIRTKEY, VK_F6, ID_NEXT_PANE},
    {kShift, VK_F6, ID_PREV_PANE},      {kCtrl, VK_INSERT, ID_EDIT_COPY},
    {kShift, VK_INSERT, ID_EDIT_PASTE}, {kCtrl, 'X', ID_EDIT_CUT},
    {kCtrl, 'Z', ID_EDIT_UNDO},
};

const AfxResourceRegistrar kMainFrame(IDR_MAINFRAME, kMainFrameKeys);

}  // namespace
