/*
 * Hands ModalDriver a callback that writes the texts into the dialog first and clicks OK last.
 */
#include "tests/harness/DialogFiller.h"

#include <QLineEdit>
#include <QPushButton>

#include "framework/base/Types.h"
#include "framework/toolkit/WidgetIds.h"
#include "tests/harness/ModalDriver.h"

namespace DialogFiller {

void FillNextDialog(const std::map<int, std::string>& fields) {
    // The map is captured by copy, since the callback can run after the caller's map is gone. Ids
    // without a line edit are skipped.
    ModalDriver::OnNextModal(false, [fields](QWidget* dialog) {
        for (const auto& [nID, strText] : fields) {
            if (auto* edit = qobject_cast<QLineEdit*>(AfxFindControl(dialog, nID))) {
                edit->setText(QString::fromStdString(strText));
            }
        }
        if (auto* ok = qobject_cast<QPushButton*>(AfxFindControl(dialog, IDOK))) {
            ok->click();
        }
    });
}

}  // namespace DialogFiller
