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
    const char* p = pChunk;
    const char* const pEnd = pChunk + (nCount > 0 ? nCount : 0);
    while (p < pEnd) {
        const char* pLineFeed = static_cast<const char*>(std::memchr(p, '\n', pEnd - p));
        const char* pSegmentEnd = pLineFeed != nullptr ? pLineFeed + 1 : pEnd;
        const char* pZero = static_cast<const char*>(std::memchr(p, '\0', pSegmentEnd - p));
        const BOOL bWhole = m_strPartialLine.IsEmpty() && !m_bDropToLineEnd;
        if (bWhole && pLineFeed != nullptr && pZero == nullptr) {
            m_listLines.AddTail(CString(p, static_cast<int>(pSegmentEnd - p)));
            lineQueued();
        } else {
            if (!m_bDropToLineEnd) {
                const char* pTextEnd = pZero != nullptr ? pZero : (pLineFeed ? pLineFeed : pEnd);
                AppendToPartial(p, static_cast<int>(pTextEnd - p));
                if (pZero != nullptr) {
                    m_bDropToLineEnd = TRUE;
                }
            }
            if (pLineFeed != nullptr) {
                CompletePartial();
                if (bWhole) {
                    lineQueued();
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

void CLineAssembler::CompletePartial() {
    m_strPartialLine += '\n';
    m_listLines.AddTail(std::move(m_strPartialLine));
    m_strPartialLine.Empty();
    m_bDropToLineEnd = FALSE;
}

void CLineAssembler::Reset() {
    m_strPartialLine.Empty();
    m_bDropToLineEnd = FALSE;
}
