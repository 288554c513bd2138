// One libFuzzer target for the parts of the client that take outside bytes: the first byte of
// an input chooses the part, the rest drives it. A crash or a broken rule aborts the run.
#include <cstddef>
#include <cstdint>

#include "app/tolmaven.h"
#include "frame/mainfrm.h"
#include "fuzz/FuzzTargets.h"
#include "tests/harness/ClientSession.h"
#include "tests/harness/OffscreenToolkit.h"

namespace {

CMainFrame* g_pFrame = nullptr;

// Channel windows for names that the inputs are likely to name, and for the pane parts.
void OpenChannelWindows() {
    theApp.m_bConnected = TRUE;
    for (const char* pszChannel : {"#x", "#fuzz", "#view", "#save"}) {
        ClientSession::OpenChannelWindow(pszChannel);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    StartOffscreenToolkit(argc, *argv);
    if (!theApp.InitInstance()) {
        return 1;
    }
    g_pFrame = static_cast<CMainFrame*>(theApp.m_pMainWnd);
    OpenChannelWindows();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0 || g_pFrame == nullptr) {
        return 0;
    }
    FuzzInput input(data + 1, size - 1);
    switch (data[0] % 5) {
        case 0:
            FuzzInterpreter(g_pFrame, input);
            break;
        case 1:
            FuzzTextModel(input);
            break;
        case 2:
            FuzzTextView(input);
            break;
        case 3:
            FuzzPaneSave(input);
            break;
        default:
            FuzzSendPath(input);
            break;
    }
    return 0;
}
