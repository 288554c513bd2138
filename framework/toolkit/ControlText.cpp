#include "framework/toolkit/ControlText.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "framework/toolkit/LabelledField.h"

QString AfxGetControlText(const QWidget* widget) {
    if (auto* edit = qobject_cast<const QLineEdit*>(widget)) {
        return edit->text();
    }
    if (auto* text = qobject_cast<const QPlainTextEdit*>(widget)) {
        return text->toPlainText().replace('\n', "\r\n");
    }
    if (auto* label = qobject_cast<const QLabel*>(widget)) {
        return label->text();
    }
    if (auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        return button->text();
    }
    return widget->windowTitle();
}

void AfxSetControlText(QWidget* widget, const QString& text) {
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        edit->setText(text);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
        plain->setPlainText(QString(text).replace("\r\n", "\n"));
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setText(text);
        AfxLabelTextChanged(label);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setText(text);
    } else {
        widget->setWindowTitle(text);
    }
}
