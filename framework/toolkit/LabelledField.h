// Framework-internal: the field a dialog's label names. A field's accessible name follows its
// label's text, also when the dialog sets that text after the template made it.
#pragma once

#include <QLabel>
#include <QWidget>
#include <string>

// A label's text as a name: without its mnemonic marks ("&&" stays one '&') and without a
// colon at its end.
std::string AfxLabelName(const char* pszText);

void AfxLinkLabel(QLabel* label, QWidget* field);
// The label's text changed: the field it names takes it as its name.
void AfxLabelTextChanged(QLabel* label);
