#include "frame/lineassembler.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "framework/base/Utf8.h"

namespace {

// The longest UTF-8 character less one byte: how far a cut can move back.
constexpr int kMaxBytesAround = 3;

}  // namespace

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
    const char* const pEnd = pChunk + (nCount > 0 ? nCount : 0);
    // Segments are searched for a zero byte only when the chunk holds one.
    const BOOL bZeros = std::memchr(p, '\0', static_cast<size_t>(pEnd - p)) != nullptr;
    while (p < pEnd) {
        const char* pLineFeed = static_cast<const char*>(std::memchr(p, '\n', pEnd - p));
        const char* pSegmentEnd = pLineFeed != nullptr ? pLineFeed + 1 : pEnd;
        const char* pZero =
            bZeros ? static_cast<const char*>(std::memchr(p, '\0', pSegmentEnd - p)) : nullptr;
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
    const int nRoom = kMaxLineLength - m_strPartialLine.GetLength();
    if (nLength <= nRoom) {
        m_strPartialLine.Append(pText, nLength);
        return;
    }
    // The line is cut at the bound, or before the UTF-8 character that the bound would split,
    // so that a UTF-8 line stays UTF-8. The bytes on either side of the bound tell which.
    const std::string_view kept = m_strPartialLine.view();
    const int nBefore = std::min(nRoom + static_cast<int>(kept.size()), kMaxBytesAround);
    const int nFromText = std::min(nRoom, nBefore);
    std::string around(kept.substr(kept.size() - static_cast<size_t>(nBefore - nFromText)));
    around.append(pText + nRoom - nFromText,
                  static_cast<size_t>(nFromText + std::min(nLength - nRoom, kMaxBytesAround)));
    const int nCut = nBefore - AfxUtf8CutLength(around, nBefore);
    m_strPartialLine.Append(pText, nRoom);
    m_strPartialLine = m_strPartialLine.Left(kMaxLineLength - nCut);
    m_bDropToLineEnd = TRUE;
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
    m_bDropToLineEnd = FALSE;
}
