// Line assembly: chunks in, whole lines out, in order, with bounded memory.
#include "frame/lineassembler.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

// Plays the receiver: after each chunk (and whenever the assembler asks) it takes every
// queued line off the head, as the main frame's interpretation does.
class Receiver {
public:
    // Lines reach the receiver in two ways: Split calls back while it works through the chunk, and
    // the second Drain takes what is still queued afterwards. Both empty the same queue from its
    // head, so the order of arrival is kept.
    void Feed(const std::string& chunk) {
        m_assembler.Split(chunk.data(), static_cast<int>(chunk.size()), [this] { Drain(true); });
        Drain(false);
        EXPECT_TRUE(m_listLines.IsEmpty());
    }
    // Both vectors grow together, so direct[i] always belongs to lines[i]; it is true when the
    // line was taken during Split.
    void Drain(bool bDirect) {
        while (!m_listLines.IsEmpty()) {
            lines.push_back(m_listLines.RemoveHead().str());
            direct.push_back(bDirect);
        }
    }

    CStringList m_listLines;
    CString m_strPartialLine;
    // The assembler works on the two members above, which must be declared before it because
    // members are initialised in the order of their declaration. The tests read the unfinished
    // text straight from m_strPartialLine.
    CLineAssembler m_assembler{m_listLines, m_strPartialLine};
    std::vector<std::string> lines;
    std::vector<bool> direct;
};

TEST(LineAssembler, WholeLineIsInterpretedAtOnce) {
    Receiver r;
    r.Feed("PING :x\r\n");
    ASSERT_EQ(r.lines, std::vector<std::string>{"PING :x\r\n"});
    EXPECT_TRUE(r.direct[0]);
    EXPECT_TRUE(r.m_strPartialLine.IsEmpty());
}

// The cuts at 0 and at the full size make one of the chunks empty. A cut between CR and LF leaves
// the CR in the partial line until the next chunk brings the LF.
TEST(LineAssembler, SplitAtEveryOffsetGivesTheSameLines) {
    const std::string stream = ":a!b@c PRIVMSG #x :one\r\n:srv 372 me :- two\nPING :three\r\n";
    for (size_t cut = 0; cut <= stream.size(); ++cut) {
        SCOPED_TRACE(cut);
        Receiver r;
        r.Feed(stream.substr(0, cut));
        r.Feed(stream.substr(cut));
        EXPECT_EQ(r.lines, (std::vector<std::string>{":a!b@c PRIVMSG #x :one\r\n",
                                                     ":srv 372 me :- two\n", "PING :three\r\n"}));
        EXPECT_TRUE(r.m_strPartialLine.IsEmpty());
    }
}

TEST(LineAssembler, LineAcrossThreeChunks) {
    Receiver r;
    r.Feed(":a!b@c PRIV");
    EXPECT_EQ(r.m_strPartialLine.str(), ":a!b@c PRIV");
    r.Feed("MSG #x ");
    EXPECT_EQ(r.m_strPartialLine.str(), ":a!b@c PRIVMSG #x ");
    EXPECT_TRUE(r.lines.empty());
    r.Feed(":hi\r\nPING\r\n");
    ASSERT_EQ(r.lines, (std::vector<std::string>{":a!b@c PRIVMSG #x :hi\r\n", "PING\r\n"}));
    // The completed line waits at the head and is taken first when the next whole line is
    // queued directly.
    EXPECT_TRUE(r.direct[0]);
    EXPECT_TRUE(r.direct[1]);
}

// Completing a partial line only queues it; no callback follows when the chunk holds no further
// whole line. A caller that did not drain after Split would leave the line in the queue.
TEST(LineAssembler, CompletedLineWithoutFollowerWaitsForTheCallAfterTheChunk) {
    Receiver r;
    r.Feed("PI");
    r.Feed("NG\r\n");
    ASSERT_EQ(r.lines, std::vector<std::string>{"PING\r\n"});
    EXPECT_FALSE(r.direct[0]);
}

TEST(LineAssembler, ChunksOf520WithoutLineFeedOnlyFillThePartialLine) {
    Receiver r;
    const std::string chunk(520, 'x');
    r.Feed(chunk);
    r.Feed(chunk);
    EXPECT_TRUE(r.lines.empty());
    EXPECT_EQ(r.m_strPartialLine.GetLength(), 1040);
    // A chunk of a lone LF is enough to finish the 1040 bytes kept so far.
    r.Feed("\n");
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_EQ(r.lines[0], chunk + chunk + "\n");
}

TEST(LineAssembler, MegabytesWithoutLineFeedStayBoundedAndLaterLinesSurvive) {
    Receiver r;
    const std::string chunk(520, 'y');
    // 8388608 / 520 gives 16131 full chunks. The bound is checked after each one, so growth in
    // between would show too.
    for (int i = 0; i < 8 * 1024 * 1024 / 520; ++i) {
        r.Feed(chunk);
        ASSERT_LE(r.m_strPartialLine.GetLength(), CLineAssembler::kMaxLineLength);
    }
    EXPECT_TRUE(r.m_assembler.IsDroppingToLineEnd());
    // The LF of this chunk ends the dropping, and the PING behind it in the same chunk is a line
    // of its own again.
    r.Feed("tail dropped\r\nPING :after\r\n");
    ASSERT_EQ(r.lines.size(), 2u);
    // The CR was dropped with the tail, so the shortened line ends in a bare LF.
    EXPECT_EQ(r.lines[0], std::string(CLineAssembler::kMaxLineLength, 'y') + "\n");
    EXPECT_EQ(r.lines[1], "PING :after\r\n");
    EXPECT_FALSE(r.m_assembler.IsDroppingToLineEnd());
    EXPECT_TRUE(r.m_strPartialLine.IsEmpty());
}

TEST(LineAssembler, LineOfExactlyTheBoundIsKeptWhole) {
    Receiver r;
    const std::string text(CLineAssembler::kMaxLineLength, 'z');
    // substr gives fewer than 520 bytes for the last piece when the bound is not a multiple of
    // 520.
    for (size_t i = 0; i < text.size(); i += 520) {
        r.Feed(text.substr(i, 520));
    }
    // Dropping must not begin when the text just fills the bound: the LF that follows still has to
    // complete the line.
    EXPECT_FALSE(r.m_assembler.IsDroppingToLineEnd());
    r.Feed("\n");
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_EQ(r.lines[0], text + "\n");
}

TEST(LineAssembler, ZeroByteEndsTheTextOfItsLine) {
    struct Case {
        std::vector<std::string> chunks;
        std::vector<std::string> lines;
    };
    // The lengths are given because a plain literal would end at its first zero byte. What follows
    // the zero is dropped up to the LF, also across chunks: "AB", "C\0D" and "E\nF\n" give "ABC\n"
    // and then "F\n".
    const Case cases[] = {
        {{std::string("PING\0junk\r\nNEXT\r\n", 17)}, {"PING\n", "NEXT\r\n"}},
        {{std::string("PI\0", 3), "NG more\r\nNEXT\n"}, {"PI\n", "NEXT\n"}},
        {{std::string("AB", 2), std::string("C\0D", 3), "E\nF\n"}, {"ABC\n", "F\n"}},
        {{std::string("\0\n", 2)}, {"\n"}},
    };
    for (const Case& c : cases) {
        Receiver r;
        for (const std::string& chunk : c.chunks) {
            r.Feed(chunk);
        }
        EXPECT_EQ(r.lines, c.lines);
        EXPECT_TRUE(r.m_strPartialLine.IsEmpty());
    }
}

TEST(LineAssembler, ChunkEndingWithLineFeedLeavesNoPartialLine) {
    Receiver r;
    r.Feed("a\nb\nc\n");
    EXPECT_EQ(r.lines, (std::vector<std::string>{"a\n", "b\n", "c\n"}));
    EXPECT_TRUE(r.m_strPartialLine.IsEmpty());
    // An empty chunk adds no line and is no error.
    r.Feed("");
    EXPECT_EQ(r.lines.size(), 3u);
}

}  // namespace

namespace {

// Plays the main frame: a whole line is read where it stands in the chunk, after the queue.
class InPlaceReceiver {
public:
    void Feed(const std::string& chunk) {
        m_assembler.SplitInPlace(
            chunk.data(), static_cast<int>(chunk.size()), [&](std::string_view line) {
                // A line completed from an earlier chunk may still be queued and is older than
                // this one, so it has to be recorded first.
                Drain();
                // A view whose first byte lies within the chunk's memory was handed over without a
                // copy.
                const bool bInChunk =
                    line.data() >= chunk.data() && line.data() < chunk.data() + chunk.size();
                // The text is copied because the view points into memory that belongs to the
                // caller of Feed.
                lines.push_back(std::string(line));
                inChunk.push_back(bInChunk);
            });
        // Takes a completed line that no whole line followed, for which the callback did not run.
        Drain();
        EXPECT_TRUE(m_listLines.IsEmpty());
    }
    void Drain() {
        while (!m_listLines.IsEmpty()) {
            lines.push_back(m_listLines.RemoveHead().str());
            // Lines from the queue are copies, so they never count as read in the chunk.
            inChunk.push_back(false);
        }
    }

    CStringList m_listLines;
    CString m_strPartialLine;
    CLineAssembler m_assembler{m_listLines, m_strPartialLine};
    std::vector<std::string> lines;
    std::vector<bool> inChunk;
};

// The in-place split gives the lines of the queueing one, in the same order, at every cut; the
// lines that a chunk holds whole are read in the chunk itself, uncopied.
TEST(LineAssemblerInPlace, SameLinesInOrderAndWholeLinesReadInTheChunk) {
    // The explicit length keeps the zero byte in the stream; its line comes out as "PI\n".
    const std::string stream =
        ":a!b@c PRIVMSG #x :one\r\nPI" + std::string("\0NG\r\n", 5) + ":srv 372 me :- two\nEND\n";
    for (size_t cut = 0; cut <= stream.size(); ++cut) {
        SCOPED_TRACE(cut);
        const std::vector<std::string> chunks = {stream.substr(0, cut), stream.substr(cut)};
        Receiver queued;
        InPlaceReceiver inPlace;
        for (const std::string& chunk : chunks) {
            queued.Feed(chunk);
            inPlace.Feed(chunk);
        }
        EXPECT_EQ(inPlace.lines, queued.lines);
        // Checked against fixed text as well, since the two ways of splitting could agree on a
        // wrong result.
        EXPECT_EQ(inPlace.lines, (std::vector<std::string>{":a!b@c PRIVMSG #x :one\r\n", "PI\n",
                                                           ":srv 372 me :- two\n", "END\n"}));
        // The first line is whole in the first chunk once the cut lies past its LF.
        const size_t firstEnd = stream.find('\n') + 1;
        // The first line is 24 bytes long. Cuts from 1 to 23 divide it, so it comes from the
        // queue; from 24 on the first chunk holds it whole, and at 0 the second chunk holds the
        // entire stream.
        EXPECT_EQ(inPlace.inChunk[0], cut >= firstEnd || cut == 0);
        EXPECT_TRUE(inPlace.m_strPartialLine.IsEmpty());
    }
}

}  // namespace
