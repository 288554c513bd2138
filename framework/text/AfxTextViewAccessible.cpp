#include "framework/text/AfxTextViewAccessible.h"

#include <QTextCharFormat>
#include <algorithm>

#include "framework/text/AfxTextView.h"

namespace {

QAccessibleInterface* Factory(const QString&, QObject* object) {
    auto* view = dynamic_cast<AfxTextView*>(object);
    return view != nullptr ? new AfxTextViewAccessible(view) : nullptr;
}

}  // namespace

AfxTextViewAccessible::AfxTextViewAccessible(AfxTextView* view)
    : QAccessibleWidget(view, QAccessible::EditableText) {}

void AfxTextViewAccessible::Install() {
    static const bool bInstalled = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)bInstalled;
}

AfxTextView* AfxTextViewAccessible::View() const {
    return static_cast<AfxTextView*>(widget());
}

void* AfxTextViewAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State AfxTextViewAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    state.multiLine = true;
    state.selectableText = true;
    return state;
}

QString AfxTextViewAccessible::text(QAccessible::Text type) const {
    if (type == QAccessible::Value) {
        return text(0, characterCount());
    }
    return QAccessibleWidget::text(type);
}

void AfxTextViewAccessible::selection(int nSelection, int* pStart, int* pEnd) const {
    int start = 0;
    int end = 0;
    if (nSelection == 0) {
        View()->SelectionUnits(start, end);
    }
    if (start == end) {
        *pStart = *pEnd = 0;
        return;
    }
    *pStart = View()->ReaderOffset(start);
    *pEnd = View()->ReaderOffset(end);
}

int AfxTextViewAccessible::selectionCount() const {
    int start = 0;
    int end = 0;
    View()->SelectionUnits(start, end);
    return start != end ? 1 : 0;
}

void AfxTextViewAccessible::addSelection(int nStart, int nEnd) {
    setSelection(0, nStart, nEnd);
}

void AfxTextViewAccessible::removeSelection(int nSelection) {
    if (nSelection == 0) {
        View()->SelectUnits(-1, 0, false);
    }
}

void AfxTextViewAccessible::setSelection(int nSelection, int nStart, int nEnd) {
    if (nSelection == 0) {
        View()->SelectUnits(View()->PositionOfReader(nStart), View()->PositionOfReader(nEnd), true);
    }
}

int AfxTextViewAccessible::cursorPosition() const {
    int start = 0;
    int end = 0;
    View()->SelectionUnits(start, end);
    return View()->ReaderOffset(end);
}

void AfxTextViewAccessible::setCursorPosition(int nPosition) {
    const int position = View()->PositionOfReader(nPosition);
    View()->SelectUnits(position, position, true);
}

// The shown text between two offsets without its formatting codes, each line break as CR LF.
QString AfxTextViewAccessible::text(int nStart, int nEnd) const {
    const int length = characterCount();
    nStart = std::clamp(nStart, 0, length);
    nEnd = std::clamp(nEnd, nStart, length);
    return View()->ShownText(View()->PositionOfReader(nStart), View()->PositionOfReader(nEnd),
                             u"\r\n");
}

int AfxTextViewAccessible::characterCount() const {
    return View()->ReaderLength();
}

QRect AfxTextViewAccessible::characterRect(int) const {
    return QRect();
}

int AfxTextViewAccessible::offsetAtPoint(const QPoint&) const {
    return -1;
}

// The pane scrolls only to follow its caret; a reader moves the caret to scroll.
void AfxTextViewAccessible::scrollToSubstring(int, int) {}

namespace {

QString Rgb(const QColor& colour) {
    return QString("rgb(%1,%2,%3)").arg(colour.red()).arg(colour.green()).arg(colour.blue());
}

}  // namespace

// The formatting and the highlight at an offset, as the toolkit's text attributes.
QString AfxTextViewAccessible::attributes(int nOffset, int* pStart, int* pEnd) const {
    const int length = characterCount();
    if (nOffset < 0 || nOffset >= length) {
        *pStart = *pEnd = std::clamp(nOffset, 0, length);
        return QString();
    }
    const AfxTextView::Look look = View()->LookAt(View()->PositionOfReader(nOffset));
    *pStart = View()->ReaderOffset(look.nStart);
    *pEnd = std::max(View()->ReaderOffset(look.nEnd), nOffset + 1);
    const QTextCharFormat& format = look.format;
    const QPalette& palette = View()->palette();
    const QColor fg = format.hasProperty(QTextFormat::ForegroundBrush)
                          ? format.foreground().color()
                          : palette.color(QPalette::Text);
    const QColor bg = format.hasProperty(QTextFormat::BackgroundBrush)
                          ? format.background().color()
                          : palette.color(QPalette::Base);
    QString text;
    text += QString("font-weight:%1;").arg(format.fontWeight() >= QFont::Bold ? 700 : 400);
    text += QString("font-style:%1;").arg(format.fontItalic() ? "italic" : "normal");
    text += QString("text-underline-type:%1;").arg(format.fontUnderline() ? "single" : "none");
    text += QString("text-line-through-type:%1;").arg(format.fontStrikeOut() ? "single" : "none");
    text += "color:" + Rgb(fg) + ";background-color:" + Rgb(bg) + ";";
    return text;
}
