// A message box is at least as wide as its whole caption, whatever the length of its text, so
// the title bar never cuts the caption short.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QStyle>
#include <QStyleOptionTitleBar>

#include "framework/base/AfxRes.h"
#include "framework/ui/AfxMessageBox.h"
#include "framework/ui/CWinApp.h"
#include "tests/harness/ModalDriver.h"

namespace {

// The width that a title bar as wide as the box leaves for its caption.
int CaptionRoom(const QWidget* box) {
    QStyleOptionTitleBar option;
    option.initFrom(box);
    option.titleBarFlags =
        Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    option.rect = QRect(0, 0, box->width(),
                        box->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, box));
    return box->style()
        ->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarLabel, box)
        .width();
}

struct CaptionCase {
    const char* caption;
    const char* text;
    UINT nType;
};

const CaptionCase kCases[] = {
    {"Tolmaven", "x", MB_OK},
    {"Tolmaven", "Please enter an integer.", MB_OK},
    {"Tolmaven", "Error: 10061 -- net/socket.cpp 94", MB_OK | MB_ICONSTOP},
    {"Tolmaven, a caption far longer than any text the box shows below it", "x",
     MB_YESNOCANCEL | MB_ICONQUESTION},
};

TEST(MessageBoxCaptionTest, TheBoxIsAtLeastAsWideAsItsWholeCaption) {
    for (const CaptionCase& c : kCases) {
        CWinApp app(c.caption);
        QString shown;
        int room = 0;
        int needed = 0;
        ModalDriver::OnNextModal(true, [&](QWidget* box) {
            shown = box->windowTitle();
            room = CaptionRoom(box);
            QFont bold = box->font();
            bold.setBold(true);
            needed = QFontMetrics(bold).horizontalAdvance(shown);
            auto* messageBox = static_cast<QMessageBox*>(box);
            QAbstractButton* button = messageBox->button(QMessageBox::Cancel);
            (button != nullptr ? button : messageBox->button(QMessageBox::Ok))->click();
        });
        AfxMessageBox(c.text, c.nType, 0);
        EXPECT_EQ(shown, c.caption);
        EXPECT_GE(room, needed) << c.caption << " / " << c.text;
    }
}

}  // namespace
