// Feeds arbitrary bytes, cut into chunks of at most 520 bytes, through the main frame's socket
// notification into real channel windows, as the socket delivers them.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "app/tolmaven.h"
#include "frame/mainfrm.h"
#include "res/resource.h"
#include "tests/harness/ClientSession.h"
#include "tests/harness/OffscreenToolkit.h"

namespace {

constexpr int kChunkSize = 520;
CMainFrame* g_pFrame = nullptr;

// Channel windows for names that the inputs are likely to name.
void OpenChannelWindows() {
    theApp.m_bConnected = TRUE;
    for (const char* pszChannel : {"#x", "#fuzz"}) {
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
    // The first byte chooses how the rest is cut into chunks.
    const unsigned seed = data[0];
    const char* p = reinterpret_cast<const char*>(data + 1);
    size_t nLeft = size - 1;
    for (unsigned i = 1; nLeft > 0; ++i) {
        size_t nChunk = (seed * i * 7919u) % kChunkSize + 1;
        if (nChunk > nLeft) {
            nChunk = nLeft;
        }
        // The socket's buffer: the bytes and a terminating zero.
        char buffer[kChunkSize + 1];
        std::memcpy(buffer, p, nChunk);
        buffer[nChunk] = '\0';
        g_pFrame->SendMessage(WM_SOCKET_NOTIFY, nChunk, reinterpret_cast<LPARAM>(buffer));
        p += nChunk;
        nLeft -= nChunk;
    }
    if (!g_pFrame->m_listLines.IsEmpty()) {
        __builtin_trap();  // every queued line must have been interpreted
    }
    return 0;
}
