/*
 * Presents a text view to assistive technology as read-only, multi-line text, addressed by offsets
 * from 0 to the view's TextLength. The object keeps no text or selection of its own: text,
 * selection and caret calls go through View() to the widget at the time of the call. Install
 * registers the factory with Qt, which calls it when an interface for an object is wanted.
 */
#include "framework/ui/AfxTextViewAccessible.h"

#include <algorithm>

#include "framework/ui/AfxTextView.h"

namespace {

// Null for any other kind of object lets Qt go on to its other factories.
QAccessibleInterface* Factory(const QString&, QObject* object) {
    auto* view = dynamic_cast<AfxTextView*>(object);
    return view != nullptr ? new AfxTextViewAccessible(view) : nullptr;
}

}  // namespace

AfxTextViewAccessible::AfxTextViewAccessible(AfxTextView* view)
    : QAccessibleWidget(view, QAccessible::EditableText) {}

void AfxTextViewAccessible::Install() {
    // The initializer of a local static runs once, so repeated calls do not register the factory
    // again.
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
    // The text base is converted to here because the void* result loses the type, and the caller
    // casts it straight back to that interface.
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
    // An empty selection is reported as 0, 0 wherever the caret stands: 7, 7 becomes 0, 0.
    if (start == end) {
        start = end = 0;
    }
    *pStart = start;
    *pEnd = end;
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
        View()->SelectUnits(nStart, nEnd, true);
    }
}

int AfxTextViewAccessible::cursorPosition() const {
    int start = 0;
    int end = 0;
    View()->SelectionUnits(start, end);
    // The second value from SelectionUnits serves as the caret; setCursorPosition matches this by
    // selecting an empty range.
    return end;
}

void AfxTextViewAccessible::setCursorPosition(int nPosition) {
    View()->SelectUnits(nPosition, nPosition, true);
}

// The shown text between two offsets, each line break as CR LF.
QString AfxTextViewAccessible::text(int nStart, int nEnd) const {
    const int length = View()->TextLength();
    // nStart is clamped first because it is the lower bound for nEnd, and std::clamp needs its
    // bounds in order. With length 10, the range 12 to 5 becomes 10 to 10.
    nStart = std::clamp(nStart, 0, length);
    return View()->ShownText(nStart, std::clamp(nEnd, nStart, length), u"\r\n");
}

int AfxTextViewAccessible::characterCount() const {
    return View()->TextLength();
}

QRect AfxTextViewAccessible::characterRect(int) const {
    return QRect();
}

int AfxTextViewAccessible::offsetAtPoint(const QPoint&) const {
    return -1;
}

// The pane scrolls only to follow its caret; a reader moves the caret to scroll.
void AfxTextViewAccessible::scrollToSubstring(int, int) {}

QString AfxTextViewAccessible::attributes(int nOffset, int* pStart, int* pEnd) const {
    *pStart = *pEnd = nOffset;
    return QString();
}
