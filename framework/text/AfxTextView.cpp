/*
 * Shows the text of m_model in a scrolling viewport with a selection, a caret and messages to
 * screen readers. A change of text updates m_model, m_marks and m_layouts together and then calls
 * ScheduleRefresh; Refresh sets the scroll bars, and paintEvent lays out the lines in sight.
 * Marks, layouts and m_nTopLine go by line numbers that survive the dropping of older lines, and
 * Number gives them. m_nAnchor and m_nCaret are unit positions instead, so Append has to shift
 * them by what was dropped.
 */
#include "framework/text/AfxTextView.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>
#include <algorithm>

#include "framework/base/AfxClock.h"
#include "framework/text/AfxEditHost.h"
#include "framework/text/AfxLineFormat.h"
#include "framework/text/AfxShownText.h"
#include "framework/text/AfxTextCaret.h"
#include "framework/text/AfxTextViewAccessible.h"
#include "framework/toolkit/QtText.h"

namespace {

constexpr int kMargin = 4;           // around the text, as the text edit's document margin
constexpr qreal kTabStop = 80;       // the text edit's default tab stop distance
constexpr int kRefreshDelayMs = 16;  // about one frame of the screen
// Text that keeps coming (a refresh due again this soon after the last one) is redrawn at this
// steadier rate, which leaves a flood's time to taking its lines.
constexpr std::uint64_t kBusyWithinMs = 100;
constexpr int kBusyRefreshDelayMs = 50;

}  // namespace

// pHost is used unchecked on key presses and when focus comes, so the view needs one.
AfxTextView::AfxTextView(QWidget* parent, int nLimit, AfxEditHost* pHost)
    : QAbstractScrollArea(parent), m_pHost(pHost), m_model(nLimit) {
    AfxTextViewAccessible::Install();
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    // The vertical bar counts lines, the horizontal one pixels.
    verticalScrollBar()->setSingleStep(1);
    horizontalScrollBar()->setSingleStep(fontMetrics().averageCharWidth());
    m_refresh.setSingleShot(true);
    QObject::connect(&m_refresh, &QTimer::timeout, this, [this] { Refresh(); });
}

AfxTextView::~AfxTextView() = default;

// A negative start drops the selection at the caret, and a negative end stands for the end of the
// text, so 0 and -1 select everything.
void AfxTextView::SelectUnits(int nStart, int nEnd, bool bScroll) {
    if (nStart < 0) {
        m_nAnchor = m_nCaret;
    } else {
        m_nAnchor = m_model.ClampPosition(nStart);
        m_nCaret = nEnd < 0 ? m_model.Length() : m_model.ClampPosition(nEnd);
    }
    // A scroll already asked for is kept until Refresh carries it out, even if this call wants
    // none.
    m_bScrollToCaret = m_bScrollToCaret || bScroll;
    ScheduleRefresh();
}

// The anchor is the end that stays and the caret the end that moves, so either may come first.
void AfxTextView::SelectionUnits(int& rStart, int& rEnd) const {
    rStart = std::min(m_nAnchor, m_nCaret);
    rEnd = std::max(m_nAnchor, m_nCaret);
}

// False means that there was nothing to insert and nothing to remove.
bool AfxTextView::ReplaceSelection(std::string_view bytes, bool) {
    int start = 0;
    int end = 0;
    SelectionUnits(start, end);
    if (bytes.empty() && start == end) {
        return false;
    }
    const int length = m_model.Length();
    if (start == end && end == length) {
        // Only the open line changes; the lines before it keep their layouts.
        const std::uint64_t open = Number(LineCount() - 1);
        m_layouts.erase(open);
        m_model.Append(bytes);
        // Marks of dropped lines go before MarkFrom runs, which looks at the lines still held.
        m_marks.DropBefore(m_model.DroppedLines());
        MarkFrom(open, false);
        m_nAnchor = m_nCaret = m_model.Length();
    } else {
        // Replace rebuilds the text and gives every line a new number, so no layout or mark can be
        // kept; highlights go with them.
        m_layouts.clear();
        m_model.Replace(start, end, bytes);
        MarkAll();
        // Worked out from the lengths, as the model may have cut the bytes. With 20 units before,
        // 5 to 8 selected and 27 after, 27 - 17 = 10 went in and the caret lands at 15.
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
    MarkAll();
    m_nAnchor = m_nCaret = 0;
    // SetText has moved the line numbers on, so the old top line would no longer name a line held
    // here.
    m_nTopLine = m_model.DroppedLines();
    m_nWidestPx = 0;
    ScheduleRefresh();
}

void AfxTextView::Append(std::string_view bytes, bool bHighlight) {
    if (bytes.empty()) {
        return;
    }
    // An empty selection at the end stays at the end; any other stays on its text.
    const int length = m_model.Length();
    const bool caretAtEnd = m_nAnchor == m_nCaret && m_nCaret == length;
    const bool reader = QAccessible::isActive();
    // The text about to be dropped has to be read before the model lets it go; without a reader
    // the work is spared.
    const QString dropped = reader ? ShownText(0, DropEndFor(bytes), u"\r\n") : QString();
    // Taken before the append, while the last line is still the one that the bytes will join.
    const std::uint64_t open = Number(LineCount() - 1);
    ForgetLayoutsFrom(open);
    const int droppedUnits = m_model.Append(bytes);
    m_marks.DropBefore(m_model.DroppedLines());
    // Most lines have no mark at all. The open line is highlighted only when the bytes add to
    // it, not when they only end it.
    if (bHighlight || m_marks.Hidden(open) != 0 || AfxLineFormat::HasCode(bytes)) {
        // Bytes that begin with CR LF add nothing to the open line, so the highlight starts on the
        // line after it.
        const bool endsOpenLine = bytes.substr(0, 2) == "\r\n";
        MarkFrom(open, bHighlight && !endsOpenLine);
        if (bHighlight && endsOpenLine) {
            MarkFrom(open + 1, true);
        }
    }
    // With 30 units dropped, a caret at 50 moves to 20 and one at 10 to 0, so a selection loses
    // just the part whose text is gone.
    m_nAnchor = caretAtEnd ? m_model.Length() : std::max(m_nAnchor - droppedUnits, 0);
    m_nCaret = caretAtEnd ? m_model.Length() : std::max(m_nCaret - droppedUnits, 0);
    ScheduleRefresh();
    if (reader) {
        TellReader(droppedUnits > 0 ? dropped : QString(), std::max(length - droppedUnits, 0));
    }
}

// The open line is the last one: only a layout kept for it (mostly none) has to go.
void AfxTextView::ForgetLayoutsFrom(std::uint64_t nLine) {
    if (!m_layouts.empty() && m_layouts.rbegin()->first >= nLine) {
        m_layouts.erase(m_layouts.lower_bound(nLine), m_layouts.end());
    }
}

std::uint64_t AfxTextView::Number(int nLine) const {
    return m_model.DroppedLines() + static_cast<std::uint64_t>(nLine);
}

void AfxTextView::MarkFrom(std::uint64_t nFirst, bool bHighlight) {
    const std::uint64_t dropped = m_model.DroppedLines();
    // If the append dropped the starting line itself, marking begins at the first line still held.
    const int first = nFirst > dropped ? static_cast<int>(nFirst - dropped) : 0;
    const int last = m_model.LineCount() - 1;
    for (int line = first; line <= last; ++line) {
        const std::string_view bytes = m_model.LineBytes(line);
        const bool codes = AfxLineFormat::HasCode(bytes);
        // A line marked earlier is counted again even when it has no code now, so that SetHidden
        // can forget its old count.
        if (codes || m_marks.Hidden(Number(line)) != 0) {
            const int hidden = codes ? AfxLineFormat(AfxToQString(bytes)).HiddenUnits() : 0;
            m_marks.SetHidden(Number(line), hidden);
        }
        // The empty line after the last line break holds nothing of this append yet.
        if (bHighlight && (line < last || !bytes.empty())) {
            m_marks.SetHighlighted(Number(line));
        }
    }
}

void AfxTextView::MarkAll() {
    m_marks.Clear();
    MarkFrom(m_model.DroppedLines(), false);
}

// The lines that the model's drop rule will take for this append: the whole lines from the
// start that make up what it frees (AfxTextModel::DropOldest).
int AfxTextView::DropEndFor(std::string_view bytes) const {
    const int over = m_model.Length() + AfxShownUnits(bytes) - m_model.Limit();
    if (over <= 0) {
        return 0;
    }
    // With a limit of 6400, 6390 units held and 30 coming, 20 are over but 100 are to be freed;
    // lines of 38 units and a CR LF give up three, and the result is 120.
    const int target = AfxTextModel::UnitsToFree(over, m_model.Limit(), m_model.Length());
    int freed = 0;
    int line = 0;
    while (freed < target && line < m_model.LineCount() - 1) {
        freed += m_model.LineUnits(line++) + 2;
    }
    return m_model.LineStart(line);
}

// Dropped text goes at the start, the inserted text at the old end less what was dropped.
void AfxTextView::TellReader(const QString& dropped, int nInsertedAt) {
    // The removal is told first, because the insert offset counts from the text that remains.
    if (!dropped.isEmpty()) {
        QAccessibleTextRemoveEvent removed(this, 0, dropped);
        QAccessible::updateAccessibility(&removed);
    }
    const int at = std::min(nInsertedAt, m_model.Length());
    const QString text = ShownText(at, m_model.Length(), u"\r\n");
    if (!text.isEmpty()) {
        // Readers get text without formatting codes, so the position has to be turned into their
        // count.
        QAccessibleTextInsertEvent inserted(this, ReaderOffset(at), text);
        QAccessible::updateAccessibility(&inserted);
    }
}

QList<QTextLayout::FormatRange> AfxTextView::LineFormats(int nLine) const {
    return NewLayout(nLine)->formats();
}

bool AfxTextView::IsHighlighted(int nLine) const {
    return m_marks.IsHighlighted(Number(nLine));
}

int AfxTextView::ReaderOffset(int nPosition) const {
    const int position = m_model.ClampPosition(nPosition);
    const int line = m_model.LineFromUnit(position);
    const int start = m_model.LineStart(line);
    int column = position - start;
    if (m_marks.Hidden(Number(line)) != 0) {
        column = AfxLineFormat(AfxToQString(m_model.LineBytes(line))).VisibleBefore(column);
    }
    return start - m_marks.HiddenBefore(Number(line)) + column;
}

int AfxTextView::PositionOfReader(int nOffset) const {
    int hidden = 0;  // of the lines before the one reached
    for (const auto& [number, mark] : m_marks.All()) {
        if (mark.nHidden == 0) {
            continue;
        }
        // This relies on marks of dropped lines being gone already; the subtraction would wrap
        // around for one left behind.
        const int line = static_cast<int>(number - m_model.DroppedLines());
        const int start = m_model.LineStart(line) - hidden;
        // The offset lies in a plain line before this one, so the sum so far is all there is to
        // add.
        if (nOffset < start) {
            break;
        }
        const int end = start + m_model.LineUnits(line) - mark.nHidden;
        if (nOffset <= end) {
            const AfxLineFormat format(AfxToQString(m_model.LineBytes(line)));
            return m_model.LineStart(line) + format.ColumnOfVisible(nOffset - start);
        }
        hidden += mark.nHidden;
    }
    return std::min(nOffset + hidden, m_model.Length());
}

AfxTextView::Look AfxTextView::LookAt(int nPosition) const {
    const int line = m_model.LineFromUnit(nPosition);
    const int start = m_model.LineStart(line);
    const std::string_view bytes = m_model.LineBytes(line);
    // A line without codes is made from its length alone, which spares the conversion and the
    // parsing.
    const AfxLineFormat format = m_marks.Hidden(Number(line)) != 0
                                     ? AfxLineFormat(AfxToQString(bytes))
                                     : AfxLineFormat(m_model.LineUnits(line));
    const int column = nPosition - start;
    for (const AfxLineFormat::Run& run : format.Runs()) {
        // A column on a border belongs to the later run: with runs 0 to 4 and 4 to 9, column 4
        // takes the second. The last run also takes the line's end.
        if (column < run.nEnd || &run == &format.Runs().back()) {
            return Look{AfxLineFormat::Drawn(run.style, palette(), IsHighlighted(line)),
                        start + run.nStart, start + run.nEnd};
        }
    }
    // Reached when the line has no runs; the range is then empty.
    return Look{QTextCharFormat(), nPosition, nPosition};
}

int AfxTextView::LineStartUnits(int nLine) const {
    return nLine >= 0 && nLine < m_model.LineCount() ? m_model.LineStart(nLine) : -1;
}

QString AfxTextView::ShownLine(int nLine) const {
    return AfxShownLine(m_model.LineBytes(nLine));
}

// When the line at the top has been dropped, the first line still held takes its place.
int AfxTextView::TopLine() const {
    const std::uint64_t first = m_model.DroppedLines();
    const auto top = static_cast<int>(m_nTopLine > first ? m_nTopLine - first : 0);
    return std::min(top, m_model.LineCount() - 1);
}

// Control characters come out as the symbols shown for them, while formatting codes are left out.
// An empty range gives an empty string.
QString AfxTextView::ShownText(int nStart, int nEnd, QStringView lineBreak) const {
    QStringList lines;
    const int last = m_model.LineFromUnit(nEnd);
    for (int line = m_model.LineFromUnit(nStart); line <= last && nStart < nEnd; ++line) {
        const int lineStart = m_model.LineStart(line);
        const int from = std::max(nStart - lineStart, 0);
        const int to = std::min(nEnd - lineStart, m_model.LineUnits(line));
        const std::string_view bytes = m_model.LineBytes(line);
        if (AfxLineFormat::HasCode(bytes)) {
            lines.append(AfxLineFormat(AfxToQString(bytes)).Visible(ShownLine(line), from, to));
        } else {
            // A range that starts at a line's end takes nothing from that line but still gets its
            // line break from the join.
            lines.append(ShownLine(line).mid(from, std::max(to - from, 0)));
        }
    }
    return lines.join(lineBreak);
}

QString AfxTextView::SelectedText() const {
    int start = 0;
    int end = 0;
    SelectionUnits(start, end);
    return ShownText(start, end, u"\n");
}

// With nothing selected the clipboard keeps what it had.
void AfxTextView::Copy() {
    if (m_nAnchor != m_nCaret) {
        QApplication::clipboard()->setText(SelectedText());
    }
}

// Repaints without scrolling, although the caret goes to the end of the text.
void AfxTextView::SelectAll() {
    m_nAnchor = 0;
    m_nCaret = m_model.Length();
    viewport()->update();
}

// Layout ----------------------------------------------------------------------------------

std::unique_ptr<QTextLayout> AfxTextView::NewLayout(int nLine) const {
    QTextOption option;
    // Without wrapping, the one createLine below takes the whole text, which is why other methods
    // can ask for lineAt(0) directly.
    option.setWrapMode(QTextOption::NoWrap);
    option.setTabStopDistance(kTabStop);
    // The shown line has one character for each unit, so columns of the model serve as cursor
    // positions in the layout.
    auto layout = std::make_unique<QTextLayout>(ShownLine(nLine), font());
    layout->setTextOption(option);
    const std::string_view bytes = m_model.LineBytes(nLine);
    const bool highlighted = IsHighlighted(nLine);
    if (highlighted || AfxLineFormat::HasCode(bytes)) {
        const AfxLineFormat format = AfxLineFormat::HasCode(bytes)
                                         ? AfxLineFormat(AfxToQString(bytes))
                                         : AfxLineFormat(m_model.LineUnits(nLine));
        layout->setFormats(format.Formats(palette(), highlighted));
    }
    layout->beginLayout();
    layout->createLine();
    layout->endLayout();
    return layout;
}

const QTextLayout& AfxTextView::LaidOut(int nLine) const {
    // The lookup adds an empty entry for a new line, filled just below. Keyed by line number, a
    // layout stays with its line when older ones are dropped. The reference returned lasts until
    // the entry is erased.
    std::unique_ptr<QTextLayout>& layout =
        m_layouts[m_model.DroppedLines() + static_cast<std::uint64_t>(nLine)];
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
    // At least 1, since other methods divide by it.
    return std::max(fontMetrics().lineSpacing(), 1);
}

int AfxTextView::FullRows() const {
    // At least one row, so that page moves still go somewhere in a very low viewport.
    return std::max((viewport()->height() - kMargin) / LineHeight(), 1);
}

int AfxTextView::PositionAt(QPoint point) const {
    // Integer division rounds toward zero, which would put points just above the text in row 0.
    // The extra 1 makes it row -1, so dragging above the top line reaches the line before it.
    const int row = (point.y() - kMargin) / LineHeight() - (point.y() < kMargin ? 1 : 0);
    const int line = std::clamp(TopLine() + row, 0, m_model.LineCount() - 1);
    const double x = point.x() - kMargin + horizontalScrollBar()->value();
    const int column = LaidOut(line).lineAt(0).xToCursor(std::max(x, 0.0));
    // The layout may give a column inside a two-unit character; clamping moves it past.
    return m_model.ClampPosition(m_model.LineStart(line) + column);
}

double AfxTextView::CaretX(int nPosition) const {
    const int line = m_model.LineFromUnit(nPosition);
    // Not kept: the caret's line need not be in sight.
    return NewLayout(line)->lineAt(0).cursorToX(nPosition - m_model.LineStart(line));
}

// Refresh ---------------------------------------------------------------------------------

void AfxTextView::ScheduleRefresh() {
    // One refresh stands for all changes until it runs. A hidden view starts no timer, as
    // showEvent refreshes it anyway.
    if (!m_bRefreshDue && isVisible()) {
        m_bRefreshDue = true;
        // A refresh 60 ms ago makes this one wait 50 ms, one 300 ms ago just 16. Zero means that
        // none has run yet.
        const bool busy =
            m_nRefreshedAtMs != 0 && AfxGetTickCount64() - m_nRefreshedAtMs < kBusyWithinMs;
        m_refresh.start(busy ? kBusyRefreshDelayMs : kRefreshDelayMs);
    }
}

void AfxTextView::Refresh() {
    // SetCaret, resizeEvent and showEvent call this directly, so a timer still running is stopped
    // to save a second pass.
    m_refresh.stop();
    m_bRefreshDue = false;
    m_nRefreshedAtMs = AfxGetTickCount64();
    const int rows = FullRows();
    const int maxTop = std::max(m_model.LineCount() - rows, 0);
    // With 100 lines and 25 rows, maxTop is 75. A view that follows stays there as lines come; any
    // other keeps its top line.
    int top = m_bFollow ? maxTop : std::min(TopLine(), maxTop);
    // An estimate from the average character width, raised to the widest line painted so far.
    const int widest =
        std::max(m_nWidestPx, m_model.WidestLineUnits() * fontMetrics().averageCharWidth());
    const int maxLeft = std::max(widest + 2 * kMargin - viewport()->width(), 0);
    int left = std::min(horizontalScrollBar()->value(), maxLeft);
    // Comes after the follow rule, so a request to show the caret wins over staying at the end.
    if (m_bScrollToCaret) {
        top = std::min(TopForCaret(top), maxTop);
        left = std::min(LeftForCaret(left), maxLeft);
        m_bScrollToCaret = false;
    }
    // Scrolling to the caret can thus start or stop the following.
    m_bFollow = top >= maxTop;
    // Setting the bars calls scrollContentsBy, which must not take the values on the way for
    // scrolling by the user. Each range is set before its value, because a scroll bar cuts the
    // value to its range.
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

// The same rule in pixels: with a width of 300 and nothing scrolled, a caret at 350 gives 50.
int AfxTextView::LeftForCaret(int nLeft) const {
    const int x = static_cast<int>(CaretX(m_nCaret));
    const int width = viewport()->width() - 2 * kMargin;
    if (x < nLeft) {
        return x;
    }
    return x > nLeft + width ? x - width : nLeft;
}

// The distances are not used: the top line is read from the bar and the whole viewport is painted
// again.
void AfxTextView::scrollContentsBy(int, int) {
    if (!m_bSettingBars) {
        QScrollBar* bar = verticalScrollBar();
        m_nTopLine = Number(bar->value());
        m_bFollow = bar->value() >= bar->maximum();  // the end as it is shown
    }
    viewport()->update();
}

// Done at once, as the number of rows and the range of both bars depend on the size.
void AfxTextView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    Refresh();
}

// Catches up with changes made while hidden, for which ScheduleRefresh started no timer.
void AfxTextView::showEvent(QShowEvent* event) {
    QAbstractScrollArea::showEvent(event);
    Refresh();
}

// Painting --------------------------------------------------------------------------------

void AfxTextView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    const int height = LineHeight();
    const int top = TopLine();
    // One more row than fits whole, for the line cut off at the bottom.
    const int rows = viewport()->height() / height + 1;
    const double left = kMargin - horizontalScrollBar()->value();
    int start = 0;
    int end = 0;
    SelectionUnits(start, end);
    const QPalette& pal = palette();
    QTextCharFormat selected;
    selected.setBackground(pal.brush(QPalette::Active, QPalette::Highlight));
    selected.setForeground(pal.brush(QPalette::Active, QPalette::HighlightedText));
    painter.setPen(pal.color(QPalette::Text));
    const int last = std::min(top + rows, m_model.LineCount());
    // Layouts out of sight are dropped on each paint, so they do not pile up as the text scrolls
    // by.
    KeepLayoutsOf(top, last);
    for (int line = top; line < last; ++line) {
        const QTextLayout& layout = LaidOut(line);
        const int y = kMargin + (line - top) * height;
        const int lineStart = m_model.LineStart(line);
        const int units = m_model.LineUnits(line);
        QList<QTextLayout::FormatRange> ranges;
        // The selection's part in this line, in columns; it is empty when from is not below to.
        const int from = std::max(start - lineStart, 0);
        const int to = std::min(end - lineStart, units);
        if (to > from) {
            ranges.append({from, to - from, selected});
        }
        layout.draw(&painter, QPointF(left, y), ranges);
        const QTextLine text = layout.lineAt(0);
        // True when the selection takes in this line's CR LF, which has no width of its own to
        // paint.
        if (end > lineStart + units && start <= lineStart + units) {
            PaintSelectionEnd(painter, line, left + text.naturalTextWidth(), y);
        }
        // The caret shows just while the view has focus, at a column taken from the layout already
        // made for this line.
        if (hasFocus() && m_nCaret >= lineStart && m_nCaret <= lineStart + units &&
            m_model.LineFromUnit(m_nCaret) == line) {
            const double x = left + text.cursorToX(m_nCaret - lineStart);
            painter.fillRect(QRectF(x, y, 1, height), pal.color(QPalette::Text));
        }
        // Widths become known as lines are painted; the next Refresh widens the horizontal range
        // by them.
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
    if (!bSelect) {
        m_nAnchor = nPosition;
    }
    m_bScrollToCaret = true;
    Refresh();
}

// Copying and selecting come first, then caret moves, then the host; a key that none of them takes
// goes to the base class.
void AfxTextView::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        Copy();
    } else if (event->matches(QKeySequence::SelectAll)) {
        SelectAll();
    } else if (!MoveByKey(event) && !m_pHost->SendCharKeys(this, event)) {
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
    // The step starts from the caret even when text is selected, so a plain Left does not jump to
    // the selection's start.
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
    // With Shift held, the anchor stays and the selection reaches to the click.
    SetCaret(PositionAt(event->position().toPoint()),
             (event->modifiers() & Qt::ShiftModifier) != 0);
}

void AfxTextView::mouseMoveEvent(QMouseEvent* event) {
    // The button is checked as well, so a move with no left button held does not select, even if
    // the flag is still set.
    if (m_bSelecting && (event->buttons() & Qt::LeftButton) != 0) {
        SetCaret(PositionAt(event->position().toPoint()), true);
    }
}

void AfxTextView::mouseReleaseEvent(QMouseEvent* event) {
    m_bSelecting = false;
    QClipboard* clipboard = QApplication::clipboard();
    // For platforms such as X11, where selected text can be pasted without a copy; an empty
    // selection leaves the earlier one there.
    if (event->button() == Qt::LeftButton && m_nAnchor != m_nCaret &&
        clipboard->supportsSelection()) {
        clipboard->setText(SelectedText(), QClipboard::Selection);
    }
}

// Does not set m_bSelecting, so moving the mouse before the release leaves the word selected.
void AfxTextView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        SelectWordAt(PositionAt(event->position().toPoint()));
    }
}

// Grows both ways from the position: in "foo bar", column 5 gives 4 to 7. Where no word touches
// the position, the selection is empty.
void AfxTextView::SelectWordAt(int nPosition) {
    const int line = m_model.LineFromUnit(nPosition);
    const QString text = ShownLine(line);
    // The bounds are part of the test, so both loops stop at the ends of the line.
    const auto inWord = [&](int i) {
        return i >= 0 && i < text.size() && (text[i].isLetterOrNumber() || text[i] == u'_');
    };
    const int column = nPosition - m_model.LineStart(line);
    int from = column;
    int to = column;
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
    // Runs until the menu closes, so the menu can live on the stack.
    menu.exec(event->globalPos());
}

void AfxTextView::changeEvent(QEvent* event) {
    // Layouts hold the old font and colours, and the widest line was measured with the old font,
    // so both start afresh.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange) {
        m_layouts.clear();
        m_nWidestPx = 0;
        ScheduleRefresh();
    }
    QAbstractScrollArea::changeEvent(event);
}

// Focus -----------------------------------------------------------------------------------

void AfxTextView::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    // Repaints because the caret is drawn with focus; the host hears of it last.
    viewport()->update();
    m_pHost->FocusGained(this);
}

void AfxTextView::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    // Takes the caret off the screen, while the selection stays as it was.
    viewport()->update();
}
