/*
 * Reads the formatting codes in a line into two lists: hidden column ranges for the codes with
 * their parameters, and runs of equal style. Read fills both in one pass from left to right, so
 * they stay sorted and free of overlaps, which the column conversions rely on. Visible,
 * VisibleBefore and ColumnOfVisible work from the hidden ranges, while Formats turns the runs into
 * Qt format ranges through Drawn. Columns always count the codes too, so they index the original
 * line.
 */
#include "framework/text/AfxLineFormat.h"

#include <QFontDatabase>
#include <QPalette>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

constexpr char16_t kBold = 0x02;
constexpr char16_t kColour = 0x03;
constexpr char16_t kHexColour = 0x04;
constexpr char16_t kReset = 0x0F;
constexpr char16_t kMono = 0x11;
constexpr char16_t kReverse = 0x16;
constexpr char16_t kItalic = 0x1D;
constexpr char16_t kStrike = 0x1E;
constexpr char16_t kUnderline = 0x1F;
// Also the size of the colour table, so every number below it is a valid index.
constexpr int kDefaultColour = 99;
constexpr int kHexDigits = 6;

// The colours by number: the sixteen common ones, then the extended 16 to 98.
constexpr QRgb kColours[kDefaultColour] = {
    0xffffff, 0x000000, 0x00007f, 0x009300, 0xff0000, 0x7f0000, 0x9c009c, 0xfc7f00, 0xffff00,
    0x00fc00, 0x009393, 0x00ffff, 0x0000fc, 0xff00ff, 0x7f7f7f, 0xd2d2d2, 0x470000, 0x472100,
    0x474700, 0x324700, 0x004700, 0x00472c, 0x004747, 0x002747, 0x000047, 0x2e0047, 0x470047,
    0x47002a, 0x740000, 0x743a00, 0x747400, 0x517400, 0x007400, 0x007449, 0x007474, 0x004074,
    0x000074, 0x4b0074, 0x740074, 0x740045, 0xb50000, 0xb56300, 0xb5b500, 0x7db500, 0x00b500,
    0x00b571, 0x00b5b5, 0x0063b5, 0x0000b5, 0x7500b5, 0xb500b5, 0xb5006b, 0xff0000, 0xff8c00,
    0xffff00, 0xb2ff00, 0x00ff00, 0x00ffa0, 0x00ffff, 0x008cff, 0x0000ff, 0xa500ff, 0xff00ff,
    0xff0098, 0xff5959, 0xffb459, 0xffff71, 0xcfff60, 0x6fff6f, 0x65ffc9, 0x6dffff, 0x59b4ff,
    0x5959ff, 0xc459ff, 0xff66ff, 0xff59bc, 0xff9c9c, 0xffd39c, 0xffff9c, 0xe2ff9c, 0x9cff9c,
    0x9cffdb, 0x9cffff, 0x9cd3ff, 0x9c9cff, 0xdc9cff, 0xff9cff, 0xff94d3, 0x000000, 0x131313,
    0x282828, 0x363636, 0x4d4d4d, 0x656565, 0x818181, 0x9f9f9f, 0xbcbcbc, 0xe2e2e2, 0xffffff,
};

bool IsDigit(QStringView line, int i) {
    return i < line.size() && line[i] >= u'0' && line[i] <= u'9';
}

bool IsHexDigit(QStringView line, int i) {
    if (i >= line.size()) {
        return false;
    }
    const char16_t ch = line[i].unicode();
    return (ch >= u'0' && ch <= u'9') || (ch >= u'a' && ch <= u'f') || (ch >= u'A' && ch <= u'F');
}

// Up to two digits from i: the colour, an invalid one for 99; i moves past them.
QColor ReadNumber(QStringView line, int& i) {
    int number = 0;
    // At most two digits are taken, so "123" gives colour 12 and leaves the 3 as text, and the
    // number cannot exceed 99.
    for (int n = 0; n < 2 && IsDigit(line, i); ++n, ++i) {
        number = number * 10 + (line[i].unicode() - u'0');
    }
    return number < kDefaultColour ? QColor(kColours[number]) : QColor();
}

bool HasHex(QStringView line, int i) {
    for (int n = 0; n < kHexDigits; ++n) {
        // IsHexDigit is false past the end of the line, so a code cut short there fails the test
        // without being read.
        if (!IsHexDigit(line, i + n)) {
            return false;
        }
    }
    return true;
}

// Call only after HasHex has accepted position i: six digits are taken without another check.
QColor ReadHex(QStringView line, int& i) {
    const QColor colour(QString(u'#') + line.mid(i, kHexDigits).toString());
    i += kHexDigits;
    return colour;
}

// The parameters of a colour code at i, one past the code; i moves past what it takes.
void ReadColours(QStringView line, int& i, bool bHex, AfxLineFormat::Style& style) {
    const auto has = [&](int at) { return bHex ? HasHex(line, at) : IsDigit(line, at); };
    const auto read = [&]() { return bHex ? ReadHex(line, i) : ReadNumber(line, i); };
    if (!has(i)) {
        // A code without parameters puts both colours back to the pane's own.
        style.fg = style.bg = QColor();
        return;
    }
    style.fg = read();
    // The comma belongs to the code only when a colour follows. After code 0x03, "4,7" sets both
    // colours; "4,x" sets the foreground, keeps the background as it was and leaves ",x" as
    // visible text.
    if (i < line.size() && line[i] == u',' && has(i + 1)) {
        ++i;
        style.bg = read();
    }
}

QColor Mix(const QColor& a, const QColor& b, int nPercentA) {
    // Whole-number weighting per channel: 0 and 255 with 25 percent of the first give 19125 / 100
    // = 191.
    const auto mix = [&](int x, int y) { return (x * nPercentA + y * (100 - nPercentA)) / 100; };
    return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()));
}

}  // namespace

AfxLineFormat::AfxLineFormat(int nLength) {
    AddRun(0, nLength, Style());
}

AfxLineFormat::AfxLineFormat(QStringView line) {
    Read(line);
}

bool AfxLineFormat::IsCode(char16_t ch) {
    switch (ch) {
        case kBold:
        case kColour:
        case kHexColour:
        case kReset:
        case kMono:
        case kReverse:
        case kItalic:
        case kStrike:
        case kUnderline:
            return true;
        default:
            return false;
    }
}

bool AfxLineFormat::HasCode(std::string_view bytes) {
    // Most lines hold no byte below 0x20 at all, which eight bytes at a time tell: a byte's
    // top bit is set in (x - 0x20..) & ~x exactly when it is below 0x20.
    constexpr std::uint64_t kSpaces = 0x2020202020202020ull;
    constexpr std::uint64_t kTops = 0x8080808080808080ull;
    std::size_t i = 0;
    for (; i + sizeof(std::uint64_t) <= bytes.size(); i += sizeof(std::uint64_t)) {
        std::uint64_t x = 0;
        // Copying the bytes avoids a misaligned read; their order in x does not matter, as only a
        // nonzero result is tested.
        std::memcpy(&x, bytes.data() + i, sizeof x);
        if (((x - kSpaces) & ~x & kTops) != 0) {
            // Any control byte stops the loop, a tab included, so this is not yet an answer. The
            // scan below starts again at this group of eight and also covers a tail shorter than
            // eight.
            break;
        }
    }
    // One bit for each code below 0x20.
    constexpr std::uint32_t kCodes = 1u << kBold | 1u << kColour | 1u << kHexColour | 1u << kReset |
                                     1u << kMono | 1u << kReverse | 1u << kItalic | 1u << kStrike |
                                     1u << kUnderline;
    return std::any_of(bytes.begin() + static_cast<std::ptrdiff_t>(i), bytes.end(), [](char ch) {
        // Where char is signed, a byte such as 0xE9 would be negative, pass the comparison below
        // and give an invalid shift.
        const auto byte = static_cast<unsigned char>(ch);
        // The comparison has to come first, because shifting a 32-bit value by 32 or more is
        // undefined.
        return byte < 0x20 && ((kCodes >> byte) & 1u) != 0;
    });
}

// With 0x02 between a and b, the line has 3 columns: column 1 is hidden, the run 0 to 1 is plain
// and the run 1 to 3 is bold.
void AfxLineFormat::Read(QStringView line) {
    Style style;
    int runStart = 0;
    for (int i = 0; i < line.size();) {
        const char16_t ch = line[i].unicode();
        if (!IsCode(ch)) {
            ++i;
            continue;
        }
        // i now stands past the code, where ReadColours expects it; the other codes take one
        // column.
        const int codeStart = i++;
        Style next = style;
        switch (ch) {
            case kBold:
                next.bBold = !next.bBold;
                break;
            case kItalic:
                next.bItalic = !next.bItalic;
                break;
            case kUnderline:
                next.bUnderline = !next.bUnderline;
                break;
            case kStrike:
                next.bStrike = !next.bStrike;
                break;
            case kMono:
                next.bMono = !next.bMono;
                break;
            case kReverse:
                next.bReverse = !next.bReverse;
                break;
            case kReset:
                next = Style();
                break;
            default:
                ReadColours(line, i, ch == kHexColour, next);
                break;
        }
        m_hidden.emplace_back(codeStart, i);
        // A code that changes nothing, such as a reset in plain text, is hidden but starts no new
        // run. Otherwise the new run begins at the code itself, so the runs meet without gaps.
        if (!(next == style)) {
            AddRun(runStart, codeStart, style);
            runStart = codeStart;
            style = next;
        }
    }
    AddRun(runStart, static_cast<int>(line.size()), style);
}

void AfxLineFormat::AddRun(int nStart, int nEnd, const Style& style) {
    // Empty runs are skipped except as the first entry, so even an empty line has one run. A line
    // that opens with a style change therefore starts with an empty run.
    if (nEnd > nStart || m_runs.empty()) {
        m_runs.push_back(Run{nStart, nEnd, style});
    }
}

int AfxLineFormat::HiddenUnits() const {
    int units = 0;
    for (const auto& [start, end] : m_hidden) {
        units += end - start;
    }
    return units;
}

QString AfxLineFormat::Visible(QStringView shown, int nFrom, int nTo) const {
    QString text;
    int at = nFrom;
    for (const auto& [start, end] : m_hidden) {
        // Passes over ranges that end before the part still to copy or start after the part asked
        // for.
        if (end <= at || start >= nTo) {
            continue;
        }
        // The difference is negative when nFrom lies inside a code; then there is nothing to copy
        // before it.
        text += shown.mid(at, std::max(start - at, 0));
        // May move past nTo when the part asked for ends inside a code, and then the final piece
        // is skipped.
        at = std::max(at, end);
    }
    if (nTo > at) {
        text += shown.mid(at, nTo - at);
    }
    return text;
}

int AfxLineFormat::VisibleBefore(int nColumn) const {
    int hidden = 0;
    for (const auto& [start, end] : m_hidden) {
        if (start >= nColumn) {
            break;
        }
        // A column inside a code counts only the hidden part before it: with 1 to 4 hidden, column
        // 3 gives 3 - 2 = 1.
        hidden += std::min(end, nColumn) - start;
    }
    return nColumn - hidden;
}

int AfxLineFormat::ColumnOfVisible(int nVisible) const {
    int column = nVisible;
    for (const auto& [start, end] : m_hidden) {
        // A code that starts exactly at the column is stepped over too, so the result lies behind
        // it: with 1 to 3 hidden, one visible character gives column 3. The ranges must be in
        // order, since each one shifts the column that the next is compared with.
        if (start > column) {
            break;
        }
        column += end - start;
    }
    return column;
}

QColor AfxLineFormat::LightHighlight(const QPalette& palette) {
    return Mix(palette.color(QPalette::Active, QPalette::Highlight), palette.color(QPalette::Base),
               25);
}

QTextCharFormat AfxLineFormat::Drawn(const Style& style, const QPalette& palette,
                                     bool bHighlighted) {
    QTextCharFormat format;
    const QColor text = palette.color(QPalette::Text);
    const QColor base = bHighlighted ? LightHighlight(palette) : palette.color(QPalette::Base);
    QColor fg = style.fg.isValid() ? style.fg : text;
    QColor bg = style.bg.isValid() ? style.bg : base;
    // The swap comes after unset colours were filled in, so reverse also works on text in the
    // pane's own colours.
    if (style.bReverse) {
        std::swap(fg, bg);
    }
    if (fg == bg) {
        fg = text;  // never invisible
    }
    if (fg != text) {
        format.setForeground(fg);
    }
    // Compared with the plain base and not the highlighted one, so a highlighted line gets its
    // light background set explicitly.
    if (bg != palette.color(QPalette::Base)) {
        format.setBackground(bg);
    }
    if (style.bBold || bHighlighted) {
        format.setFontWeight(QFont::Bold);
    }
    format.setFontItalic(style.bItalic);
    format.setFontUnderline(style.bUnderline);
    format.setFontStrikeOut(style.bStrike);
    if (style.bMono) {
        format.setFontFamilies(QFontDatabase::systemFont(QFontDatabase::FixedFont).families());
    }
    return format;
}

QList<QTextLayout::FormatRange> AfxLineFormat::Formats(const QPalette& palette,
                                                       bool bHighlighted) const {
    QList<QTextLayout::FormatRange> ranges;
    for (const Run& run : m_runs) {
        // Empty runs draw nothing, and a plain run needs a format only when the line is
        // highlighted.
        if (run.nEnd > run.nStart && (bHighlighted || !(run.style == Style()))) {
            // FormatRange takes a start and a length, while a run holds its end.
            ranges.append(
                {run.nStart, run.nEnd - run.nStart, Drawn(run.style, palette, bHighlighted)});
        }
    }
    return ranges;
}
