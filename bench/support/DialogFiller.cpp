#include "bench/support/DialogFiller.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace DialogFiller {

namespace {

QWidget* Control(QWidget* dialog, int nID) {
    for (QWidget* w : dialog->findChildren<QWidget*>()) {
        const QVariant id = w->property("afxCtrlId");
        if (id.isValid() && id.toInt() == nID) {
            return w;
        }
    }
    return nullptr;
}

void Poll(std::map<int, std::string> fields, int nTriesLeft) {
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog == nullptr || !dialog->isVisible()) {
        if (nTriesLeft > 0) {
            QTimer::singleShot(5, [=] { Poll(fields, nTriesLeft - 1); });
        }
        return;
    }
    for (const auto& [nID, strText] : fields) {
        if (auto* edit = qobject_cast<QLineEdit*>(Control(dialog, nID))) {
            edit->setText(QString::fromStdString(strText));
        }
    }
    if (auto* ok = qobject_cast<QPushButton*>(Control(dialog, 1))) {
        ok->click();
    }
}

}  // namespace

void FillNextDialog(const std::map<int, std::string>& fields) {
    QTimer::singleShot(0, [=] { Poll(fields, 2000); });
}

}  // namespace DialogFiller
