/*
 * Applies a text limit, counted in AfxEditUnits units, on top of a QPlainTextEdit whose own
 * positions count differently. Program edits go through ReplaceSelection, which may discard old
 * lines, while user edits end in InsertTyped, which takes less text instead. A character key
 * travels from keyPressEvent to the owning view as a message, and TypeChar carries out its effect
 * on the text. Deferred appends gather in m_strPending until the timer, a user event or the size
 * bound calls Flush, which moves the selection to the end and inserts them.
 */
#include "framework/ui/AfxEditWidget.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTimer>

#include "framework/ui/AfxEditUnits.h"
#include "framework/ui/CEditView.h"
#include "framework/ui/WndHandle.h"

namespace {

constexpr UINT kAltFlag = 0x2000;     // the context bit: Alt was held
constexpr UINT kRepeatFlag = 0x4000;  // the previous-state bit: the key was already down
constexpr uint kBackspace = 8;
constexpr uint kTab = 9;
constexpr uint kLineFeed = 10;
constexpr uint kReturn = 13;
constexpr uint kEscape = 27;
constexpr uint kDelete = 127;

// The character codes a key press stands for, empty when it is not a character key (those
// keep the edit control's own handling: arrows, Delete, shortcuts).
QList<uint> CharCodes(const QKeyEvent* event) {
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool ctrl = (mods & Qt::ControlModifier) != 0;
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Ctrl+Enter gives 10 and plain Enter 13; Ctrl+M below also gives 13. These are settled
        // before the general Ctrl test, which would turn them away.
        return {ctrl ? kLineFeed : kReturn};
    }
    if (ctrl && key == Qt::Key_M) {
        return {kReturn};
    }
    if (key == Qt::Key_Backspace && !ctrl) {
        return {kBackspace};
    }
    const QString text = event->text();
    if (ctrl || (mods & Qt::MetaModifier) != 0 || text.isEmpty()) {
        return {};
    }
    QList<uint> codes;
    for (const uint cp : text.toUcs4()) {
        // One control character makes the whole key a non-character key. Tab and Escape are let
        // through, and 127 is refused because the Delete key can carry it as its text.
        if ((cp < 32 && cp != kTab && cp != kEscape) || cp == kDelete) {
            return {};
        }
        codes.append(cp);
    }
    return codes;
}

LPARAM CharParam(const QKeyEvent* event) {
    // The repeat count fills the low 16 bits, the scan code the next 8, and the two flags land in
    // bits 29 and 30. An auto-repeated key with count 1 and scan code 0x1E gives 0x401E0001.
    const UINT repeat = static_cast<UINT>(event->count() > 0 ? event->count() : 1) & 0xFFFF;
    UINT flags = event->nativeScanCode() & 0xFF;
    flags |= (event->modifiers() & Qt::AltModifier) != 0 ? kAltFlag : 0;
    flags |= event->isAutoRepeat() ? kRepeatFlag : 0;
    return static_cast<LPARAM>(repeat | (flags << 16));
}

// Frees at least a sixty-fourth of the limit at a time, so that a full pane drops lines in
// batches and an append stays cheap.
int DropBatch(int nLimit) {
    return nLimit / 64;
}

// Waiting appends go in after about one frame of the screen, so that a flood is inserted in
// few large pieces while the pane still looks current.
constexpr int kFlushDelayMs = 16;

// Waiting appends go in at once beyond this share of the limit, which bounds their memory.
int PendingBound(int nLimit) {
    return nLimit / 4;
}

}  // namespace

AfxEditWidget::AfxEditWidget(QWidget* parent)
    : QPlainTextEdit(parent), m_nLimit(CEditView::kDefaultLimit) {}

CEditView* AfxEditWidget::Owner() const {
    // Looked up on each call and not cached, so callers can use it to notice that the view has
    // gone.
    CWnd* wnd = CWnd::FromHandle(AfxHandle(const_cast<AfxEditWidget*>(this)));
    return wnd != nullptr && wnd->IsKindOf(RUNTIME_CLASS(CEditView)) ? static_cast<CEditView*>(wnd)
                                                                     : nullptr;
}

int AfxEditWidget::TextLength() const {
    return AfxEditUnits::Length(document());
}

void AfxEditWidget::SelectUnits(int nStart, int nEnd, bool bScroll) {
    QTextCursor cursor = textCursor();
    // A negative start drops the selection and leaves the caret where it is. A negative end means
    // the end of the text, so (0, -1) selects everything, with the caret last.
    if (nStart < 0) {
        cursor.clearSelection();
    } else {
        const int end = nEnd < 0 ? TextLength() : nEnd;
        cursor.setPosition(AfxEditUnits::ToPosition(document(), nStart));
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

int AfxEditWidget::SelectedUnits(const QTextCursor& cursor) const {
    return AfxEditUnits::Span(document(), cursor.selectionStart(), cursor.selectionEnd());
}

void AfxEditWidget::ReplaceSelection(const QString& text, bool bCanUndo) {
    QString normalized = AfxEditUnits::NormalizeBreaks(text);
    QTextCursor cursor = textCursor();
    const int endPosition = document()->characterCount() - 1;
    const bool append = cursor.selectionStart() == endPosition;
    const int needed = AfxEditUnits::UnitsOf(normalized);
    // The selected units count as free, since the insertion replaces them.
    const int room = m_nLimit - (TextLength() - SelectedUnits(cursor));
    if (needed > room && append) {
        // With a limit of 100 and 95 units present, appending 10 leaves room for 5, so at least 5
        // units of old lines must go. Text longer than the limit is trimmed first, so the amount
        // to drop cannot exceed what the control holds.
        normalized = AfxEditUnits::FitEnd(normalized, m_nLimit);
        DropOldestLines(AfxEditUnits::UnitsOf(normalized) - room);
        // The removal shifted every position, so the cursor is put at the new end before
        // inserting.
        cursor.movePosition(QTextCursor::End);
    } else if (needed > room) {
        normalized = AfxEditUnits::FitStart(normalized, room);
    }
    InsertAt(cursor, normalized, bCanUndo);
    setTextCursor(cursor);
    ensureCursorVisible();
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

void AfxEditWidget::DropOldestLines(int nUnits) {
    if (nUnits <= 0) {
        return;
    }
    QTextDocument* doc = document();
    // Frees a batch even when less is needed: with a limit of 6400 and 5 units wanted, the target
    // is 100. The batch is capped at the text's length, so a nearly empty control is not asked for
    // more than it has.
    const int target = qMax(nUnits, qMin(DropBatch(m_nLimit), TextLength()));
    // Whole lines from the start; the last line goes too when nothing less is enough.
    QTextBlock block = doc->firstBlock();
    int freed = 0;
    while (block.isValid() && freed < target && block.next().isValid()) {
        // A block's length already counts its separator as one, so "abc" has length 4 and frees 5
        // units.
        freed += block.length() + 1;  // its characters and its CR LF
        block = block.next();
    }
    QTextCursor cut(doc);
    cut.setPosition(0);
    if (freed >= target) {
        cut.setPosition(block.position(), QTextCursor::KeepAnchor);
    } else {
        cut.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    }
    const bool undo = doc->isUndoRedoEnabled();
    // Switching undo off clears the history, whose steps would refer to text that is no longer
    // there. The former setting is put back afterwards.
    doc->setUndoRedoEnabled(false);
    cut.removeSelectedText();
    doc->setUndoRedoEnabled(undo);
}

void AfxEditWidget::SetAllText(const QString& text) {
    const QString normalized = AfxEditUnits::NormalizeBreaks(text);
    setPlainText(AfxEditUnits::FitStart(normalized, m_nLimit));
}

void AfxEditWidget::InsertTyped(const QString& text) {
    QTextCursor cursor = textCursor();
    // Same reckoning as in ReplaceSelection, but typing into a full control does not push out old
    // lines.
    const int room = m_nLimit - (TextLength() - SelectedUnits(cursor));
    const QString fitting = AfxEditUnits::FitStart(AfxEditUnits::NormalizeBreaks(text), room);
    if (fitting.isEmpty() && !text.isEmpty()) {
        return;  // a full control takes nothing and keeps its selection
    }
    // An empty text with a selection gets this far and deletes the selection.
    cursor.insertText(fitting);
    setTextCursor(cursor);
    ensureCursorVisible();
}

void AfxEditWidget::TypeChar(uint nChar) {
    if (isReadOnly()) {
        return;
    }
    if (nChar == kBackspace) {
        QTextCursor cursor = textCursor();
        // Without a selection, the character before the caret is selected and removed; at the
        // start of the text there is none, and nothing changes.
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
        InsertTyped(QString::fromUcs4(&cp, 1));
    }
}

void AfxEditWidget::keyPressEvent(QKeyEvent* event) {
    CEditView* owner = Owner();
    const QList<uint> codes = CharCodes(event);
    // Without an owner, or for keys that yield no character, the base class acts directly.
    if (owner == nullptr || codes.isEmpty()) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    const LPARAM param = CharParam(event);
    for (const uint code : codes) {
        // The handler may destroy the window; stop once it has gone.
        if (Owner() != owner) {
            break;
        }
        owner->SendMessage(WM_CHAR, code, param);
    }
    event->accept();
}

void AfxEditWidget::focusInEvent(QFocusEvent* event) {
    QPlainTextEdit::focusInEvent(event);
    if (CEditView* owner = Owner()) {
        owner->OnFocusGained();
    }
}

void AfxEditWidget::insertFromMimeData(const QMimeData* source) {
    if (source != nullptr && source->hasText() && !isReadOnly()) {
        InsertTyped(source->text());
    }
}

void AfxEditWidget::SelectEndDeferred() {
    m_bEndSelectionPending = true;
    ScheduleFlush();
}

void AfxEditWidget::AppendDeferred(const QString& text) {
    const QString normalized = AfxEditUnits::NormalizeBreaks(text);
    m_strPending += normalized;
    m_nPendingUnits += AfxEditUnits::UnitsOf(normalized);
    m_bEndSelectionPending = true;
    // Compared after the new text has joined the rest, so order is kept: with a limit of 30000,
    // the append that takes the total past 7500 brings everything in at once.
    if (m_nPendingUnits > PendingBound(m_nLimit)) {
        Flush();
    } else {
        ScheduleFlush();
    }
}

void AfxEditWidget::ScheduleFlush() {
    if (!m_bFlushScheduled) {
        m_bFlushScheduled = true;
        // One timer runs at a time, and a steady stream of appends does not push it back. Passing
        // this as the context cancels the callback if the widget is destroyed first.
        QTimer::singleShot(kFlushDelayMs, this, [this] {
            m_bFlushScheduled = false;
            Flush();
        });
    }
}

void AfxEditWidget::Flush() {
    if (!m_bEndSelectionPending) {
        return;
    }
    // The pending state is taken and reset before the document is touched, so a nested call
    // returns at once and no text goes in twice. A timer that fires after an earlier flush also
    // ends at the test above.
    m_bEndSelectionPending = false;
    QString text;
    text.swap(m_strPending);
    m_nPendingUnits = 0;
    const int end = TextLength();
    // Scrolls here just when there is no text, because ReplaceSelection scrolls by itself.
    SelectUnits(end, end, text.isEmpty());
    if (!text.isEmpty()) {
        ReplaceSelection(text, false);
    }
}

namespace {

// Events by which the user reads or acts on the control's text.
bool IsUserEvent(const QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::FocusIn:
        case QEvent::ContextMenu:
        case QEvent::InputMethod:
        case QEvent::DragEnter:
        case QEvent::Drop:
        case QEvent::Show:
            return true;
        default:
            return false;
    }
}

}  // namespace

bool AfxEditWidget::event(QEvent* event) {
    if (IsUserEvent(event)) {
        // Flushes before the base class sees the event, so that it acts on the full text. Mouse
        // and wheel events reach a scroll area through its viewport, which is why viewportEvent
        // does the same.
        Flush();
    }
    return QPlainTextEdit::event(event);
}

bool AfxEditWidget::viewportEvent(QEvent* event) {
    if (IsUserEvent(event)) {
        Flush();
    }
    return QPlainTextEdit::viewportEvent(event);
}
