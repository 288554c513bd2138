/*
 * Cuts received chunks at each LF. With nothing pending and no zero byte in it, a whole line is
 * handed over straight from the chunk; other text collects in the partial line until its LF
 * arrives. The partial line and the drop flag together carry the state from one chunk to the next,
 * so chunks must come in order.
 */
#include "frame/lineassembler.h"

#include <cstring>

CLineAssembler::CLineAssembler(CStringList& listLines, CString& strPartialLine)
    : m_listLines(listLines), m_strPartialLine(strPartialLine) {}

void CLineAssembler::Split(const char* pChunk, int nCount,
                           const std::function<void()>& lineQueued) {
    SplitInPlace(pChunk, nCount, [this, &lineQueued](std::string_view line) {
        m_listLines.AddTail(CString(line));
        lineQueued();
    });
}

void CLineAssembler::SplitInPlace(const char* pChunk, int nCount,
                                  const std::function<void(std::string_view line)>& wholeLine) {
    const char* p = pChunk;
    // A negative count is taken as an empty chunk.
    const char* const pEnd = pChunk + (nCount > 0 ? nCount : 0);
    // Segments are searched for a zero byte only when the chunk holds one.
    const BOOL bZeros = std::memchr(p, '\0', static_cast<size_t>(pEnd - p)) != nullptr;
    while (p < pEnd) {
        const char* pLineFeed = static_cast<const char*>(std::memchr(p, '\n', pEnd - p));
        const char* pSegmentEnd = pLineFeed != nullptr ? pLineFeed + 1 : pEnd;
        const char* pZero =
            bZeros ? static_cast<const char*>(std::memchr(p, '\0', pSegmentEnd - p)) : nullptr;
        // Read before the partial line changes below. Both tests are needed: a line starting with
        // a zero byte leaves the partial text empty while its rest is still being dropped.
        const BOOL bWhole = m_strPartialLine.IsEmpty() && !m_bDropToLineEnd;
        if (bWhole && pLineFeed != nullptr && pZero == nullptr) {
            wholeLine(std::string_view(p, static_cast<size_t>(pSegmentEnd - p)));
        } else {
            if (!m_bDropToLineEnd) {
                const char* pTextEnd = pZero != nullptr ? pZero : (pLineFeed ? pLineFeed : pEnd);
                AppendToPartial(p, static_cast<int>(pTextEnd - p));
                if (pZero != nullptr) {
                    m_bDropToLineEnd = TRUE;
                }
            }
            if (pLineFeed != nullptr) {
                CString strLine = TakePartial();
                if (bWhole) {
                    // The view is valid only during this call, as strLine goes afterwards.
                    wholeLine(strLine.view());
                } else {
                    m_listLines.AddTail(std::move(strLine));
                }
            }
        }
        p = pSegmentEnd;
    }
}

void CLineAssembler::AppendToPartial(const char* pText, int nLength) {
    // With 65,530 bytes held and 10 arriving, 6 are kept and the rest dropped.
    const int nRoom = kMaxLineLength - m_strPartialLine.GetLength();
    if (nLength > nRoom) {
        nLength = nRoom;
        m_bDropToLineEnd = TRUE;
    }
    m_strPartialLine.Append(pText, nLength);
}

// The unfinished line keeps its buffer for the next one: a line cut by a chunk's end costs the
// one copy that goes into the queue.
CString CLineAssembler::TakePartial() {
    m_strPartialLine += '\n';
    CString strLine(m_strPartialLine.view());
    m_strPartialLine.Empty();
    m_bDropToLineEnd = FALSE;
    return strLine;
}

void CLineAssembler::Reset() {
    m_strPartialLine.Empty();
    // Left set, the flag would swallow the new connection's first line.
    m_bDropToLineEnd = FALSE;
}
