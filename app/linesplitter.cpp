#include "app/linesplitter.h"

#include <algorithm>
#include <string_view>

#include "framework/base/Utf8.h"

int CLineSplitter::MaxSentLine(const CString& strNickname) {
    // ':' nick '!' user '@' host ' '
    return kMaxLine - (strNickname.GetLength() + kUserRoom + kHostRoom + 4);
}

// The bytes of text that the next piece takes, at least one character.
int CLineSplitter::PieceLength(std::string_view text, int nRoom) {
    if (static_cast<int>(text.size()) <= nRoom) {
        return static_cast<int>(text.size());
    }
    const size_t blank = text.substr(0, static_cast<size_t>(nRoom)).find_last_of(' ');
    if (blank != std::string_view::npos && blank > 0) {
        // The blank starts the next piece: servers drop blanks at the end of a line.
        return static_cast<int>(blank);
    }
    const int nCut = AfxUtf8CutLength(text, nRoom);
    if (nCut > 0) {
        return nCut;
    }
    // Less room than one character: the character goes whole rather than cut.
    const int nLead = AfxUtf8LeadLength(static_cast<unsigned char>(text[0]));
    return std::min(nLead, static_cast<int>(text.size()));
}

void CLineSplitter::Split(const CString& strHead, const CString& strText, const CString& strTail,
                          int nMaxLine, CStringList& listLines) {
    const int nRoom = std::max(1, nMaxLine - strHead.GetLength() - strTail.GetLength());
    std::string_view text = strText.view();
    while (!text.empty()) {
        const int nPiece = PieceLength(text, nRoom);
        listLines.AddTail(strHead + CString(text.substr(0, static_cast<size_t>(nPiece))) + strTail);
        text.remove_prefix(static_cast<size_t>(nPiece));
    }
}
