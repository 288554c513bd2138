#include "app/usertext.h"

#include <string_view>

namespace {

constexpr std::string_view kLineBreaks("\r\n\0", 3);

}  // namespace

void CUserText::PrivmsgLines(const CString& strRecipient, const CString& strText,
                             CStringList& listCommandLines) {
    const CString strHead = "PRIVMSG " + FirstLine(strRecipient) + " :";
    const std::string_view text = strText.view();
    BOOL bAnyLine = FALSE;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find_first_of(kLineBreaks, pos);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        if (end > pos) {
            listCommandLines.AddTail(strHead + CString(text.substr(pos, end - pos)));
            bAnyLine = TRUE;
        }
        pos = end + 1;
    }
    if (!bAnyLine) {
        listCommandLines.AddTail(strHead);
    }
}

CString CUserText::FirstLine(const CString& strText) {
    const size_t end = strText.view().find_first_of(kLineBreaks);
    return end == std::string_view::npos ? strText : strText.Left(static_cast<int>(end));
}
