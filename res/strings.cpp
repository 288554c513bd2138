// The application's string table.
#include "framework/base/StringTable.h"
#include "res/resource.h"

namespace {

// The \n characters separate the seven parts of an MFC document string. Their order gives them
// meaning, so none may be dropped.
const AFX_STRING_ENTRY kStrings[] = {
    {IDS_SOCKETS_INIT_FAILED, "Windows sockets initialization failed."},
    {IDR_MAINFRAME, "Tolmaven"},
    {IDR_CHANNELTYPE,
     "\nTolmav\nTolmav\nTolmav Files (*.txt)\n.TXT\nTolmaven.Document\nTolmav Document"},
    {AFX_IDS_APP_TITLE, "Tolmaven"},
};

const AfxStringTableRegistrar kRegistrar(kStrings);

}  // namespace
