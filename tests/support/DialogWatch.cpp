/*
 * Looks every 5 ms for an active modal dialog and rejects it. The timer also fires inside the
 * dialog's own event loop, so the action that opened it can return.
 */
#include "tests/support/DialogWatch.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>

DialogWatch::DialogWatch() {
    m_timer.setInterval(5);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != nullptr && qobject_cast<QMessageBox*>(modal) == nullptr &&
            qobject_cast<QDialog*>(modal) != nullptr) {
            ++m_nSeen;
            static_cast<QDialog*>(modal)->reject();
        }
    });
    m_timer.start();
}
