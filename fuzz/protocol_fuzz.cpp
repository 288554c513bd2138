// Feeds arbitrary bytes, cut into chunks of at most 520 bytes, through line assembly and
// interpretation, as the socket delivers them.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "frame/ircinterpreter.h"
#include "frame/lineassembler.h"

namespace {

constexpr int kChunkSize = 520;

void Interpret(CStringList& listLines) {
    while (!listLines.IsEmpty()) {
        CIrcInterpreter::Interpret(listLines.RemoveHead());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    // The first byte chooses how the rest is cut into chunks.
    const unsigned seed = data[0];
    const char* p = reinterpret_cast<const char*>(data + 1);
    size_t nLeft = size - 1;
    CStringList listLines;
    CString strPartialLine;
    CLineAssembler assembler(listLines, strPartialLine);
    for (unsigned i = 1; nLeft > 0; ++i) {
        size_t nChunk = (seed * i * 7919u) % kChunkSize + 1;
        if (nChunk > nLeft) {
            nChunk = nLeft;
        }
        // The socket's buffer: the bytes and room for a terminating zero.
        std::vector<char> buffer(p, p + nChunk);
        buffer.push_back('\0');
        assembler.Split(buffer.data(), static_cast<int>(nChunk), [&] { Interpret(listLines); });
        Interpret(listLines);
        if (strPartialLine.GetLength() > CLineAssembler::kMaxLineLength) {
            __builtin_trap();
        }
        p += nChunk;
        nLeft -= nChunk;
    }
    return 0;
}
