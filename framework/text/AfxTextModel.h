// Framework-internal text of a read-only edit pane, kept as the bytes it was given. Only CR LF
// ends a line; every other byte stays inside its line. Positions and lengths count units of
// the shown text: one per UTF-16 character of a line as shown (UTF-8, or Latin-1 when the line
// is not UTF-8), and 2 for each CR LF, as the edit control counts them.
//
// The bytes sit in blocks of about 16 KiB that hold whole lines, with a compact index of the
// lines, so memory follows the text held. A model over its limit after an append drops its
// oldest whole lines, at least a sixty-fourth of the limit at a time so that appends stay cheap.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

class AfxTextModel {
public:
    explicit AfxTextModel(int nLimit);

    void SetLimit(int nLimit) { m_nLimit = nLimit; }
    int Limit() const { return m_nLimit; }

    int Length() const { return static_cast<int>(m_nEndUnits - m_lines.front().unitStart); }
    int LineCount() const { return static_cast<int>(m_lines.size()); }
    // The line that holds a position; positions past the end give the last line.
    int LineFromUnit(int nUnit) const;
    int LineStart(int nLine) const;
    // Units of a line without its CR LF.
    int LineUnits(int nLine) const;
    std::string_view LineBytes(int nLine) const;
    // The nearest position at or after a unit position that is not inside a character that
    // takes two units; a position inside a CR LF gives the end of its line.
    int ClampPosition(int nUnit) const;
    // The widest line held so far, in units; it does not shrink when lines are dropped.
    int WidestLineUnits() const { return m_nWidestUnits; }
    // Lines dropped from the start since the model was made.
    std::uint64_t DroppedLines() const { return m_nFirstLine; }

    // The one rule for text put into a pane that cannot hold it all, for both engines. Text
    // appended at the end (an empty selection there) stays whole and the oldest whole lines
    // make room (UnitsToFree); text longer than the whole limit keeps its end. Text put
    // anywhere else leaves the text already there as it was and is cut to the room left,
    // keeping its start; a whole text set at once keeps its start too. Cuts never split a
    // character or a CR LF.
    enum class Overflow { DropOldest, CutNewText };
    static Overflow OverflowOf(bool bAppendAtEnd) {
        return bAppendAtEnd ? Overflow::DropOldest : Overflow::CutNewText;
    }
    // How much a full pane frees when text goes nUnitsOver its limit: at least a sixty-fourth
    // of the limit (no more than the nLength it holds), so that it drops lines in batches and
    // appends stay cheap.
    static int UnitsToFree(int nUnitsOver, int nLimit, int nLength);
    // Units of bytes as a model holding them would count them.
    static int UnitsOf(std::string_view bytes);

    // Appends at the end and drops the oldest lines beyond the limit; returns the units
    // dropped from the start.
    int Append(std::string_view bytes);
    // Replaces everything; what does not fit the limit is cut off at the end.
    void SetText(std::string_view bytes);
    // Replaces the units between two positions; by OverflowOf, the new bytes are cut to the
    // room left. (Only when the text left around them is itself over the limit, as when
    // joining two lines makes a line read as Latin-1, is the result cut at its end.)
    void Replace(int nStart, int nEnd, std::string_view bytes);
    // All lines, each but the last ended by CR LF.
    std::string Bytes() const;

private:
    struct Line {
        std::uint32_t unitStart;  // wraps around; only differences count
        std::uint32_t offset;     // in its block; the line ends where the next one starts
    };
    struct Block {
        std::string bytes;
        std::uint64_t firstLine;  // the number of the first line that starts in it
    };

    void Clear();
    void AppendLines(std::string_view bytes);
    void AppendToOpenLine(std::string_view bytes);
    void EndOpenLine();
    void MoveOpenLineToNewBlock(std::size_t nExtra);
    void MeasureOpenLine();
    const Block& BlockOf(int nLine) const;
    std::size_t OpenLineLength() const;
    void DropOldest(int nOver);
    void DropFirstLine();
    void CutOpenLineStart(int nKeepUnits);
    // How far nColumn units into a line reach: the bytes, and the units, which round up past a
    // character that takes two units.
    struct Reach {
        std::size_t nBytes;
        int nUnits;
    };
    Reach Walk(int nLine, int nColumn) const;
    // The longest start of bytes that, put between two positions, leaves the text within the
    // limit.
    std::size_t FittingStart(int nStart, int nEnd, std::string_view bytes) const;
    // The longest start of bytes up to nLength that splits no UTF-8 character and no CR LF.
    static std::size_t WholeStart(std::string_view bytes, std::size_t nLength);
    std::string BytesBefore(int nUnit) const;
    std::string BytesFrom(int nUnit) const;

    int m_nLimit;
    std::deque<Line> m_lines;  // never empty: the last one is the open line
    std::deque<Block> m_blocks;
    std::uint64_t m_nFirstLine = 0;
    std::uint32_t m_nEndUnits = 0;
    int m_nWidestUnits = 0;
};
