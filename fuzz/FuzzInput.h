// The bytes of one fuzz input, read from the front: small numbers that choose what to do, and
// runs of bytes to do it with. Reading past the end gives zeros and empty runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class FuzzInput {
public:
    FuzzInput(const std::uint8_t* pData, std::size_t nSize)
        : m_bytes(reinterpret_cast<const char*>(pData), nSize) {}

    bool IsEmpty() const { return m_bytes.empty(); }
    std::uint8_t Byte();
    // A number from 0 to nMax, from one or two bytes.
    int Number(int nMax);
    // Up to nMax bytes, as many as the next byte says (scaled to nMax).
    std::string Bytes(std::size_t nMax);
    // Everything left.
    std::string Rest();

private:
    std::string_view m_bytes;
};

// Ends the run when a checked rule is broken: the fuzzer reports the input.
void FuzzCheck(bool bHolds, const char* pszRule);
