// Runs a framework dialog modally and drives it the way a user does.
#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>

#include "framework/dialogs/CDialog.h"

namespace DialogDriver {

// Runs dlg.DoModal(); drive gets the dialog once it is up and must end it.
int RunModal(CDialog& dlg, const std::function<void(QDialog*)>& drive);

// The control of the dialog with that id, or null.
QWidget* Control(QDialog* dialog, int nID);
QLineEdit* Edit(QDialog* dialog, int nID);
QPushButton* Button(QDialog* dialog, int nID);

// Replaces the field's text as typed by the user.
void Type(QDialog* dialog, int nID, const QString& text);

}  // namespace DialogDriver
