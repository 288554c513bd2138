#include "framework/text/AfxShownText.h"

#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "framework/base/Utf8.h"
#include "framework/text/AfxLineFormat.h"
#include "framework/toolkit/QtText.h"

namespace {

constexpr char16_t kControlPictures = 0x2400;  // the symbols for NUL to US
constexpr char16_t kDeletePicture = 0x2421;
constexpr char16_t kNewlinePicture = 0x2424;
constexpr char16_t kReplacement = 0xFFFD;
constexpr char16_t kTab = 0x09;
constexpr char16_t kDelete = 0x7F;
constexpr char16_t kNextLine = 0x85;
constexpr char16_t kNoRoom = 0x200B;  // a zero width space, in place of a formatting code

// The symbol shown for a character, or the character itself.
char16_t Shown(char16_t ch) {
    if (ch < 0x20) {
        return ch == kTab ? ch : static_cast<char16_t>(kControlPictures + ch);
    }
    if (ch < kDelete) {
        return ch;
    }
    if (ch == kDelete) {
        return kDeletePicture;
    }
    if (ch < 0xA0) {
        return ch == kNextLine ? kNewlinePicture : kReplacement;
    }
    if (ch == QChar::LineSeparator || ch == QChar::ParagraphSeparator) {
        return kNewlinePicture;
    }
    return ch;
}

// Eight bytes at a time: every line appended to a pane is measured.
bool IsAscii(std::string_view bytes) {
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

bool IsPlain(char16_t ch) {
    return Shown(ch) == ch;
}

}  // namespace

// Counted from the bytes, without converting them: a byte a unit for ASCII and Latin-1; for
// UTF-8 a unit a character, two for a character of four bytes (a surrogate pair).
int AfxShownUnits(std::string_view bytes) {
    if (IsAscii(bytes) || !AfxIsUtf8(bytes)) {
        return static_cast<int>(bytes.size());
    }
    int units = 0;
    for (const char ch : bytes) {
        const auto byte = static_cast<unsigned char>(ch);
        if ((byte & 0xC0) != 0x80) {
            units += byte >= 0xF0 ? 2 : 1;
        }
    }
    return units;
}

QString AfxShownLine(std::string_view bytes) {
    QString text = AfxToQString(bytes);
    const char16_t* data = reinterpret_cast<const char16_t*>(text.constData());
    if (std::all_of(data, data + text.size(), IsPlain)) {
        return text;
    }
    const bool codes = std::any_of(data, data + text.size(), AfxLineFormat::IsCode);
    const AfxLineFormat format = codes ? AfxLineFormat(text) : AfxLineFormat(0);
    for (QChar& ch : text) {
        ch = QChar(Shown(ch.unicode()));
    }
    for (const auto& [start, end] : format.Hidden()) {
        std::fill(text.begin() + start, text.begin() + end, QChar(kNoRoom));
    }
    return text;
}
