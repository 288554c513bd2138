/*
 * Keeps a guarded pointer to the field in a dynamic property of the label, so a field that has
 * been deleted reads back as null and a later text change does nothing.
 */
#include "framework/toolkit/LabelledField.h"

#include <QPointer>
#include <QVariant>

namespace {

const char kFieldProperty[] = "afxLabelledField";

}  // namespace

void AfxLinkLabel(QLabel* label, QWidget* field) {
    label->setProperty(kFieldProperty, QVariant::fromValue(QPointer<QWidget>(field)));
}

void AfxLabelTextChanged(QLabel* label) {
    const QPointer<QWidget> field = label->property(kFieldProperty).value<QPointer<QWidget>>();
    if (field.isNull()) {
        return;
    }
    const std::string name = AfxLabelName(label->text().toUtf8().constData());
    field->setAccessibleName(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
}

std::string AfxLabelName(const char* pszText) {
    std::string name;
    for (const char* p = pszText != nullptr ? pszText : ""; *p != '\0'; ++p) {
        // A mark with nothing after it is kept: "A&&B: " gives "A&B", while "A&" stays as it is.
        if (*p == '&' && p[1] != '\0') {
            ++p;
        }
        name += *p;
    }
    while (!name.empty() && (name.back() == ':' || name.back() == ' ')) {
        name.pop_back();
    }
    return name;
}
