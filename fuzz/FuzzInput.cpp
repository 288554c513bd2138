/*
 * Hands out a fuzz input from the front by shrinking a view over it, so each read moves the start
 * for the next, and aborts the process when a checked rule fails.
 */
#include "fuzz/FuzzInput.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

std::uint8_t FuzzInput::Byte() {
    if (m_bytes.empty()) {
        return 0;
    }
    const auto byte = static_cast<std::uint8_t>(m_bytes.front());
    m_bytes.remove_prefix(1);
    return byte;
}

// The remainder folds the value into 0..nMax: with nMax 600, a value of 1000 gives 399. A zero
// nMax still uses up one byte.
int FuzzInput::Number(int nMax) {
    const int value = nMax < 256 ? Byte() : (Byte() << 8 | Byte());
    return nMax > 0 ? value % (nMax + 1) : 0;
}

std::string FuzzInput::Bytes(std::size_t nMax) {
    // Above 255 the byte is scaled instead: with nMax 1024, a byte of 128 asks for 514 bytes. The
    // next line cuts that to what is left.
    const std::size_t wanted = nMax <= 255 ? Byte() % (nMax + 1) : Byte() * nMax / 255;
    const std::size_t n = std::min(wanted, m_bytes.size());
    std::string bytes(m_bytes.substr(0, n));
    m_bytes.remove_prefix(n);
    return bytes;
}

std::string FuzzInput::Rest() {
    std::string bytes(m_bytes);
    m_bytes = {};
    return bytes;
}

void FuzzCheck(bool bHolds, const char* pszRule) {
    if (!bHolds) {
        std::fprintf(stderr, "fuzz check failed: %s\n", pszRule);
        std::abort();
    }
}
