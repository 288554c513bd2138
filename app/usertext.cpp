/*
 * Cuts user text at CR, LF and NUL and passes each non-empty line to CLineSplitter between the
 * head and tail of its command. Messages and actions differ only in that head and tail, so both
 * take the same path.
 */
#include "app/usertext.h"

#include <string_view>

#include "app/linesplitter.h"
#include "app/sendpath.h"

namespace {

// The explicit length keeps the NUL in the set; without it the view would stop before the NUL.
constexpr std::string_view kLineBreaks("\r\n\0", 3);

void SplitLines(const CString& strHead, const CString& strText, const CString& strTail,
                const CString& strNickname, CStringList& listCommandLines) {
    CStringList lines(10);
    CUserText::Lines(strText, lines);
    const int nMaxLine = CLineSplitter::MaxSentLine(strNickname);
    while (!lines.IsEmpty()) {
        CLineSplitter::Split(strHead, lines.RemoveHead(), strTail, nMaxLine, listCommandLines);
    }
}

}  // namespace

void CUserText::Lines(const CString& strText, CStringList& listLines) {
    const std::string_view text = strText.view();
    size_t pos = 0;
    // When the last stretch ends at text.size(), pos becomes size + 1 and the loop stops. "a\r\nb"
    // gives "a" and "b": the empty stretch between CR and LF is skipped.
    while (pos <= text.size()) {
        size_t end = text.find_first_of(kLineBreaks, pos);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        if (end > pos) {
            listLines.AddTail(CString(text.substr(pos, end - pos)));
        }
        pos = end + 1;
    }
}

int CUserText::CountLines(const CString& strText) {
    CStringList lines(10);
    Lines(strText, lines);
    return lines.GetCount();
}

void CUserText::PrivmsgLines(const CString& strRecipient, const CString& strText,
                             const CString& strNickname, CStringList& listCommandLines) {
    SplitLines("PRIVMSG " + FirstLine(strRecipient) + " :", strText, CString(), strNickname,
               listCommandLines);
}

void CUserText::ActionLines(const CString& strRecipient, const CString& strText,
                            const CString& strNickname, CStringList& listCommandLines) {
    // The octal escape stops after three digits, whereas "\x01ACTION" would take the A and C as
    // hex digits too.
    SplitLines("PRIVMSG " + FirstLine(strRecipient) + " :\001ACTION ", strText, "\001", strNickname,
               listCommandLines);
}

CString CUserText::FirstLine(const CString& strText) {
    return CSendPath::OneLine(strText);
}
