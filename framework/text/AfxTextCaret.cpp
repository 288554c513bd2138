/*
 * Turns a key press into a caret move, and a move into a new position in an AfxTextModel.
 * MoveOfKey looks the key up in a table; Step then works out the line and column afresh from the
 * position and hands them to Left, Right or OnLine. Nothing is kept between calls, so a column
 * lost on a short line is not regained on the next longer one.
 */
#include "framework/text/AfxTextCaret.h"

#include <QKeyEvent>
#include <algorithm>

#include "framework/text/AfxTextModel.h"

namespace AfxTextCaret {

namespace {

struct KeyMove {
    QKeySequence::StandardKey key;
    Move move;
    bool select;
};

using K = QKeySequence;
// Searched from the top, so the first entry that matches the key wins.
const KeyMove kKeyMoves[] = {
    {K::MoveToPreviousChar, Move::Left, false},
    {K::MoveToNextChar, Move::Right, false},
    {K::MoveToPreviousLine, Move::Up, false},
    {K::MoveToNextLine, Move::Down, false},
    {K::MoveToPreviousPage, Move::PageUp, false},
    {K::MoveToNextPage, Move::PageDown, false},
    {K::MoveToStartOfLine, Move::LineStart, false},
    {K::MoveToEndOfLine, Move::LineEnd, false},
    {K::MoveToStartOfDocument, Move::TextStart, false},
    {K::MoveToEndOfDocument, Move::TextEnd, false},
    {K::SelectPreviousChar, Move::Left, true},
    {K::SelectNextChar, Move::Right, true},
    {K::SelectPreviousLine, Move::Up, true},
    {K::SelectNextLine, Move::Down, true},
    {K::SelectPreviousPage, Move::PageUp, true},
    {K::SelectNextPage, Move::PageDown, true},
    {K::SelectStartOfLine, Move::LineStart, true},
    {K::SelectEndOfLine, Move::LineEnd, true},
    {K::SelectStartOfDocument, Move::TextStart, true},
    {K::SelectEndOfDocument, Move::TextEnd, true},
};

int Left(const AfxTextModel& model, int nPosition, int nLine, int nColumn) {
    if (nColumn == 0) {
        return nLine > 0 ? nPosition - 2 : 0;  // back over the CR LF
    }
    // ClampPosition rounds up past a character of two units: with one at units 3 and 4 and the
    // caret at 5, position 4 comes back as 5, so the step goes to 3.
    return model.ClampPosition(nPosition - 1) == nPosition - 1 ? nPosition - 1 : nPosition - 2;
}

int Right(const AfxTextModel& model, int nPosition, int nLine, int nColumn) {
    if (nColumn < model.LineUnits(nLine)) {
        // Here the rounding up does the skipping: from 3, over a character at units 3 and 4,
        // position 4 becomes 5.
        return model.ClampPosition(nPosition + 1);
    }
    return nLine + 1 < model.LineCount() ? model.LineStart(nLine + 1) : nPosition;
}

// The same column on another line, or that line's end when it is shorter.
int OnLine(const AfxTextModel& model, int nLine, int nColumn) {
    // A page move past either end lands on the first or last line, in the same column where that
    // fits.
    const int line = std::clamp(nLine, 0, model.LineCount() - 1);
    return model.ClampPosition(model.LineStart(line) + std::min(nColumn, model.LineUnits(line)));
}

}  // namespace

// Both results are left untouched when no entry matches.
bool MoveOfKey(const QKeyEvent* event, Move& rMove, bool& rSelect) {
    for (const KeyMove& entry : kKeyMoves) {
        if (event->matches(entry.key)) {
            rMove = entry.move;
            rSelect = entry.select;
            return true;
        }
    }
    return false;
}

// nPosition must already be clamped, from 0 to Length(): Left and Right step from it without
// checking it.
int Step(const AfxTextModel& model, int nPosition, Move move, int nPageLines) {
    const int line = model.LineFromUnit(nPosition);
    const int column = nPosition - model.LineStart(line);
    switch (move) {
        case Move::Left:
            return Left(model, nPosition, line, column);
        case Move::Right:
            return Right(model, nPosition, line, column);
        case Move::Up:
            return OnLine(model, line - 1, column);
        case Move::Down:
            return OnLine(model, line + 1, column);
        case Move::PageUp:
            return OnLine(model, line - nPageLines, column);
        case Move::PageDown:
            return OnLine(model, line + nPageLines, column);
        case Move::LineStart:
            return model.LineStart(line);
        case Move::LineEnd:
            return model.LineStart(line) + model.LineUnits(line);
        case Move::TextStart:
            return 0;
        case Move::TextEnd:
            return model.Length();
    }
    return nPosition;
}

}  // namespace AfxTextCaret
