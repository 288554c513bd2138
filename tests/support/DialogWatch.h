// Rejects and counts every dialog (not message box) that opens while it lives: for checks that
// an action shows no dialog. Dialogs are modal, so one that the action opens comes and goes
// within the action's call.
#pragma once

#include <QTimer>

class DialogWatch {
public:
    DialogWatch();
    int Seen() const { return m_nSeen; }

private:
    QTimer m_timer;
    int m_nSeen = 0;
};
