// Framework-internal: keeps a one-line edit field free of line breaks, as a one-line edit
// control is. Text pasted or set into the field is taken up to its first CR, LF or NUL; what
// followed it, up to the caret, is dropped.
#pragma once

#include <QValidator>

class AfxSingleLineValidator : public QValidator {
public:
    explicit AfxSingleLineValidator(QObject* parent) : QValidator(parent) {}

    State validate(QString& input, int& pos) const override;
};
