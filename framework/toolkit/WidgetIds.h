// The ids that the framework keeps on the toolkit's objects: a dialog control's id on its
// widget, a menu item's or shortcut's command id on its action. The property names live only
// in WidgetIds.cpp; the framework and the tests that drive real widgets go through these.
#pragma once

#include <QObject>
#include <QWidget>

#include "framework/base/Types.h"

// The control id of the widget; 0 when it has none.
int AfxGetControlId(const QWidget* widget);
void AfxSetControlId(QWidget* widget, int nID);
// The first descendant of root with that control id, or null.
QWidget* AfxFindControl(const QWidget* root, int nID);

// The command id of a menu action or shortcut; 0 when it has none.
UINT AfxGetCommandId(const QObject* object);
void AfxSetCommandId(QObject* object, UINT nID);
