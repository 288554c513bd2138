/*
 * Paints the lines of m_model itself and lays out those in view, so the cost of a repaint follows
 * the window's height and not the length of the text. The selection is a pair of model positions,
 * m_nAnchor and m_nCaret, which may lie in either order. Changes to the text or selection set this
 * state first and then ask for a refresh, which fits the scroll bars and the top line to the model
 * and repaints. Layouts and the top line are keyed by a line number that includes the lines
 * already dropped, so they stay with their line when older ones go.
 */
#include "framework/ui/AfxTextView.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>
#include <algorithm>

#include "framework/ui/AfxEditKeys.h"
#include "framework/ui/AfxShownText.h"
#include "framework/ui/AfxTextCaret.h"
#include "framework/ui/AfxTextViewAccessible.h"
#include "framework/ui/CEditView.h"

namespace {

constexpr int kMargin = 4;           // around the text, as the text edit's document margin
constexpr qreal kTabStop = 80;       // the text edit's default tab stop distance
constexpr int kRefreshDelayMs = 16;  // about one frame of the screen

}  // namespace

AfxTextView::AfxTextView(QWidget* parent)
    : QAbstractScrollArea(parent), m_model(CEditView::kDefaultLimit) {
    AfxTextViewAccessible::Install();
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    // The vertical bar counts lines, the horizontal one pixels.
    verticalScrollBar()->setSingleStep(1);
    horizontalScrollBar()->setSingleStep(fontMetrics().averageCharWidth());
    m_refresh.setSingleShot(true);
    m_refresh.setInterval(kRefreshDelayMs);
    QObject::connect(&m_refresh, &QTimer::timeout, this, [this] { Refresh(); });
}

AfxTextView::~AfxTextView() = default;

void AfxTextView::SelectUnits(int nStart, int nEnd, bool bScroll) {
    if (nStart < 0) {
        // A negative start collapses the selection at the caret; a negative end stands for the end
        // of the text.
        m_nAnchor = m_nCaret;
    } else {
        m_nAnchor = m_model.ClampPosition(nStart);
        m_nCaret = nEnd < 0 ? m_model.Length() : m_model.ClampPosition(nEnd);
    }
    // Combined with the earlier value, so a scroll asked for since the last refresh is not lost to
    // a later call without one.
    m_bScrollToCaret = m_bScrollToCaret || bScroll;
    ScheduleRefresh();
}

void AfxTextView::SelectionUnits(int& rStart, int& rEnd) const {
    rStart = std::min(m_nAnchor, m_nCaret);
    rEnd = std::max(m_nAnchor, m_nCaret);
}

bool AfxTextView::ReplaceSelection(std::string_view bytes, bool) {
    int start = 0;
    int end = 0;
    SelectionUnits(start, end);
    // Nothing to insert and nothing to remove: false tells the caller that the text is unchanged.
    if (bytes.empty() && start == end) {
        return false;
    }
    const int length = m_model.Length();
    if (start == end && end == length) {
        // Only the open line changes; the lines before it keep their layouts.
        m_layouts.erase(m_model.DroppedLines() + static_cast<std::uint64_t>(LineCount() - 1));
        m_model.Append(bytes);
        m_nAnchor = m_nCaret = m_model.Length();
    } else {
        m_layouts.clear();
        m_model.Replace(start, end, bytes);
        // Derived from the lengths, so it gives what really went in. If 100 units with 10 to 20
        // selected become 95, then 95 - (100 - 10) = 5 were inserted and the caret goes to 15.
        const int inserted = m_model.Length() - (length - (end - start));
        m_nAnchor = m_nCaret = m_model.ClampPosition(start + inserted);
    }
    m_bScrollToCaret = true;
    ScheduleRefresh();
    return true;
}

void AfxTextView::SetAllText(std::string_view bytes) {
    m_layouts.clear();
    m_model.SetText(bytes);
    m_nAnchor = m_nCaret = 0;
    // Read after SetText, so that the number stands for the first line of the new text.
    m_nTopLine = m_model.DroppedLines();
    m_nWidestPx = 0;
    ScheduleRefresh();
}

int AfxTextView::LineStartUnits(int nLine) const {
    return nLine >= 0 && nLine < m_model.LineCount() ? m_model.LineStart(nLine) : -1;
}

QString AfxTextView::ShownLine(int nLine) const {
    return AfxShownLine(m_model.LineBytes(nLine));
}

int AfxTextView::TopLine() const {
    const std::uint64_t first = m_model.DroppedLines();
    const auto top = static_cast<int>(m_nTopLine > first ? m_nTopLine - first : 0);
    return std::min(top, m_model.LineCount() - 1);
}

QString AfxTextView::ShownText(int nStart, int nEnd, QStringView lineBreak) const {
    QStringList lines;
    // The first and last lines are cut to the range, and line breaks are replaced by lineBreak. A
    // range that ends at the start of a line adds an empty last piece, so "ab" selected together
    // with its break gives "ab" and one break.
    const int last = m_model.LineFromUnit(nEnd);
    for (int line = m_model.LineFromUnit(nStart); line <= last && nStart < nEnd; ++line) {
        const int lineStart = m_model.LineStart(line);
        const int from = std::max(nStart - lineStart, 0);
        const int to = std::min(nEnd - lineStart, m_model.LineUnits(line));
        // A start inside a line's break lies past its shown characters, so the count is held at
        // zero.
        lines.append(ShownLine(line).mid(from, std::max(to - from, 0)));
    }
    return lines.join(lineBreak);
}

QString AfxTextView::SelectedText() const {
    int start = 0;
    int end = 0;
    SelectionUnits(start, end);
    return ShownText(start, end, u"\n");
}

void AfxTextView::Copy() {
    // An empty selection leaves the clipboard as it was.
    if (m_nAnchor != m_nCaret) {
        QApplication::clipboard()->setText(SelectedText());
    }
}

void AfxTextView::SelectAll() {
    m_nAnchor = 0;
    m_nCaret = m_model.Length();
    // Repaints without scrolling, so the reader's place is kept although the caret moves to the
    // end.
    viewport()->update();
}

// Layout ----------------------------------------------------------------------------------

std::unique_ptr<QTextLayout> AfxTextView::NewLayout(int nLine) const {
    QTextOption option;
    // Without wrapping, each layout has a single line, which is why the callers read lineAt(0).
    option.setWrapMode(QTextOption::NoWrap);
    option.setTabStopDistance(kTabStop);
    auto layout = std::make_unique<QTextLayout>(ShownLine(nLine), font());
    layout->setTextOption(option);
    layout->beginLayout();
    layout->createLine();
    layout->endLayout();
    return layout;
}

const QTextLayout& AfxTextView::LaidOut(int nLine) const {
    std::unique_ptr<QTextLayout>& layout =
        m_layouts[m_model.DroppedLines() + static_cast<std::uint64_t>(nLine)];
    // A missing key has just been added with a null pointer, and the layout is made on this first
    // use. The reference returned lasts until the entry is erased.
    if (layout == nullptr) {
        layout = NewLayout(nLine);
    }
    return *layout;
}

// Forgets the layouts of the lines outside [nFirst, nEnd).
void AfxTextView::KeepLayoutsOf(int nFirst, int nEnd) {
    const std::uint64_t dropped = m_model.DroppedLines();
    m_layouts.erase(m_layouts.begin(),
                    m_layouts.lower_bound(dropped + static_cast<std::uint64_t>(nFirst)));
    m_layouts.erase(m_layouts.lower_bound(dropped + static_cast<std::uint64_t>(nEnd)),
                    m_layouts.end());
}

int AfxTextView::LineHeight() const {
    return std::max(fontMetrics().lineSpacing(), 1);
}

int AfxTextView::FullRows() const {
    // Counts whole rows: a height of 100 with 16-pixel lines gives 96 / 16 = 6. The minimum of one
    // keeps paging and caret scrolling working in a tiny window.
    return std::max((viewport()->height() - kMargin) / LineHeight(), 1);
}

int AfxTextView::PositionAt(QPoint point) const {
    // Division rounds towards zero, so a point above the margin needs one more row taken off: with
    // 16-pixel lines, y = 2 gives row -1 and not 0. Dragging above the text therefore reaches the
    // line before the top one.
    const int row = (point.y() - kMargin) / LineHeight() - (point.y() < kMargin ? 1 : 0);
    const int line = std::clamp(TopLine() + row, 0, m_model.LineCount() - 1);
    const double x = point.x() - kMargin + horizontalScrollBar()->value();
    const int column = LaidOut(line).lineAt(0).xToCursor(std::max(x, 0.0));
    return m_model.ClampPosition(m_model.LineStart(line) + column);
}

double AfxTextView::CaretX(int nPosition) const {
    const int line = m_model.LineFromUnit(nPosition);
    // Not kept: the caret's line need not be in sight.
    return NewLayout(line)->lineAt(0).cursorToX(nPosition - m_model.LineStart(line));
}

// Refresh ---------------------------------------------------------------------------------

void AfxTextView::ScheduleRefresh() {
    // A hidden view needs no timer, since showEvent refreshes. A running timer is not restarted,
    // so constant changes cannot put the refresh off.
    if (isVisible() && !m_refresh.isActive()) {
        m_refresh.start();
    }
}

void AfxTextView::Refresh() {
    // A direct call also does the work of a waiting timer.
    m_refresh.stop();
    const int rows = FullRows();
    const int maxTop = std::max(m_model.LineCount() - rows, 0);
    int top = std::min(TopLine(), maxTop);
    // Takes the larger of the widths measured while painting and an estimate from the longest
    // line. With 200 units of 7 pixels and a viewport of 800, maxLeft is 1400 + 8 - 800 = 608.
    const int widest =
        std::max(m_nWidestPx, m_model.WidestLineUnits() * fontMetrics().averageCharWidth());
    const int maxLeft = std::max(widest + 2 * kMargin - viewport()->width(), 0);
    int left = std::min(horizontalScrollBar()->value(), maxLeft);
    // Done after the limits are known, so that the caret's scroll position can be held within
    // them.
    if (m_bScrollToCaret) {
        top = std::min(TopForCaret(top), maxTop);
        left = std::min(LeftForCaret(left), maxLeft);
        m_bScrollToCaret = false;
    }
    // Changing the bars calls scrollContentsBy, which would take m_nTopLine from a bar that is
    // only partly set up. The flag prevents that, and the final value is stored once below.
    m_bSettingBars = true;
    verticalScrollBar()->setRange(0, maxTop);
    verticalScrollBar()->setPageStep(rows);
    verticalScrollBar()->setValue(top);
    horizontalScrollBar()->setRange(0, maxLeft);
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setValue(left);
    m_bSettingBars = false;
    m_nTopLine = m_model.DroppedLines() + static_cast<std::uint64_t>(top);
    viewport()->update();
}

int AfxTextView::TopForCaret(int nTop) const {
    const int line = m_model.LineFromUnit(m_nCaret);
    if (line < nTop) {
        return line;
    }
    return line >= nTop + FullRows() ? line - FullRows() + 1 : nTop;
}

int AfxTextView::LeftForCaret(int nLeft) const {
    const int x = static_cast<int>(CaretX(m_nCaret));
    const int width = viewport()->width() - 2 * kMargin;
    // The same rule sideways, in pixels: a caret in sight leaves the offset alone, and otherwise
    // it comes to the nearer edge.
    if (x < nLeft) {
        return x;
    }
    return x > nLeft + width ? x - width : nLeft;
}

void AfxTextView::scrollContentsBy(int, int) {
    // Reached with the flag clear when a bar is moved from outside Refresh, so its value, an index
    // into the held lines, becomes the new top.
    if (!m_bSettingBars) {
        m_nTopLine =
            m_model.DroppedLines() + static_cast<std::uint64_t>(verticalScrollBar()->value());
    }
    viewport()->update();
}

void AfxTextView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    Refresh();
}

void AfxTextView::showEvent(QShowEvent* event) {
    QAbstractScrollArea::showEvent(event);
    // Catches up with changes made while the view was hidden, for which ScheduleRefresh did
    // nothing.
    Refresh();
}

// Painting --------------------------------------------------------------------------------

void AfxTextView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    const int height = LineHeight();
    const int top = TopLine();
    // One row more than fits, to cover the partly visible line at the bottom.
    const int rows = viewport()->height() / height + 1;
    const double left = kMargin - horizontalScrollBar()->value();
    int start = 0;
    int end = 0;
    SelectionUnits(start, end);
    const QPalette& pal = palette();
    QTextCharFormat selected;
    // The active colours are used whether or not the view has the focus, so the selection looks
    // the same in both cases.
    selected.setBackground(pal.brush(QPalette::Active, QPalette::Highlight));
    selected.setForeground(pal.brush(QPalette::Active, QPalette::HighlightedText));
    painter.setPen(pal.color(QPalette::Text));
    const int last = std::min(top + rows, m_model.LineCount());
    // Discards what has scrolled out of sight, which bounds the cache by the rows on the screen.
    KeepLayoutsOf(top, last);
    for (int line = top; line < last; ++line) {
        const QTextLayout& layout = LaidOut(line);
        const int y = kMargin + (line - top) * height;
        const int lineStart = m_model.LineStart(line);
        const int units = m_model.LineUnits(line);
        QList<QTextLayout::FormatRange> ranges;
        // The selection in this line's columns: for 12 to 30 in a line that starts at 10 with 8
        // units, columns 2 to 8 are highlighted. As 30 lies beyond 18, the mark after the line is
        // painted too.
        const int from = std::max(start - lineStart, 0);
        const int to = std::min(end - lineStart, units);
        if (to > from) {
            ranges.append({from, to - from, selected});
        }
        layout.draw(&painter, QPointF(left, y), ranges);
        const QTextLine text = layout.lineAt(0);
        if (end > lineStart + units && start <= lineStart + units) {
            PaintSelectionEnd(painter, line, left + text.naturalTextWidth(), y);
        }
        // The LineFromUnit test settles which line owns the position, so the caret is drawn once.
        if (hasFocus() && m_nCaret >= lineStart && m_nCaret <= lineStart + units &&
            m_model.LineFromUnit(m_nCaret) == line) {
            const double x = left + text.cursorToX(m_nCaret - lineStart);
            painter.fillRect(QRectF(x, y, 1, height), pal.color(QPalette::Text));
        }
        // Grows as wider lines come into view and is used at the next Refresh, so the whole text
        // need not be measured. A new text or font starts it again from 0.
        m_nWidestPx = std::max(m_nWidestPx, static_cast<int>(text.naturalTextWidth()));
    }
}

// A selection that goes on past the line's end shows as a space-wide mark after the line.
void AfxTextView::PaintSelectionEnd(QPainter& painter, int, double x, int y) const {
    const QRectF mark(x, y, fontMetrics().horizontalAdvance(QLatin1Char(' ')), LineHeight());
    painter.fillRect(mark, palette().color(QPalette::Active, QPalette::Highlight));
}

// Keyboard --------------------------------------------------------------------------------

void AfxTextView::SetCaret(int nPosition, bool bSelect) {
    m_nCaret = nPosition;
    // Without bSelect the anchor follows and the selection collapses; with it, the anchor stays
    // and the selection stretches to the caret.
    if (!bSelect) {
        m_nAnchor = nPosition;
    }
    m_bScrollToCaret = true;
    Refresh();
}

void AfxTextView::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        Copy();
    } else if (event->matches(QKeySequence::SelectAll)) {
        SelectAll();
    } else if (!MoveByKey(event) && !AfxSendCharKeys(this, event)) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

bool AfxTextView::MoveByKey(const QKeyEvent* event) {
    AfxTextCaret::Move move = AfxTextCaret::Move::Left;
    bool select = false;
    if (!AfxTextCaret::MoveOfKey(event, move, select)) {
        return false;
    }
    SetCaret(AfxTextCaret::Step(m_model, m_nCaret, move, FullRows()), select);
    return true;
}

// Mouse -----------------------------------------------------------------------------------

void AfxTextView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    m_bSelecting = true;
    // A press with Shift extends the selection from the existing anchor.
    SetCaret(PositionAt(event->position().toPoint()),
             (event->modifiers() & Qt::ShiftModifier) != 0);
}

void AfxTextView::mouseMoveEvent(QMouseEvent* event) {
    if (m_bSelecting && (event->buttons() & Qt::LeftButton) != 0) {
        // SetCaret scrolls to the caret, so dragging past an edge moves the text along.
        SetCaret(PositionAt(event->position().toPoint()), true);
    }
}

void AfxTextView::mouseReleaseEvent(QMouseEvent* event) {
    m_bSelecting = false;
    QClipboard* clipboard = QApplication::clipboard();
    if (event->button() == Qt::LeftButton && m_nAnchor != m_nCaret &&
        clipboard->supportsSelection()) {
        clipboard->setText(SelectedText(), QClipboard::Selection);
    }
}

void AfxTextView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        SelectWordAt(PositionAt(event->position().toPoint()));
    }
}

void AfxTextView::SelectWordAt(int nPosition) {
    const int line = m_model.LineFromUnit(nPosition);
    const QString text = ShownLine(line);
    const auto inWord = [&](int i) {
        // The bounds test also ends both loops below at the ends of the line.
        return i >= 0 && i < text.size() && (text[i].isLetterOrNumber() || text[i] == u'_');
    };
    const int column = nPosition - m_model.LineStart(line);
    int from = column;
    int to = column;
    // Widens both ways from the position: in "foo bar_1", column 5 gives 4 to 9. With no word
    // character on either side, the selection is empty.
    while (inWord(from - 1)) {
        --from;
    }
    while (inWord(to)) {
        ++to;
    }
    m_nAnchor = m_model.LineStart(line) + from;
    m_nCaret = m_model.LineStart(line) + to;
    viewport()->update();
}

void AfxTextView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    QAction* copy = menu.addAction(QObject::tr("&Copy"), [this] { Copy(); });
    copy->setEnabled(m_nAnchor != m_nCaret);
    menu.addAction(QObject::tr("Select All"), [this] { SelectAll(); });
    menu.exec(event->globalPos());
}

void AfxTextView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        // The cached layouts and the widest width were measured in the old font.
        m_layouts.clear();
        m_nWidestPx = 0;
        ScheduleRefresh();
    }
    QAbstractScrollArea::changeEvent(event);
}

// Focus -----------------------------------------------------------------------------------

void AfxTextView::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    // Repaints because the caret is drawn while the view has the focus; focusOutEvent repaints to
    // remove it.
    viewport()->update();
    if (CEditView* owner = AfxEditOwner(this)) {
        owner->OnFocusGained();
    }
}

void AfxTextView::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}
