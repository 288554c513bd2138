/*
 * Turns toolkit events on frame widgets into framework behaviour. Close events become WM_CLOSE
 * messages to the attached frame, foreign title changes are undone, and resizing or a new child
 * makes the client area fit its panes again.
 */
#include "framework/ui/FrameWidgets.h"

#include <QChildEvent>
#include <QCloseEvent>
#include <QTimer>

#include "framework/ui/WndHandle.h"

namespace {

// Asks the frame attached to widget to close; the frame destroys the widget if it agrees.
void RequestClose(QWidget* widget, QCloseEvent* event) {
    // Ignored first, so the toolkit does not close the widget itself. The frame may destroy its
    // window during the message, so nothing is touched after it.
    event->ignore();
    if (CWnd* frame = CWnd::FromHandle(AfxHandle(widget))) {
        frame->SendMessage(WM_CLOSE);
    }
}

}  // namespace

AfxMainWindow::AfxMainWindow() = default;

void AfxMainWindow::SetCaption(const QString& caption) {
    // Stored before the title is set, or changeEvent would see a mismatch and put the old caption
    // back.
    m_caption = caption;
    setWindowTitle(caption);
}

void AfxMainWindow::closeEvent(QCloseEvent* event) {
    RequestClose(this, event);
}

void AfxMainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowTitleChange && windowTitle() != m_caption) {
        // This raises another title change, but the title then equals m_caption and the recursion
        // ends.
        setWindowTitle(m_caption);
    }
}

AfxFrameClient::AfxFrameClient() = default;

void AfxFrameClient::RecalcLayout() {
    for (QObject* child : children()) {
        auto* w = qobject_cast<QWidget*>(child);
        // Separate top-level windows and plain helper widgets keep their own geometry.
        if (w != nullptr && !w->isWindow() && CWnd::FromHandle(AfxHandle(w)) != nullptr) {
            w->setGeometry(rect());
        }
    }
}

void AfxFrameClient::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    RecalcLayout();
}

void AfxFrameClient::childEvent(QChildEvent* event) {
    QWidget::childEvent(event);
    // By this event the child is fully constructed, unlike at ChildAdded.
    if (event->type() == QEvent::ChildPolished) {
        RecalcLayout();
    }
}

AfxMdiSubWindow::AfxMdiSubWindow() {
    setAttribute(Qt::WA_DeleteOnClose, false);
}

void AfxMdiSubWindow::closeEvent(QCloseEvent* event) {
    // The frame is attached to the inner client widget, not to this surrounding window.
    RequestClose(widget(), event);
}
