#include "framework/base/Utf8.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// The form of a sequence by its lead byte: how many continuation bytes follow, the bits the
// lead byte carries, and the smallest code point that needs this length.
struct SequenceForm {
    unsigned char leadMask;
    unsigned char leadBits;
    int nContinuations;
    char32_t minimum;
};

constexpr SequenceForm kForms[] = {
    {0xE0, 0xC0, 1, 0x80},
    {0xF0, 0xE0, 2, 0x800},
    {0xF8, 0xF0, 3, 0x10000},
};

// The length of the well-formed sequence at the start of bytes, or 0 when there is none.
size_t SequenceLength(std::string_view bytes) {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    if (lead < 0x80) {
        return 1;
    }
    for (const SequenceForm& form : kForms) {
        if ((lead & form.leadMask) != form.leadBits) {
            continue;
        }
        const auto n = static_cast<size_t>(form.nContinuations);
        if (bytes.size() <= n) {
            return 0;  // cut short
        }
        char32_t code = lead & static_cast<unsigned char>(~form.leadMask);
        for (size_t k = 1; k <= n; ++k) {
            const auto c = static_cast<unsigned char>(bytes[k]);
            if (!IsContinuation(c)) {
                return 0;
            }
            code = (code << 6) | (c & 0x3F);
        }
        const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
        return code >= form.minimum && code <= 0x10FFFF && !surrogate ? n + 1 : 0;
    }
    return 0;  // a continuation byte or a lead byte of no form
}

}  // namespace

// Eight bytes at a time: every line appended to a pane, and every text given to the toolkit, is
// read.
bool AfxIsAscii(std::string_view bytes) {
    constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
    std::uint64_t bits = 0;
    size_t i = 0;
    for (; i + sizeof bits <= bytes.size(); i += sizeof bits) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data() + i, sizeof word);
        bits |= word;
    }
    for (; i < bytes.size(); ++i) {
        bits |= static_cast<unsigned char>(bytes[i]);
    }
    return (bits & kHighBits) == 0;
}

bool AfxIsUtf8(std::string_view bytes) {
    while (!bytes.empty()) {
        const size_t n = SequenceLength(bytes);
        if (n == 0) {
            return false;
        }
        bytes.remove_prefix(n);
    }
    return true;
}

int AfxUtf8LeadLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    for (const SequenceForm& form : kForms) {
        if ((lead & form.leadMask) == form.leadBits) {
            return form.nContinuations + 1;
        }
    }
    return 1;  // a continuation byte, which starts no sequence
}

int AfxUtf8CutLength(std::string_view bytes, int nMax) {
    if (nMax < 0) {
        return 0;
    }
    if (bytes.size() <= static_cast<size_t>(nMax)) {
        return static_cast<int>(bytes.size());
    }
    // The lead byte at most three bytes back, over continuation bytes only, of a sequence that
    // reaches past the cut with continuation bytes as far as the bytes go. Anything else (a
    // byte of Latin-1 text) is a character of its own and is cut where it stands.
    const auto max = static_cast<size_t>(nMax);
    size_t start = max;
    while (start > 0 && start + 3 > max &&
           IsContinuation(static_cast<unsigned char>(bytes[start - 1]))) {
        --start;
    }
    if (start == 0 || start + 3 <= max) {
        return nMax;
    }
    --start;
    const auto lead = static_cast<unsigned char>(bytes[start]);
    const size_t end = std::min(bytes.size(), start + static_cast<size_t>(AfxUtf8LeadLength(lead)));
    if (lead < 0x80 || end <= max) {
        return nMax;
    }
    for (size_t k = max; k < end; ++k) {
        if (!IsContinuation(static_cast<unsigned char>(bytes[k]))) {
            return nMax;
        }
    }
    return static_cast<int>(start);
}
