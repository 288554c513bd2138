/*
 * Implements the edit control's operations on a QPlainTextEdit, with positions in units and a text
 * limit. Program changes go through ReplaceSelection, which cuts the new text or drops old lines,
 * or through the whole-text setters; typing and pastes go through InsertTyped, which only cuts.
 * Each document change clears the cached length and the kept bytes, so TextLength and AllText fall
 * back to the document. Keys are offered to the host before Qt handles them.
 */
#include "framework/text/AfxEditWidget.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>

#include "framework/text/AfxEditHost.h"
#include "framework/text/AfxEditUnits.h"
#include "framework/text/AfxTextModel.h"
#include "framework/toolkit/QtText.h"

namespace {

constexpr uint kBackspace = 8;
constexpr uint kTab = 9;
constexpr uint kLineFeed = 10;
constexpr uint kReturn = 13;

}  // namespace

AfxEditWidget::AfxEditWidget(QWidget* parent, int nLimit, AfxEditHost* pHost)
    : QPlainTextEdit(parent), m_pHost(pHost), m_nLimit(nLimit) {
    // The document's length takes a walk of its fragment tree; it is kept until it changes.
    const auto forget = [this] {
        // Both caches must go on every change, or room would be computed from an old length and
        // AllText would return old bytes.
        m_nTextLength = -1;
        m_bGivenBytes = false;
        m_givenBytes = std::string();
    };
    connect(document(), &QTextDocument::contentsChange, this, forget);
    connect(document(), &QTextDocument::contentsChanged, this, forget);
}

int AfxEditWidget::TextLength() const {
    if (m_nTextLength < 0) {
        m_nTextLength = AfxEditUnits::Length(document());
    }
    return m_nTextLength;
}

void AfxEditWidget::SelectUnits(int nStart, int nEnd, bool bScroll) {
    QTextCursor cursor = textCursor();
    // A negative start only clears the selection, while a negative end stands for the end of the
    // text, so 0 and -1 select everything.
    if (nStart < 0) {
        cursor.clearSelection();
    } else {
        const int end = nEnd < 0 ? TextLength() : nEnd;
        cursor.setPosition(AfxEditUnits::ToPosition(document(), nStart));
        // The anchor stays at nStart and the caret ends up at nEnd.
        cursor.setPosition(AfxEditUnits::ToPosition(document(), end), QTextCursor::KeepAnchor);
    }
    setTextCursor(cursor);
    if (bScroll) {
        ensureCursorVisible();
    }
}

void AfxEditWidget::SelectionUnits(int& rStart, int& rEnd) const {
    const QTextCursor cursor = textCursor();
    rStart = AfxEditUnits::ToUnits(document(), cursor.selectionStart());
    rEnd = AfxEditUnits::ToUnits(document(), cursor.selectionEnd());
}

// An editable pane takes arriving text as an append at its end, then puts the selection and
// the scroll position back, moved by what a full pane dropped.
void AfxEditWidget::Append(std::string_view bytes, bool) {
    int start = 0;
    int end = 0;
    SelectionUnits(start, end);
    const int before = TextLength();
    const int vertical = verticalScrollBar()->value();
    const int added = AfxEditUnits::UnitsOf(AfxEditUnits::NormalizeBreaks(AfxToQString(bytes)));
    // Putting the caret at the end is what makes ReplaceSelection see an append and not a
    // replacement of the user's selection.
    SelectUnits(before, before, false);
    ReplaceSelection(bytes, false);
    // What is missing from the expected length was dropped at the start. With 100 units before, 10
    // added and 90 left, 20 were dropped, and a selection of 30 to 40 moves to 10 to 20; ends that
    // would fall below 0 stop there.
    const int dropped = std::max(before + added - TextLength(), 0);
    SelectUnits(std::max(start - dropped, 0), std::max(end - dropped, 0), false);
    // Comes last, because the insertion and the selection changes above can scroll the view.
    verticalScrollBar()->setValue(vertical);
}

int AfxEditWidget::SelectedUnits(const QTextCursor& cursor) const {
    return AfxEditUnits::Span(document(), cursor.selectionStart(), cursor.selectionEnd());
}

bool AfxEditWidget::ReplaceSelection(std::string_view bytes, bool bCanUndo) {
    QString normalized = AfxEditUnits::FromBytes(bytes);
    QTextCursor cursor = textCursor();
    const int endPosition = document()->characterCount() - 1;
    // A selection that starts at the end of the document is empty, so this holds only for a bare
    // caret there.
    const bool append = cursor.selectionStart() == endPosition;
    const int needed = AfxEditUnits::UnitsOf(normalized);
    // The selected text is about to go, so its units count as free: limit 100, length 98 and 5
    // selected leave room for 7.
    const int room = m_nLimit - (TextLength() - SelectedUnits(cursor));
    const bool dropOldest =
        needed > room && AfxTextModel::OverflowOf(append) == AfxTextModel::Overflow::DropOldest;
    // When old lines will be dropped the text goes in whole, and the limit is restored after the
    // insertion.
    if (needed > room && !dropOldest) {
        normalized = AfxEditUnits::FitStart(normalized, room);
    }
    // Must be read before InsertAt, which uses up the selection.
    const bool changed = !normalized.isEmpty() || cursor.hasSelection();
    InsertAt(cursor, normalized, bCanUndo);
    if (dropOldest) {
        DropOldestLines();
        // DropOldestLines edits through a cursor of its own; this one is sent to the end so that
        // the view follows the newest text.
        cursor.movePosition(QTextCursor::End);
    }
    setTextCursor(cursor);
    ensureCursorVisible();
    return changed;
}

void AfxEditWidget::InsertAt(QTextCursor& cursor, const QString& text, bool bCanUndo) {
    QTextDocument* doc = document();
    const bool undo = doc->isUndoRedoEnabled();
    if (!bCanUndo && undo) {
        doc->setUndoRedoEnabled(false);  // also forgets the earlier steps, as the control does
    }
    if (text.isEmpty()) {
        cursor.removeSelectedText();
    } else {
        cursor.insertText(text);
    }
    if (!bCanUndo && undo) {
        doc->setUndoRedoEnabled(true);
    }
}

// As the read-only model drops: whole lines from the start, at least UnitsToFree; a line too
// long alone loses its start, never half of a character that takes two units.
void AfxEditWidget::DropOldestLines() {
    const int over = TextLength() - m_nLimit;
    if (over <= 0) {
        return;
    }
    QTextDocument* doc = document();
    const int target = AfxTextModel::UnitsToFree(over, m_nLimit, TextLength());
    QTextBlock block = doc->firstBlock();
    int freed = 0;
    // The last block is never counted, so at least one line remains whatever the target is.
    while (freed < target && block.next().isValid()) {
        // The block length already includes one unit for its separator: "abc" has length 4 and
        // frees 5.
        freed += block.length() + 1;  // its characters and its CR LF
        block = block.next();
    }
    const bool undo = doc->isUndoRedoEnabled();
    // Keeps the removal out of the undo history; switching undo off also clears the steps recorded
    // so far.
    doc->setUndoRedoEnabled(false);
    QTextCursor cut(doc);
    cut.setPosition(block.position(), QTextCursor::KeepAnchor);
    cut.removeSelectedText();
    // The removal above reset the cached length, so this measures the shortened text. A single
    // line holds no breaks, so here a count of units is also a document position.
    const int rest = TextLength() - m_nLimit;  // over with one line left
    if (rest > 0) {
        // If the first character kept would be the second half of a pair, one more is removed:
        // rest 4 becomes a cut of 5.
        const bool pair = doc->characterAt(rest).isLowSurrogate();
        cut.setPosition(0);
        cut.setPosition(pair ? rest + 1 : rest, QTextCursor::KeepAnchor);
        cut.removeSelectedText();
    }
    doc->setUndoRedoEnabled(undo);
}

void AfxEditWidget::SetAllText(std::string_view bytes) {
    setPlainText(AfxEditUnits::FitStart(AfxEditUnits::FromBytes(bytes), m_nLimit));
}

void AfxEditWidget::TakeAllText(std::string_view bytes) {
    const QString normalized = AfxEditUnits::FromBytes(bytes);
    const QString fitting = AfxEditUnits::FitStart(normalized, m_nLimit);
    setPlainText(fitting);
    // Set after setPlainText, whose change would forget them.
    m_givenBytes.assign(bytes);
    // FitStart returns a prefix, so equal sizes mean that nothing was cut and the bytes still
    // describe the whole text.
    m_bGivenBytes = fitting.size() == normalized.size();
}

std::string AfxEditWidget::AllText() const {
    // Returning the bytes as given keeps what a rebuild would change, such as a lone LF or a line
    // that was not UTF-8.
    if (m_bGivenBytes) {
        return m_givenBytes;
    }
    QString text = toPlainText();
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    const QByteArray utf8 = text.toUtf8();
    return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

int AfxEditWidget::LineCount() const {
    return document()->blockCount();
}

int AfxEditWidget::LineFromUnit(int nUnit) const {
    // ToPosition clamps, so a unit past the end gives the last line and a negative one the first.
    return document()->findBlock(AfxEditUnits::ToPosition(document(), nUnit)).blockNumber();
}

int AfxEditWidget::LineStartUnits(int nLine) const {
    const QTextBlock block = document()->findBlockByNumber(nLine);
    return block.isValid() ? AfxEditUnits::ToUnits(document(), block.position()) : -1;
}

void AfxEditWidget::InsertTyped(const QString& text) {
    QTextCursor cursor = textCursor();
    const int room = m_nLimit - (TextLength() - SelectedUnits(cursor));
    const QString fitting = AfxEditUnits::FitStart(AfxEditUnits::NormalizeBreaks(text), room);
    // Empty input passes this test and deletes the selection; input of which nothing fits stops
    // here.
    if (fitting.isEmpty() && !text.isEmpty()) {
        return;  // a full control takes nothing and keeps its selection
    }
    cursor.insertText(fitting);
    setTextCursor(cursor);
    ensureCursorVisible();
}

void AfxEditWidget::TypeChar(unsigned int nChar) {
    if (isReadOnly()) {
        return;
    }
    // Removing needs no room, so Backspace bypasses InsertTyped. Without a selection it first
    // selects the character before the caret, which is nothing at the start of the text.
    if (nChar == kBackspace) {
        QTextCursor cursor = textCursor();
        if (!cursor.hasSelection()) {
            cursor.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
        }
        cursor.removeSelectedText();
        setTextCursor(cursor);
        ensureCursorVisible();
    } else if (nChar == kReturn || nChar == kLineFeed) {
        InsertTyped(QStringLiteral("\n"));
    } else if (nChar >= 32 || nChar == kTab) {
        const char32_t cp = static_cast<char32_t>(nChar);
        // A code above 0xFFFF becomes a surrogate pair of two units; with room for one, FitStart
        // drops it whole.
        InsertTyped(QString::fromUcs4(&cp, 1));
    }
}

void AfxEditWidget::keyPressEvent(QKeyEvent* event) {
    // A key the host took must not reach the base class, which could insert its character a second
    // time.
    if (m_pHost->SendCharKeys(this, event)) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void AfxEditWidget::focusInEvent(QFocusEvent* event) {
    QPlainTextEdit::focusInEvent(event);
    m_pHost->FocusGained(this);
}

void AfxEditWidget::insertFromMimeData(const QMimeData* source) {
    if (source != nullptr && source->hasText() && !isReadOnly()) {
        // Takes the place of the base class insertion, which knows nothing of the limit, and uses
        // the plain text alone.
        InsertTyped(source->text());
    }
}
