#include "framework/resources/AfxMenuEscape.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QTimer>

AfxMenuEscape::AfxMenuEscape(QMenuBar* bar) : QObject(bar), m_bar(bar) {}

bool AfxMenuEscape::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // After the popup has handled its Escape.
        QTimer::singleShot(0, this, [this] { LeaveMenuMode(); });
    }
    return QObject::eventFilter(watched, event);
}

void AfxMenuEscape::LeaveMenuMode() {
    if (m_bar == nullptr || QApplication::activePopupWidget() != nullptr ||
        m_bar->activeAction() == nullptr) {
        return;  // a submenu closed into its parent, or the bar left the mode by itself
    }
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(m_bar, &escape);
}
