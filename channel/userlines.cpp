/*
 * Both functions build new text one character at a time and leave the input as it was.
 */
#include "channel/userlines.h"

CString StripLineBreaks(const CString& strText) {
    CString result;
    for (int i = 0; i < strText.GetLength(); ++i) {
        const char ch = strText[i];
        if (ch != '\r' && ch != '\n' && ch != '\0') {
            result += ch;
        }
    }
    return result;
}

std::vector<CString> SplitUserLines(const CString& strText) {
    std::vector<CString> lines;
    CString line;
    // Runs one step past the end, where a made-up '\n' closes the last line. In "a\r\nb" the '\n'
    // finds an empty line and adds nothing, giving "a" and "b".
    for (int i = 0; i <= strText.GetLength(); ++i) {
        const char ch = i < strText.GetLength() ? strText[i] : '\n';
        if (ch == '\r' || ch == '\n') {
            if (!line.IsEmpty()) {
                lines.push_back(line);
            }
            line.Empty();
        } else if (ch != '\0') {
            line += ch;
        }
    }
    if (lines.empty()) {
        lines.emplace_back();
    }
    return lines;
}
