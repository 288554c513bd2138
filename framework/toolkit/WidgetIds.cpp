/*
 * Stores each id as a dynamic property of the object itself, so it needs no table and goes away
 * with the object.
 */
#include "framework/toolkit/WidgetIds.h"

#include <QVariant>

namespace {

constexpr const char* kControlIdProperty = "afxCtrlId";
constexpr const char* kCommandIdProperty = "afxCmdId";

}  // namespace

int AfxGetControlId(const QWidget* widget) {
    return widget != nullptr ? widget->property(kControlIdProperty).toInt() : 0;
}

void AfxSetControlId(QWidget* widget, int nID) {
    widget->setProperty(kControlIdProperty, nID);
}

QWidget* AfxFindControl(const QWidget* root, int nID) {
    if (root == nullptr) {
        return nullptr;
    }
    // An unset property reads as 0, so a search for 0 finds the first descendant without an id;
    // root itself is not tested.
    for (QWidget* child : root->findChildren<QWidget*>()) {
        if (AfxGetControlId(child) == nID) {
            return child;
        }
    }
    return nullptr;
}

UINT AfxGetCommandId(const QObject* object) {
    return object != nullptr ? object->property(kCommandIdProperty).toUInt() : 0;
}

void AfxSetCommandId(QObject* object, UINT nID) {
    object->setProperty(kCommandIdProperty, nID);
}
