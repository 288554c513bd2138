#include <cstring>

#include "frame/mainfrm.h"
#include "fuzz/FuzzTargets.h"
#include "res/resource.h"

namespace {

constexpr int kChunkSize = 520;

}  // namespace

void FuzzInterpreter(CMainFrame* pFrame, FuzzInput& input) {
    // The first byte chooses how the rest is cut into chunks.
    const unsigned seed = input.Byte();
    const std::string bytes = input.Rest();
    const char* p = bytes.data();
    size_t nLeft = bytes.size();
    for (unsigned i = 1; nLeft > 0; ++i) {
        size_t nChunk = (seed * i * 7919u) % kChunkSize + 1;
        if (nChunk > nLeft) {
            nChunk = nLeft;
        }
        // The socket's buffer: the bytes and a terminating zero.
        char buffer[kChunkSize + 1];
        std::memcpy(buffer, p, nChunk);
        buffer[nChunk] = '\0';
        pFrame->SendMessage(WM_SOCKET_NOTIFY, nChunk, reinterpret_cast<LPARAM>(buffer));
        p += nChunk;
        nLeft -= nChunk;
    }
    FuzzCheck(pFrame->m_listLines.IsEmpty(), "every queued line is interpreted");
}
