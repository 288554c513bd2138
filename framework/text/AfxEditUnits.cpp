/*
 * Converts between document positions, where a line break is one character, and edit-control
 * units, where it is two, and prepares text for a limit counted in units. The conversions rest on
 * block numbers, since each earlier block adds exactly one extra unit. The fitting functions
 * expect text that went through NormalizeBreaks, so that a line feed is the one break they have to
 * weigh.
 */
#include "framework/text/AfxEditUnits.h"

#include <QTextBlock>
#include <algorithm>

#include "framework/toolkit/QtText.h"

namespace AfxEditUnits {

namespace {

// Where a block starts in units: its position plus one extra unit per earlier line break.
int BlockStartUnits(const QTextBlock& block) {
    // In "ab\ncd" the second block has position 3 and number 1, so it starts at unit 4, after a,
    // b, CR and LF.
    return block.position() + block.blockNumber();
}

// A character that NormalizeBreaks turns into (or folds into) a plain line break.
bool IsBreakToNormalize(QChar ch) {
    return ch == QLatin1Char('\r') || ch == QChar::ParagraphSeparator || ch == QChar::LineSeparator;
}

int CharUnits(QChar ch) {
    return ch == QLatin1Char('\n') ? 2 : 1;
}

}  // namespace

int Length(const QTextDocument* doc) {
    // characterCount includes the final block's separator, which is not text: "ab\ncd" counts 6
    // characters in 2 blocks, so 5 + 1 = 6 units.
    return (doc->characterCount() - 1) + (doc->blockCount() - 1);
}

int ToPosition(const QTextDocument* doc, int units) {
    const int endPosition = doc->characterCount() - 1;
    if (units >= Length(doc)) {
        return endPosition;
    }
    if (units <= 0) {
        return 0;
    }
    // The last block that starts at or before units, by binary search over block numbers.
    int low = 0;
    int high = doc->blockCount() - 1;
    while (low < high) {
        // Rounds up so that low = mid always makes progress; rounded down, low 0 and high 1 could
        // repeat forever.
        const int mid = (low + high + 1) / 2;
        if (BlockStartUnits(doc->findBlockByNumber(mid)) <= units) {
            low = mid;
        } else {
            high = mid - 1;
        }
    }
    const QTextBlock block = doc->findBlockByNumber(low);
    // A unit between CR and LF has no position of its own and gives the one before the break: in
    // "ab\ncd" unit 3 is capped to offset 2.
    const int offset = qMin(units - BlockStartUnits(block), block.length() - 1);
    return block.position() + offset;
}

int ToUnits(const QTextDocument* doc, int position) {
    return position + doc->findBlock(position).blockNumber();
}

int Span(const QTextDocument* doc, int from, int to) {
    return ToUnits(doc, to) - ToUnits(doc, from);
}

QString NormalizeBreaks(const QString& text) {
    const QChar* const begin = text.constData();
    const QChar* const end = begin + text.size();
    const QChar* first = begin;
    while (first != end && !IsBreakToNormalize(*first)) {
        ++first;
    }
    if (first == end) {
        return text;  // shares the text: nothing to change
    }
    // Every replacement writes one character for one or two read, so the input size is enough
    // room.
    QString out(text.size(), Qt::Uninitialized);
    QChar* dst = std::copy(begin, first, out.data());
    for (const QChar* src = first; src != end; ++src) {
        if (*src == QLatin1Char('\r')) {
            *dst++ = QLatin1Char('\n');
            if (src + 1 != end && src[1] == QLatin1Char('\n')) {
                ++src;
            }
        } else if (*src == QChar::ParagraphSeparator || *src == QChar::LineSeparator) {
            *dst++ = QLatin1Char('\n');
        } else {
            *dst++ = *src;
        }
    }
    out.truncate(dst - out.constData());
    return out;
}

QString FromBytes(std::string_view bytes) {
    QString text;
    for (;;) {
        // Each line is decoded apart, so bytes that are not UTF-8 in one line do not change how
        // the others are read.
        const std::size_t end = bytes.find("\r\n");
        text += AfxToQString(bytes.substr(0, end));
        if (end == std::string_view::npos) {
            return NormalizeBreaks(text);
        }
        text += QLatin1Char('\n');
        bytes.remove_prefix(end + 2);
    }
}

int UnitsOf(const QString& normalized) {
    return static_cast<int>(normalized.size() + normalized.count(QLatin1Char('\n')));
}

QString FitStart(const QString& normalized, int room) {
    qsizetype n = 0;
    int used = 0;
    // A break that fits only by half is left out: "abc\n" in room 4 gives "abc". No room, or
    // negative room, gives an empty text.
    while (n < normalized.size() && used + CharUnits(normalized[n]) <= room) {
        used += CharUnits(normalized[n]);
        ++n;
    }
    // The cut fell between the halves of a pair, so the first half goes too.
    if (n > 0 && n < normalized.size() && normalized[n - 1].isHighSurrogate()) {
        --n;
    }
    return normalized.left(n);
}

QString FitEnd(const QString& normalized, int room) {
    qsizetype start = normalized.size();
    int used = 0;
    while (start > 0 && used + CharUnits(normalized[start - 1]) <= room) {
        used += CharUnits(normalized[start - 1]);
        --start;
    }
    if (start < normalized.size() && normalized[start].isLowSurrogate()) {
        ++start;
    }
    return normalized.mid(start);
}

}  // namespace AfxEditUnits
