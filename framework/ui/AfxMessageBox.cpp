#include "framework/ui/AfxMessageBox.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QSpacerItem>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <algorithm>

#include "framework/base/AfxRes.h"
#include "framework/toolkit/QtText.h"
#include "framework/ui/CWinApp.h"

namespace {

CString Caption() {
    CWinApp* app = AfxGetApp();
    if (app != nullptr && !app->m_strAppName.IsEmpty()) {
        return app->m_strAppName;
    }
    CString title;
    title.LoadString(AFX_IDS_APP_TITLE);
    return title;
}

QMessageBox::Icon IconOf(UINT nType) {
    switch (nType & MB_ICONMASK) {
        case MB_ICONSTOP:
            return QMessageBox::Critical;
        case MB_ICONQUESTION:
            return QMessageBox::Question;
        case MB_ICONEXCLAMATION:
            return QMessageBox::Warning;
        case MB_ICONINFORMATION:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

struct ButtonSet {
    UINT nType;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton escape;
};

const ButtonSet kButtonSets[] = {
    {MB_OK, QMessageBox::Ok, QMessageBox::Ok},
    {MB_OKCANCEL, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel},
    {MB_YESNOCANCEL, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel},
    {MB_YESNO, QMessageBox::Yes | QMessageBox::No, QMessageBox::No},
};

int ResultOf(int button) {
    switch (button) {
        case QMessageBox::Cancel:
            return IDCANCEL;
        case QMessageBox::Yes:
            return IDYES;
        case QMessageBox::No:
            return IDNO;
        default:
            return IDOK;
    }
}

// The width a title bar needs to show the whole caption: the caption in a bold face (title bars
// often use one) of the box's font or the desktop's title font, whichever is wider, and what the
// style or a window manager puts beside it (icon, buttons).
int CaptionWidth(const QWidget* box, const QString& caption) {
    constexpr int kProbeWidth = 1000;
    constexpr int kWindowManagerButtons = 5;
    QStyleOptionTitleBar option;
    option.initFrom(box);
    option.text = caption;
    option.titleBarFlags =
        Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    option.rect = QRect(0, 0, kProbeWidth,
                        box->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, box));
    const QRect label =
        box->style()->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarLabel, box);
    int textWidth = 0;
    for (QFont font : {box->font(), QFontDatabase::systemFont(QFontDatabase::TitleFont)}) {
        font.setBold(true);
        textWidth = std::max(textWidth, QFontMetrics(font).horizontalAdvance(caption));
    }
    // Window managers draw their own title bars, often with more buttons than the style's
    // (an icon, minimize, maximize and close beside the caption): room for that many.
    const int buttons = kWindowManagerButtons * option.rect.height();
    return textWidth + std::max(kProbeWidth - label.width(), buttons);
}

// A message box sizes itself by its text; a short text would leave the caption cut off.
void FitCaption(QMessageBox* box) {
    auto* layout = qobject_cast<QGridLayout*>(box->layout());
    if (layout == nullptr) {
        return;
    }
    const int margins = layout->contentsMargins().left() + layout->contentsMargins().right();
    const int width = CaptionWidth(box, box->windowTitle()) - margins;
    layout->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                    layout->rowCount(), 0, 1, layout->columnCount());
}

}  // namespace

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT) {
    // On the heap and watched: the parent window may go while the box is open (its modal
    // loop goes on dispatching), and it takes its child boxes with it.
    QPointer<QMessageBox> box = new QMessageBox(QApplication::activeWindow());
    box->setWindowTitle(AfxToQString(Caption()));
    box->setText(AfxToQString(std::string_view(lpszText != nullptr ? lpszText : "")));
    box->setIcon(IconOf(nType));
    const ButtonSet* set = &kButtonSets[0];
    for (const ButtonSet& candidate : kButtonSets) {
        if (candidate.nType == (nType & MB_TYPEMASK)) {
            set = &candidate;
        }
    }
    box->setStandardButtons(set->buttons);
    box->setEscapeButton(set->escape);
    FitCaption(box);
    const int button = box->exec();
    if (box.isNull()) {
        return ResultOf(set->escape);
    }
    delete box;
    return ResultOf(button);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT) {
    CString text;
    text.LoadString(nIDPrompt);
    return AfxMessageBox(text, nType, 0);
}
