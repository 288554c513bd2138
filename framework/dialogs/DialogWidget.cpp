/*
 * Turns a dialog template into Qt widgets and routes their input to the attached window as
 * WM_COMMAND messages. Build derives the pixel scale from the template's font, creates the
 * controls through MakeControl, then links labels and tab order. Afterwards button clicks, Escape
 * and closing meet in SendCommand, while eventFilter handles Enter for multi-line fields that do
 * not take it themselves.
 */
#include "framework/dialogs/DialogWidget.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>
#include <vector>

#include "framework/dialogs/AfxSingleLineValidator.h"
#include "framework/dialogs/DialogLabels.h"
#include "framework/resources/QtIcon.h"
#include "framework/toolkit/LabelledField.h"
#include "framework/toolkit/QtText.h"
#include "framework/toolkit/WidgetIds.h"
#include "framework/ui/WndHandle.h"

namespace {

constexpr int kIconSize = 32;  // an icon control shows the icon at its own size

// A null text becomes an empty one, because a string_view must not be built from a null pointer.
QString TextOf(const char* text) {
    return AfxToQString(std::string_view(text != nullptr ? text : ""));
}

// Qt reports the main Enter key as Key_Return and the one on the keypad as Key_Enter.
bool IsEnter(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

}  // namespace

AfxDialogWidget::AfxDialogWidget(const AFX_DLGTEMPLATE& dialogTemplate, QWidget* parent)
    : QDialog(parent) {
    Build(dialogTemplate);
}

// Multiplies before dividing, so that only the final result is truncated. With base units 6 and
// 13, x 7 gives 42 / 4 = 10 and y 14 gives 182 / 8 = 22.
QRect AfxDialogWidget::Scale(int x, int y, int cx, int cy) const {
    return QRect(x * m_baseX / 4, y * m_baseY / 8, cx * m_baseX / 4, cy * m_baseY / 8);
}

void AfxDialogWidget::Build(const AFX_DLGTEMPLATE& t) {
    // The font has to come first: the base units are measured from it, Scale depends on those, and
    // MakeControl measures its labels with font().
    QFont font(TextOf(t.pszFaceName), t.nPointSize);
    font.setStyleHint(QFont::SansSerif);
    setFont(font);
    // The dialog base units of the font, as the platform computes them.
    const QFontMetrics metrics(font);
    const int alphabetWidth =
        metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The string has 52 letters, so this is their average width rounded to the nearest pixel: 338
    // gives 13, then (13 + 1) / 2 = 7 for an average of 6.5. The lower bound of 1 keeps
    // coordinates from collapsing to zero.
    m_baseX = std::max(1, (alphabetWidth / 26 + 1) / 2);
    m_baseY = std::max(1, metrics.height());

    setWindowTitle(TextOf(t.pszCaption));
    // CustomizeWindowHint switches off Qt's default title bar buttons, so a close button appears
    // only when the template has WS_SYSMENU.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (t.dwStyle & WS_SYSMENU) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    }
    setWindowFlags(flags);
    setFixedSize(Scale(0, 0, t.cx, t.cy).size());

    // All controls are created before any are linked, since a label may stand after its field in
    // the template. The index in this vector equals the index in pItems.
    std::vector<QWidget*> controls;
    for (size_t i = 0; i < t.nItems; ++i) {
        controls.push_back(MakeControl(t.pItems[i]));
    }
    QWidget* previous = nullptr;
    for (size_t i = 0; i < t.nItems; ++i) {
        QWidget* control = controls[i];
        // Screen readers name a field by its label, also when the label's text is set later;
        // the label's text stays as it is shown.
        if (const AFX_DLGITEM* label = AfxFindDialogLabel(t, i)) {
            control->setAccessibleName(TextOf(AfxLabelName(label->pszText).c_str()));
            // The cast holds because AfxFindDialogLabel returns only static items, for which
            // MakeControl creates a QLabel. The pointer difference recovers the item's index.
            AfxLinkLabel(static_cast<QLabel*>(controls[static_cast<size_t>(label - t.pItems)]),
                         control);
        }
        // Statics get NoFocus in MakeControl and stay out of the chain; the remaining controls are
        // linked pairwise in template order.
        if (control->focusPolicy() == Qt::NoFocus) {
            continue;
        }
        if (previous != nullptr) {
            setTabOrder(previous, control);
        } else {
            m_firstTabStop = control;
        }
        previous = control;
    }
}

QWidget* AfxDialogWidget::MakeControl(const AFX_DLGITEM& item) {
    QWidget* control = nullptr;
    const QRect rect = Scale(item.x, item.y, item.cx, item.cy);
    const QString text = TextOf(item.pszText);
    switch (item.nClass) {
        case AFX_CTRL_BUTTON: {
            auto* button = new QPushButton(text, this);
            // With auto-default on, a button that has the focus takes over as the default button,
            // so Enter presses it.
            button->setAutoDefault(true);
            button->setDefault((item.dwStyle & 0x0F) == BS_DEFPUSHBUTTON);
            // The id is copied into the lambda, which runs long after the reference to the item
            // has gone.
            const int id = item.nID;
            connect(button, &QPushButton::clicked, this, [this, id] { SendCommand(id); });
            control = button;
            break;
        }
        case AFX_CTRL_STATIC: {
            auto* label = new QLabel(this);
            // The low four bits hold the kind of static, a value rather than separate flags, so
            // they are masked and compared as a whole.
            if ((item.dwStyle & 0x0F) == SS_ICON) {
                label->setPixmap(AfxLoadQIcon(item.nIcon).pixmap(kIconSize, kIconSize));
                label->setGeometry(rect.x(), rect.y(), kIconSize, kIconSize);
                control = label;
                break;
            }
            label->setText(text);
            label->setTextFormat(Qt::PlainText);
            label->setWordWrap(true);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            // A label never cuts its text: it is at least one line high and, on one line,
            // as wide as its text.
            const QFontMetrics metrics(font());
            QRect fitted = rect;
            fitted.setHeight(std::max(rect.height(), metrics.height()));
            // Less than two lines of height counts as a one-line label. With a 16-pixel line, a
            // label 20 high is widened to fit its text, while one 40 high keeps its width and
            // wraps.
            if (rect.height() < 2 * metrics.height()) {
                fitted.setWidth(std::max(rect.width(), metrics.horizontalAdvance(text) + 1));
            }
            label->setGeometry(fitted);
            control = label;
            break;
        }
        case AFX_CTRL_EDIT:
            if (item.dwStyle & ES_MULTILINE) {
                auto* edit = new QPlainTextEdit(this);
                edit->setLineWrapMode(QPlainTextEdit::NoWrap);
                edit->setTabChangesFocus(true);
                edit->setVerticalScrollBarPolicy(
                    (item.dwStyle & WS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
                edit->setHorizontalScrollBarPolicy(
                    (item.dwStyle & WS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
                // Without ES_WANTRETURN, Enter belongs to the dialog, so the key is intercepted
                // before the editor turns it into a line break.
                if (!(item.dwStyle & ES_WANTRETURN)) {
                    edit->installEventFilter(this);
                }
                control = edit;
            } else {
                auto* edit = new QLineEdit(this);
                edit->setFrame((item.dwStyle & WS_BORDER) != 0);
                // The field is the validator's parent and deletes it.
                edit->setValidator(new AfxSingleLineValidator(edit));
                if (item.dwStyle & ES_PASSWORD) {
                    edit->setEchoMode(QLineEdit::Password);
                }
                control = edit;
            }
            break;
    }
    // Statics have already set their own geometry, which may be larger than the template's
    // rectangle.
    if (item.nClass != AFX_CTRL_STATIC) {
        control->setGeometry(rect);
    }
    AfxSetControlId(control, item.nID);
    // A control without WS_TABSTOP can still be focused with the mouse, but the Tab key passes
    // over it.
    if (!(item.dwStyle & WS_TABSTOP) && item.nClass != AFX_CTRL_STATIC) {
        control->setFocusPolicy(Qt::ClickFocus);
    }
    if (item.nClass == AFX_CTRL_STATIC) {
        control->setFocusPolicy(Qt::NoFocus);
    }
    return control;
}

void AfxDialogWidget::FocusFirstTabStop() {
    if (m_firstTabStop != nullptr) {
        // The tab reason makes a single-line field select its contents, as if the user had tabbed
        // into it.
        m_firstTabStop->setFocus(Qt::TabFocusReason);
    }
}

// Qt calls this for Escape and for closing the dialog. It only sends the command, so the dialog
// stays open unless the window's handler ends it.
void AfxDialogWidget::reject() {
    SendCommand(IDCANCEL);
}

// With no window attached, IDCANCEL still closes the dialog and other commands are dropped. The
// base class's reject is called by name, because the override would come straight back here.
void AfxDialogWidget::SendCommand(int nID) {
    if (CWnd* dialog = CWnd::FromHandle(AfxHandle(this))) {
        dialog->SendMessage(WM_COMMAND, static_cast<WPARAM>(nID));
    } else if (nID == IDCANCEL) {
        QDialog::reject();
    }
}

// Looks for the current default, which may be an auto-default button rather than the template's. A
// hidden or disabled button is skipped, and without a match nothing happens.
void AfxDialogWidget::PressDefaultButton() {
    for (QPushButton* button : findChildren<QPushButton*>()) {
        if (button->isDefault() && button->isVisible() && button->isEnabled()) {
            button->click();
            return;
        }
    }
}

bool AfxDialogWidget::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return QDialog::eventFilter(watched, event);
    }
    auto* key = static_cast<QKeyEvent*>(event);
    if (!IsEnter(key)) {
        return QDialog::eventFilter(watched, event);
    }
    if (key->modifiers() & Qt::ControlModifier) {
        // The cast relies on MakeControl installing this filter on QPlainTextEdit controls only.
        static_cast<QPlainTextEdit*>(watched)->insertPlainText("\n");
    } else {
        PressDefaultButton();
    }
    // Reports the key as handled, so the editor does not add a line break of its own.
    return true;
}
