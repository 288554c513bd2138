/*
 * Stores text as bytes in blocks, with an index of lines, and translates between unit positions
 * and bytes. New bytes enter through AppendLines, which adds them to the open line at the end of
 * the last block, measures it, and closes it at each CR LF. Positions are taken relative to the
 * first line's unitStart, so dropping lines from the front renumbers nothing. A change anywhere
 * but at the end rebuilds the whole text through SetText.
 */
#include "framework/text/AfxTextModel.h"

#include <algorithm>

#include "framework/base/Utf8.h"
#include "framework/text/AfxShownText.h"

namespace {

constexpr std::size_t kBlockBytes = 16 * 1024;
constexpr std::string_view kLineEnd = "\r\n";

}  // namespace

// Starts with one empty block and one empty open line, as Clear does, because the other methods
// use the front and back of both queues unchecked.
AfxTextModel::AfxTextModel(int nLimit) : m_nLimit(nLimit) {
    m_blocks.push_back(Block{std::string(), 0});
    m_lines.push_back(Line{0, 0});
}

int AfxTextModel::LineFromUnit(int nUnit) const {
    const std::uint32_t first = m_lines.front().unitStart;
    // Both sides of the comparison are distances from the first line's start, which keeps their
    // order right after unitStart has wrapped around.
    const auto rel = static_cast<std::uint32_t>(std::max(nUnit, 0));
    // The first line that starts after the position, then the one before it.
    const auto after = std::upper_bound(
        m_lines.begin() + 1, m_lines.end(), rel,
        [first](std::uint32_t unit, const Line& line) { return unit < line.unitStart - first; });
    return static_cast<int>(after - m_lines.begin()) - 1;
}

int AfxTextModel::LineStart(int nLine) const {
    return static_cast<int>(m_lines[static_cast<std::size_t>(nLine)].unitStart -
                            m_lines.front().unitStart);
}

int AfxTextModel::LineUnits(int nLine) const {
    const auto index = static_cast<std::size_t>(nLine);
    // The 2 is the line's CR LF; the open line has none and runs to m_nEndUnits.
    const std::uint32_t end =
        index + 1 < m_lines.size() ? m_lines[index + 1].unitStart - 2 : m_nEndUnits;
    return static_cast<int>(end - m_lines[index].unitStart);
}

// The view points into a block, so it must not be used after the model changes.
std::string_view AfxTextModel::LineBytes(int nLine) const {
    const auto index = static_cast<std::size_t>(nLine);
    const std::uint32_t offset = m_lines[index].offset;
    if (index + 1 == m_lines.size()) {
        return std::string_view(m_blocks.back().bytes).substr(offset);
    }
    // A line ends where the next one starts, unless the next one starts a block.
    const Block& block = BlockOf(nLine);
    const std::string_view bytes(block.bytes);
    return &BlockOf(nLine + 1) == &block ? bytes.substr(offset, m_lines[index + 1].offset - offset)
                                         : bytes.substr(offset);
}

std::size_t AfxTextModel::OpenLineLength() const {
    return m_blocks.back().bytes.size() - m_lines.back().offset;
}

// For "ab" and a CR LF, position 3 is cut to column 2, the line's end. Inside a character of two
// units, Walk rounds up instead. Negative positions give 0.
int AfxTextModel::ClampPosition(int nUnit) const {
    if (nUnit >= Length()) {
        return Length();
    }
    const int line = LineFromUnit(nUnit);
    const int column = std::min(std::max(nUnit, 0) - LineStart(line), LineUnits(line));
    return LineStart(line) + Walk(line, column).nUnits;
}

int AfxTextModel::Append(std::string_view bytes) {
    const std::uint32_t first = m_lines.front().unitStart;
    AppendLines(bytes);
    if (Length() > m_nLimit) {
        DropOldest(Length() - m_nLimit);
    }
    // The unsigned difference counts dropped lines and a cut in the open line alike, and holds
    // across a wrap.
    return static_cast<int>(m_lines.front().unitStart - first);
}

// The bytes must not be a view into this model, since Clear frees its blocks before they are read.
void AfxTextModel::SetText(std::string_view bytes) {
    Clear();
    AppendLines(bytes);
    if (Length() > m_nLimit) {
        // At the limit, or before the character of two units that it would split.
        const int cut = ClampPosition(m_nLimit);
        // With a limit of 10 and a two-unit character at 9 and 10, the clamp gives 11, so the cut
        // goes back to 9. The kept bytes are copied out before Clear frees the blocks.
        const std::string kept = BytesBefore(cut > m_nLimit ? cut - 2 : cut);
        Clear();
        AppendLines(kept);
    }
}

void AfxTextModel::Replace(int nStart, int nEnd, std::string_view bytes) {
    const int start = ClampPosition(std::min(nStart, nEnd));
    const int end = ClampPosition(std::max(nStart, nEnd));
    if (OverflowOf(start == end && end == Length()) == Overflow::DropOldest) {
        Append(bytes);
        return;
    }
    // The cost grows with all the text held, not with the size of the change.
    std::string text = BytesBefore(start);
    text.append(bytes.substr(0, FittingStart(start, end, bytes)));
    text += BytesFrom(end);
    SetText(text);
}

// Only the lines that hold the two positions change, so only they are measured again.
std::size_t AfxTextModel::FittingStart(int nStart, int nEnd, std::string_view bytes) const {
    const int first = LineFromUnit(nStart);
    const int last = LineFromUnit(nEnd);
    const std::string_view head =
        LineBytes(first).substr(0, Walk(first, nStart - LineStart(first)).nBytes);
    const std::string_view tail = LineBytes(last).substr(Walk(last, nEnd - LineStart(last)).nBytes);
    // Units of the lines before the first and after the last. With lines of 5, 4 and 6 units, a
    // change inside the middle one gives 7 + 19 - 7 - 4 = 15.
    const int outside = LineStart(first) + Length() - LineStart(last) - LineUnits(last);
    // The joined line is measured as one, because a single byte that is not UTF-8 changes how the
    // whole line is counted.
    const auto fits = [&](std::size_t n) {
        std::string middle(head);
        middle.append(bytes.substr(0, n));
        middle.append(tail);
        return outside + UnitsOf(middle) <= m_nLimit;
    };
    if (fits(bytes.size())) {
        return bytes.size();
    }
    // The search runs over whole characters, where the units grow with the length.
    std::size_t low = 0;  // the longest start known to fit
    std::size_t high = bytes.size();
    // For eight ASCII bytes with room for five, 4 fits, 6 does not and 5 does; low and high are
    // then neighbours and the search ends.
    while (high - low > 1) {
        const std::size_t mid = low + (high - low) / 2;
        (fits(WholeStart(bytes, mid)) ? low : high) = mid;
    }
    return WholeStart(bytes, low);
}

std::size_t AfxTextModel::WholeStart(std::string_view bytes, std::size_t nLength) {
    auto n = static_cast<std::size_t>(AfxUtf8CutLength(bytes, static_cast<int>(nLength)));
    // A cut after three bytes of "ab\r\ncd" falls between CR and LF, so it moves back to 2.
    if (n > 0 && n < bytes.size() && bytes[n - 1] == '\r' && bytes[n] == '\n') {
        --n;
    }
    return n;
}

// Each line is measured alone, as the model would hold it, so one Latin-1 line does not alter the
// count of the others.
int AfxTextModel::UnitsOf(std::string_view bytes) {
    int units = 0;
    for (;;) {
        const std::size_t end = bytes.find(kLineEnd);
        units += AfxShownUnits(bytes.substr(0, end));
        if (end == std::string_view::npos) {
            return units;
        }
        units += static_cast<int>(kLineEnd.size());
        bytes.remove_prefix(end + kLineEnd.size());
    }
}

std::string AfxTextModel::Bytes() const {
    return BytesFrom(0);
}

void AfxTextModel::Clear() {
    // Cleared lines count as dropped, so line numbers are not used again and what a caller keeps
    // by number cannot match a new line. m_nEndUnits runs on for the same reason as unitStart:
    // only differences count.
    m_nFirstLine += m_lines.size();
    m_lines.clear();
    m_blocks.clear();
    m_blocks.push_back(Block{std::string(), m_nFirstLine});
    m_lines.push_back(Line{m_nEndUnits, 0});
    m_nWidestUnits = 0;
}

void AfxTextModel::AppendLines(std::string_view bytes) {
    while (!bytes.empty()) {
        // A CR that ended the previous append and the LF that starts this one end the line.
        if (bytes.front() == '\n' && OpenLineLength() > 0 && m_blocks.back().bytes.back() == '\r') {
            m_blocks.back().bytes.pop_back();
            // The units must be taken again without the CR before EndOpenLine reads them.
            MeasureOpenLine();
            EndOpenLine();
            bytes.remove_prefix(1);
            continue;
        }
        const std::size_t end = bytes.find(kLineEnd);
        // A CR at the very end of the bytes stays in the open line until an LF arrives.
        AppendToOpenLine(bytes.substr(0, end));
        if (end == std::string_view::npos) {
            break;
        }
        EndOpenLine();
        bytes.remove_prefix(end + kLineEnd.size());
    }
}

void AfxTextModel::AppendToOpenLine(std::string_view bytes) {
    if (bytes.empty()) {
        return;
    }
    const Block& block = m_blocks.back();
    // Checking the room first keeps a block's string from growing past what was reserved for it.
    if (block.bytes.capacity() - block.bytes.size() < bytes.size()) {
        MoveOpenLineToNewBlock(bytes.size());
    }
    m_blocks.back().bytes.append(bytes);
    // The whole line is measured again, as new bytes may complete a UTF-8 character or turn the
    // line into Latin-1.
    MeasureOpenLine();
}

void AfxTextModel::EndOpenLine() {
    // Taken before the CR LF is added to m_nEndUnits, so the width leaves it out.
    m_nWidestUnits =
        std::max(m_nWidestUnits, static_cast<int>(m_nEndUnits - m_lines.back().unitStart));
    m_nEndUnits += 2;
    m_lines.push_back(Line{m_nEndUnits, static_cast<std::uint32_t>(m_blocks.back().bytes.size())});
}

// The open line is always the last bytes of the last block; it moves whole into a new block
// when the rest of the last block cannot take what comes.
void AfxTextModel::MoveOpenLineToNewBlock(std::size_t nExtra) {
    Line& open = m_lines.back();
    const std::uint64_t number = m_nFirstLine + m_lines.size() - 1;
    const std::size_t length = OpenLineLength();
    Block block{std::string(), number};
    block.bytes.reserve(std::max(kBlockBytes, length + nExtra));
    Block& last = m_blocks.back();
    block.bytes.append(last.bytes, open.offset, length);
    if (last.firstLine == number) {
        m_blocks.pop_back();  // it held nothing but the open line
    } else {
        // Without this trim the line before would seem to hold the moved bytes too, as LineBytes
        // reads it to the block's end.
        last.bytes.resize(open.offset);
    }
    open.offset = 0;
    m_blocks.push_back(std::move(block));
}

void AfxTextModel::MeasureOpenLine() {
    const std::string_view open =
        std::string_view(m_blocks.back().bytes).substr(m_lines.back().offset);
    m_nEndUnits = m_lines.back().unitStart + static_cast<std::uint32_t>(AfxShownUnits(open));
}

const AfxTextModel::Block& AfxTextModel::BlockOf(int nLine) const {
    const std::uint64_t number = m_nFirstLine + static_cast<std::uint64_t>(nLine);
    const auto after =
        std::upper_bound(m_blocks.begin() + 1, m_blocks.end(), number,
                         [](std::uint64_t n, const Block& block) { return n < block.firstLine; });
    return *(after - 1);
}

// A limit of 64000 gives batches of 1000: 10 units over frees 1000, 3000 over frees 3000.
int AfxTextModel::UnitsToFree(int nUnitsOver, int nLimit, int nLength) {
    return std::max(nUnitsOver, std::min(nLimit / 64, nLength));
}

// Whole lines from the start; the open line loses its start only when it alone is too long.
void AfxTextModel::DropOldest(int nOver) {
    const int target = UnitsToFree(nOver, m_nLimit, Length());
    int freed = 0;
    while (freed < target && m_lines.size() > 1) {
        freed += LineUnits(0) + 2;
        DropFirstLine();
    }
    if (Length() > m_nLimit) {
        CutOpenLineStart(m_nLimit);
    }
}

void AfxTextModel::DropFirstLine() {
    m_lines.pop_front();
    ++m_nFirstLine;
    // A block goes once the next block's first line is reached; until then it keeps the bytes of
    // its dropped lines.
    while (m_blocks.size() > 1 && m_blocks[1].firstLine <= m_nFirstLine) {
        m_blocks.pop_front();
    }
}

// Expects the open line to be the one line left. ClampPosition rounds the cut up, so no more than
// nKeepUnits stay.
void AfxTextModel::CutOpenLineStart(int nKeepUnits) {
    const int cut = ClampPosition(LineUnits(0) - nKeepUnits);
    const std::string rest(LineBytes(0).substr(Walk(0, cut).nBytes));
    const std::uint32_t end = m_nEndUnits;
    m_blocks.clear();
    m_blocks.push_back(Block{std::string(), m_nFirstLine});
    // Put at the old end for now, so that AppendToOpenLine can measure it. With an end of 100 and
    // 40 units kept, the line then starts at 60.
    m_lines.front() = Line{end, 0};
    AppendToOpenLine(rest);
    // The end stays where it was; the start moves by what was cut.
    m_lines.front().unitStart = end - static_cast<std::uint32_t>(LineUnits(0));
    m_nEndUnits = end;
}

// A line is one byte a unit, or well-formed UTF-8 (AfxShownUnits falls back to Latin-1 for
// anything else), where a character of four bytes takes two units.
AfxTextModel::Reach AfxTextModel::Walk(int nLine, int nColumn) const {
    const std::string_view bytes = LineBytes(nLine);
    // As many units as bytes means one byte a unit, so the column is the byte count. Otherwise the
    // line is walked by character: column 1 in one of four bytes reaches 4 bytes and 2 units.
    if (static_cast<std::size_t>(LineUnits(nLine)) == bytes.size()) {
        const auto n = std::min(static_cast<std::size_t>(std::max(nColumn, 0)), bytes.size());
        return Reach{n, static_cast<int>(n)};
    }
    Reach reach{0, 0};
    while (reach.nBytes < bytes.size() && reach.nUnits < nColumn) {
        const int n = AfxUtf8LeadLength(static_cast<unsigned char>(bytes[reach.nBytes]));
        reach.nUnits += n == 4 ? 2 : 1;
        reach.nBytes += static_cast<std::size_t>(n);
    }
    reach.nBytes = std::min(reach.nBytes, bytes.size());
    return reach;
}

std::string AfxTextModel::BytesBefore(int nUnit) const {
    const int line = LineFromUnit(nUnit);
    std::string text;
    for (int i = 0; i < line; ++i) {
        text.append(LineBytes(i));
        text.append(kLineEnd);
    }
    text.append(LineBytes(line).substr(0, Walk(line, nUnit - LineStart(line)).nBytes));
    return text;
}

// Begins exactly where BytesBefore stops for the same position, so the two together give the whole
// text.
std::string AfxTextModel::BytesFrom(int nUnit) const {
    const int line = LineFromUnit(nUnit);
    std::string text(LineBytes(line).substr(Walk(line, nUnit - LineStart(line)).nBytes));
    for (int i = line + 1; i < LineCount(); ++i) {
        text.append(kLineEnd);
        text.append(LineBytes(i));
    }
    return text;
}
