/*
 * Runs framework dialogs for tests: a driving callback is registered before the modal loop starts,
 * and from inside that loop it finds controls by id and types into them with simulated keys.
 */
#include "tests/support/DialogDriver.h"

#include <QTest>

#include "framework/toolkit/WidgetIds.h"
#include "tests/harness/ModalDriver.h"

namespace DialogDriver {

int RunModal(CDialog& dlg, const std::function<void(QDialog*)>& drive) {
    // DoModal blocks until the dialog ends, so the callback has to be in place first.
    ModalDriver::OnNextModal(false, [drive](QWidget* w) { drive(static_cast<QDialog*>(w)); });
    return dlg.DoModal();
}

QWidget* Control(QDialog* dialog, int nID) {
    return AfxFindControl(dialog, nID);
}

QLineEdit* Edit(QDialog* dialog, int nID) {
    return qobject_cast<QLineEdit*>(Control(dialog, nID));
}

QPushButton* Button(QDialog* dialog, int nID) {
    return qobject_cast<QPushButton*>(Control(dialog, nID));
}

void Type(QDialog* dialog, int nID, const QString& text) {
    QWidget* field = Control(dialog, nID);
    // A missing control, or one of another type, fails both casts and is left alone without an
    // error.
    if (auto* edit = qobject_cast<QLineEdit*>(field)) {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(field)) {
        plain->selectAll();
        QTest::keyClick(plain, Qt::Key_Delete);
        QTest::keyClicks(plain, text);
    }
}

}  // namespace DialogDriver
