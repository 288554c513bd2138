// Framework-internal: what the widget of an edit view asks of the view it belongs to. The view
// hands its widgets a host when it makes them, so the widgets know no view class.
#pragma once

class QKeyEvent;
class QWidget;

class AfxEditHost {
public:
    virtual ~AfxEditHost() = default;

    // Sends the characters a key press on the widget stands for to its view; false when the
    // key is no character key (those keep the widget's own handling) or the widget has no view.
    virtual bool SendCharKeys(QWidget* widget, const QKeyEvent* event) = 0;
    // The widget took the focus.
    virtual void FocusGained(QWidget* widget) = 0;
};
