// Framework-internal caret moves of the read-only text view over its AfxTextModel: by
// character (a character of two units is stepped over whole, a CR LF too), by line keeping
// the column where the line is long enough, by page, and to the ends of the line or the text.
#pragma once

class AfxTextModel;
class QKeyEvent;

namespace AfxTextCaret {

enum class Move { Left, Right, Up, Down, PageUp, PageDown, LineStart, LineEnd, TextStart, TextEnd };

// The move that a key stands for, and whether it extends the selection; false for other keys.
bool MoveOfKey(const QKeyEvent* event, Move& rMove, bool& rSelect);
// Where a move takes the caret from a position; a page is nPageLines lines.
int Step(const AfxTextModel& model, int nPosition, Move move, int nPageLines);

}  // namespace AfxTextCaret
