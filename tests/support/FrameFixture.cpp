/*
 * Finds menu bar popups by title and their actions by command id, and maps two commands to the
 * counting application object's handlers.
 */
#include "tests/support/FrameFixture.h"

#include "framework/toolkit/WidgetIds.h"

BEGIN_MESSAGE_MAP(CountingApp, CWinApp)
ON_COMMAND(ID_FILE_NEW, OnFileNew)
ON_COMMAND(32772, OnSendMessage)
END_MESSAGE_MAP()

QStringList PopupTitles(CWnd* pFrame) {
    QStringList titles;
    for (QAction* action : MainWindowOf(pFrame)->menuBar()->actions()) {
        titles << action->text();
    }
    return titles;
}

QMenu* Popup(CWnd* pFrame, const QString& title) {
    for (QAction* action : MainWindowOf(pFrame)->menuBar()->actions()) {
        // The match is exact, so title needs the & of a mnemonic where the menu text has one.
        if (action->text() == title) {
            return action->menu();
        }
    }
    return nullptr;
}

void OpenPopup(QMenu* menu) {
    // The connected slots run directly; the menu itself is not shown.
    emit menu->aboutToShow();
}

QAction* ActionWithId(QMenu* menu, UINT nID) {
    for (QAction* action : menu->actions()) {
        if (AfxGetCommandId(action) == nID) {
            return action;
        }
    }
    return nullptr;
}
