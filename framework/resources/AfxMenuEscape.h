// Framework-internal: one Escape in a menu of the menu bar ends the menu mode. The toolkit
// closes the popup but keeps the bar in its keyboard mode, where the next letters open menus
// and run their items; this sends the bar the second Escape that gives the keys back to the
// window that had the focus.
#pragma once

#include <QObject>
#include <QPointer>

class QMenuBar;

class AfxMenuEscape : public QObject {
public:
    explicit AfxMenuEscape(QMenuBar* bar);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LeaveMenuMode();

    QPointer<QMenuBar> m_bar;
};
