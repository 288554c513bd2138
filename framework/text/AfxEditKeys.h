// Framework-internal key handling shared by the widgets of edit views: character keys reach
// the owning view's message map as WM_CHAR (the character, repeat count | flags << 16).
#pragma once

class CEditView;
class QKeyEvent;
class QWidget;

// The edit view attached to the widget, or null once it has gone.
CEditView* AfxEditOwner(QWidget* widget);
// Sends the characters a key press stands for to the widget's view; false when the key is no
// character key (those keep the widget's own handling) or the widget has no view.
bool AfxSendCharKeys(QWidget* widget, const QKeyEvent* event);
