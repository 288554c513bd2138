// Framework-internal: the text of a control as the platform's controls give it. A multi-line
// edit field reads back with CR LF line ends; a window that is no control gives its caption.
#pragma once

#include <QString>
#include <QWidget>

QString AfxGetControlText(const QWidget* widget);
void AfxSetControlText(QWidget* widget, const QString& text);
