// Cuts the chunks that the socket delivers into server lines (runs of bytes ending with LF)
// and queues them, oldest first. Text after the last LF of a chunk waits for the rest of its
// line.
//
// Memory stays bounded: an unfinished line keeps at most kMaxLineLength bytes, and the rest of
// a longer line is dropped up to its LF. A zero byte ends the text of its line: the bytes after
// it are dropped up to the LF.
#pragma once

#include <functional>
#include <string_view>

#include "framework/base/CString.h"
#include "framework/base/CStringList.h"

class CLineAssembler {
public:
    static constexpr int kMaxLineLength = 64 * 1024;

    // Works on the receiver's queue and unfinished line, which must outlive this object.
    CLineAssembler(CStringList& listLines, CString& strPartialLine);

    // Splits one chunk of nCount bytes. After each line that the chunk held whole, and that
    // was queued directly, lineQueued runs (the receiver interprets the queue at once); a line
    // completed from the unfinished one waits in the queue for the receiver's next call.
    void Split(const char* pChunk, int nCount, const std::function<void()>& lineQueued);
    // The same without copying the lines that the chunk holds whole: each goes to wholeLine as
    // it stands in the chunk, LF included, instead of being queued (the receiver interprets
    // the queue first, then that line). A line completed from the unfinished one is queued.
    void SplitInPlace(const char* pChunk, int nCount,
                      const std::function<void(std::string_view line)>& wholeLine);

    // Drops the unfinished line, for a new connection.
    void Reset();

    // TRUE while the bytes up to the next LF are being dropped.
    BOOL IsDroppingToLineEnd() const { return m_bDropToLineEnd; }

private:
    void AppendToPartial(const char* pText, int nLength);
    // The unfinished line, ended by its LF; the unfinished line is empty again.
    CString TakePartial();

    CStringList& m_listLines;
    CString& m_strPartialLine;
    BOOL m_bDropToLineEnd = FALSE;
};
