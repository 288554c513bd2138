// Framework-internal text measures of the edit control. Positions and lengths count characters
// of the shown text, and a line break counts 2 (it reads back as CR LF); the document stores a
// line break as one block separator. Every measure here avoids a scan of the whole text.
#pragma once

#include <QString>
#include <QTextDocument>
#include <string_view>

namespace AfxEditUnits {

// Text length in edit-control units, in constant time.
int Length(const QTextDocument* doc);
// The document position of a unit position; past the end gives the end.
int ToPosition(const QTextDocument* doc, int units);
// The unit position of a document position.
int ToUnits(const QTextDocument* doc, int position);
// Units spanned between two document positions.
int Span(const QTextDocument* doc, int from, int to);
// The text with CR LF, lone CR and lone LF all turned into one line break.
QString NormalizeBreaks(const QString& text);
// The normalized text of bytes: each line up to CR LF read as UTF-8, or as Latin-1 when it is
// not UTF-8, as a read-only pane reads it.
QString FromBytes(std::string_view bytes);
// Units of a normalized text.
int UnitsOf(const QString& normalized);
// The longest start of a normalized text that fits in room units, never splitting a
// surrogate pair.
QString FitStart(const QString& normalized, int room);
// The longest end of a normalized text that fits in room units.
QString FitEnd(const QString& normalized, int room);

}  // namespace AfxEditUnits
