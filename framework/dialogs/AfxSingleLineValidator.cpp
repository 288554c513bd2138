#include "framework/dialogs/AfxSingleLineValidator.h"

#include <algorithm>

namespace {

bool IsLineBreak(QChar c) {
    return c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar(0);
}

}  // namespace

// The field held no break before the change, so a break comes from the text just inserted,
// which ends at the caret: the inserted text is cut at its first break.
QValidator::State AfxSingleLineValidator::validate(QString& input, int& pos) const {
    const auto first = std::find_if(input.cbegin(), input.cend(), IsLineBreak);
    if (first == input.cend()) {
        return Acceptable;
    }
    const int start = static_cast<int>(first - input.cbegin());
    const int end = std::max(start, std::min(pos, static_cast<int>(input.size())));
    input.remove(start, end - start);
    pos = start;
    // Breaks after the caret (a preset or a set text) go with the rest of their line.
    const auto later = std::find_if(input.cbegin() + start, input.cend(), IsLineBreak);
    if (later != input.cend()) {
        input.truncate(static_cast<int>(later - input.cbegin()));
    }
    return Acceptable;
}
