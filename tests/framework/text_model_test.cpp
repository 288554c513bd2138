// The text model of a read-only pane on its own, against a plain reference: the lines as a
// list of byte strings. Random steps from fixed seeds, so a failure repeats; after each step
// the model and the reference must agree on every measure.
#include "framework/text/AfxTextModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "framework/base/Utf8.h"

namespace {

constexpr std::string_view kCrLf = "\r\n";

bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Units of one line: its characters as UTF-16 when it is UTF-8 (a four-byte character takes
// two), else one per byte (Latin-1).
int LineUnitsOf(std::string_view line) {
    if (!AfxIsUtf8(line)) {
        return static_cast<int>(line.size());
    }
    int units = 0;
    for (const char c : line) {
        units += IsContinuation(c) ? 0 : (static_cast<unsigned char>(c) >= 0xF0 ? 2 : 1);
    }
    return units;
}

std::deque<std::string> SplitLines(std::string_view text) {
    std::deque<std::string> lines;
    for (;;) {
        const std::size_t end = text.find(kCrLf);
        lines.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos) {
            return lines;
        }
        text.remove_prefix(end + kCrLf.size());
    }
}

// The lines of a pane and the rules of a full pane, written plainly.
class Reference {
public:
    explicit Reference(int nLimit) : m_nLimit(nLimit) { Index(); }

    std::deque<std::string> lines{""};
    std::uint64_t dropped = 0;

    // Measures the lines again after a change.
    void Index() {
        m_units.clear();
        m_starts.clear();
        int start = 0;
        for (const std::string& line : lines) {
            m_units.push_back(LineUnitsOf(line));
            m_starts.push_back(start);
            start += m_units.back() + 2;
        }
    }
    int Units(std::size_t nLine) const { return m_units[nLine]; }
    int Length() const { return m_starts.back() + m_units.back(); }
    std::string Text() const {
        std::string text;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            text += (i > 0 ? "\r\n" : "") + lines[i];
        }
        return text;
    }
    int LineStart(std::size_t nLine) const { return m_starts[nLine]; }
    // The line of a position: the last line that starts at or before it.
    std::size_t LineOf(int nUnit) const {
        const auto after = std::upper_bound(m_starts.begin(), m_starts.end(), nUnit);
        return after == m_starts.begin() ? 0
                                         : static_cast<std::size_t>(after - m_starts.begin()) - 1;
    }
    // Bytes and units from the line's start to the first character boundary at or after the
    // column.
    static std::pair<std::size_t, int> Walk(std::string_view line, int nColumn) {
        if (LineUnitsOf(line) == static_cast<int>(line.size())) {
            const auto n = static_cast<std::size_t>(std::clamp<int>(nColumn, 0, line.size()));
            return {n, static_cast<int>(n)};
        }
        std::size_t bytes = 0;
        int units = 0;
        while (bytes < line.size() && units < nColumn) {
            const auto lead = static_cast<unsigned char>(line[bytes]);
            const std::size_t n = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
            units += n == 4 ? 2 : 1;
            bytes += n;
        }
        return {bytes, units};
    }
    int Clamp(int nUnit) const {
        if (nUnit >= Length()) {
            return Length();
        }
        nUnit = std::max(nUnit, 0);
        const std::size_t line = LineOf(nUnit);
        const int start = LineStart(line);
        const int column = std::min(nUnit - start, Units(line));
        return start + Walk(lines[line], column).second;
    }
    // The byte offset of a position in Text().
    std::size_t Offset(int nUnit) const {
        const std::size_t line = LineOf(nUnit);
        std::size_t offset = 0;
        for (std::size_t i = 0; i < line; ++i) {
            offset += lines[i].size() + 2;
        }
        return offset + Walk(lines[line], nUnit - LineStart(line)).first;
    }

    // Returns the units dropped from the start.
    int Append(std::string_view bytes) {
        std::deque<std::string> tail = SplitLines(lines.back() + std::string(bytes));
        lines.pop_back();
        lines.insert(lines.end(), tail.begin(), tail.end());
        Index();
        const int freed = DropOldest();
        Index();
        return freed;
    }
    // Over the limit, whole lines go from the start, at least a sixty-fourth of the limit at a
    // time; a single line too long alone loses its start.
    int DropOldest() {
        const int length = Length();
        if (length <= m_nLimit) {
            return 0;
        }
        const int target = std::max(length - m_nLimit, std::min(m_nLimit / 64, length));
        int freed = 0;
        while (freed < target && lines.size() > 1) {
            freed += LineUnitsOf(lines.front()) + 2;
            lines.pop_front();
            ++dropped;
        }
        Index();
        if (Length() > m_nLimit) {
            const std::string line = lines.front();
            const int cut = Clamp(LineUnitsOf(line) - m_nLimit);
            lines.front() = line.substr(Walk(line, cut).first);
            freed += LineUnitsOf(line) - LineUnitsOf(lines.front());
        }
        return freed;
    }
    void SetText(std::string_view bytes) {
        lines = SplitLines(bytes);
        Index();
        if (Length() > m_nLimit) {
            const int cut = Clamp(m_nLimit);
            lines =
                SplitLines(std::string(bytes.substr(0, Offset(cut > m_nLimit ? cut - 2 : cut))));
            Index();
        }
    }
    // Text that is UTF-8 throughout: the new bytes keep the longest start, whole characters
    // and CR LF pairs, that fits the room left.
    void Replace(int nStart, int nEnd, std::string_view bytes) {
        const int start = Clamp(std::min(nStart, nEnd));
        const int end = Clamp(std::max(nStart, nEnd));
        if (start == end && end == Length()) {
            Append(bytes);
            return;
        }
        const int room = m_nLimit - (Length() - (end - start));
        std::size_t kept = 0;
        int used = 0;
        while (kept < bytes.size()) {
            std::size_t n = bytes.substr(kept, 2) == kCrLf ? 2 : 1;
            while (kept + n < bytes.size() && IsContinuation(bytes[kept + n])) {
                ++n;
            }
            const int units = n == 2 && bytes[kept] == '\r' ? 2 : (n == 4 ? 2 : 1);
            if (used + units > room) {
                break;
            }
            used += units;
            kept += n;
        }
        const std::string text = Text();
        SetText(text.substr(0, Offset(start)) + std::string(bytes.substr(0, kept)) +
                text.substr(Offset(end)));
    }

private:
    int m_nLimit;
    std::vector<int> m_units;
    std::vector<int> m_starts;
};

// Every measure of the model against the reference.
void ExpectSame(const AfxTextModel& model, const Reference& ref, std::mt19937& random) {
    ASSERT_EQ(model.LineCount(), static_cast<int>(ref.lines.size()));
    ASSERT_EQ(model.Length(), ref.Length());
    ASSERT_LE(model.Length(), model.Limit());
    int start = 0;
    for (int i = 0; i < model.LineCount(); ++i) {
        const std::string& line = ref.lines[static_cast<std::size_t>(i)];
        ASSERT_EQ(model.LineBytes(i), line) << "line " << i;
        const int units = ref.Units(static_cast<std::size_t>(i));
        ASSERT_EQ(model.LineStart(i), start) << "line " << i;
        ASSERT_EQ(model.LineUnits(i), units) << "line " << i;
        if (i + 1 < model.LineCount()) {
            ASSERT_GE(model.WidestLineUnits(), units) << "line " << i;
        }
        start += units + 2;
    }
    const int length = model.Length();
    std::uniform_int_distribution<int> position(-2, length + 3);
    for (int k = 0; k < 24; ++k) {
        const int unit = k < 4 ? length - k : position(random);
        ASSERT_EQ(model.LineFromUnit(unit), static_cast<int>(ref.LineOf(std::max(unit, 0))))
            << unit;
        ASSERT_EQ(model.ClampPosition(unit), ref.Clamp(unit)) << unit;
    }
}

// Random text: ASCII, two-, three- and four-byte characters, lone CRs and LFs, control bytes
// and, when bLatin1, bytes that make a line read as Latin-1.
class TextMaker {
public:
    TextMaker(std::mt19937& random, bool bLatin1) : m_random(random), m_bLatin1(bLatin1) {}

    std::string Piece(std::size_t nLength) {
        static const char* const kUtf8[] = {
            "a",  "b",  " ",    "\xc3\xa9", "\xe2\x82\xac", "\xf0\x9f\x98\x80",
            "\r", "\n", "\x01", "\t"};
        std::uniform_int_distribution<int> pick(0, 99);
        std::string text;
        while (text.size() < nLength) {
            const int p = pick(m_random);
            if (m_bLatin1 && p == 0) {
                text += '\xe9';
            } else if (p < 6) {
                text += kUtf8[static_cast<std::size_t>(p) + 3];  // the rarer characters
            } else {
                text += kUtf8[static_cast<std::size_t>(p % 3)];
            }
        }
        return text;
    }
    // One append: empty, short, longer than a block, whole lines or an open one, and now and
    // then a CR at its end whose LF starts the next append.
    std::string Append() {
        std::uniform_int_distribution<int> pick(0, 99);
        const int kind = pick(m_random);
        std::string text;
        if (m_bCrPending) {
            text = "\n";
            m_bCrPending = false;
        }
        if (kind < 8) {
            return text;
        }
        if (kind < 20) {
            text += Piece(Length(16 * 1024 + 1, 40 * 1024));
        } else {
            text += Piece(Length(0, 120));
        }
        if (kind % 3 == 0) {
            text += "\r";
            m_bCrPending = true;
        } else if (kind % 3 == 1) {
            text += "\r\n";
        }
        return text;
    }
    std::size_t Length(std::size_t nLow, std::size_t nHigh) {
        return std::uniform_int_distribution<std::size_t>(nLow, nHigh)(m_random);
    }

private:
    std::mt19937& m_random;
    bool m_bLatin1;
    bool m_bCrPending = false;
};

// Appends at a limit of dozens of 16 KiB blocks, and at one smaller than some lines.
TEST(TextModelTest, AppendsAgreeWithTheReferenceAndDropTheOldestLines) {
    for (const int limit : {600 * 1024, 24 * 1024}) {
        for (const unsigned seed : {1u, 2u}) {
            std::mt19937 random(seed);
            TextMaker maker(random, true);
            AfxTextModel model(limit);
            Reference ref(limit);
            std::uint64_t dropped = 0;
            for (int step = 0; step < 500; ++step) {
                const std::string text = maker.Append();
                const int freed = model.Append(text);
                const int refFreed = ref.Append(text);
                SCOPED_TRACE(testing::Message()
                             << "limit " << limit << " seed " << seed << " step " << step);
                ExpectSame(model, ref, random);
                ASSERT_EQ(model.DroppedLines(), ref.dropped);
                ASSERT_EQ(freed, refFreed);
                dropped = ref.dropped;
                if (HasFatalFailure()) {
                    return;
                }
            }
            EXPECT_GT(dropped, 0u) << "the pane never filled";
            EXPECT_TRUE(model.Bytes() == ref.Text());
        }
    }
}

// Replace and SetText at arbitrary positions, on UTF-8 text, against the same reference.
TEST(TextModelTest, ReplaceAndSetTextAgreeWithTheReference) {
    const int limit = 40 * 1024;
    for (const unsigned seed : {7u, 8u}) {
        std::mt19937 random(seed);
        TextMaker maker(random, false);
        AfxTextModel model(limit);
        Reference ref(limit);
        for (int step = 0; step < 150; ++step) {
            std::uniform_int_distribution<int> pick(0, 99);
            const int kind = pick(random);
            SCOPED_TRACE(testing::Message() << "seed " << seed << " step " << step);
            if (kind < 10) {
                const std::string text = maker.Piece(maker.Length(0, 2 * limit));
                model.SetText(text);
                ref.SetText(text);
            } else {
                std::uniform_int_distribution<int> position(-1, model.Length() + 2);
                const int start = kind < 20 ? model.Length() : position(random);
                const int end = kind < 20   ? start
                                : kind < 60 ? start + pick(random)
                                            : position(random);
                const std::string text = maker.Piece(kind % 5 == 0 ? maker.Length(limit / 4, limit)
                                                                   : maker.Length(0, 90));
                model.Replace(start, end, text);
                ref.Replace(start, end, text);
            }
            ExpectSame(model, ref, random);
            ASSERT_TRUE(model.Bytes() == ref.Text());
            if (HasFatalFailure()) {
                return;
            }
        }
    }
}

// The units of bytes are the length a model holding them has.
TEST(TextModelTest, UnitsOfBytesAreTheLengthOfAModelHoldingThem) {
    const char* const texts[] = {
        "", "abc", "a\r\nb", "caf\xc3\xa9\r\n\xe9", "\xf0\x9f\x98\x80\r", "\r\n\r\n", "x\ny\rz"};
    for (const char* text : texts) {
        AfxTextModel model(1000);
        model.SetText(text);
        EXPECT_EQ(AfxTextModel::UnitsOf(text), model.Length()) << text;
    }
}

}  // namespace
