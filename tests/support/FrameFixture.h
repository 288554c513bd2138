// Helpers for tests of frames, menus and keys: a main MDI frame loaded from resource 128 with
// a stand-in application object whose command handlers count their calls.
#pragma once

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>
#include <map>

#include "framework/base/AfxRes.h"
#include "framework/ui/CMDIChildWnd.h"
#include "framework/ui/CMDIFrameWnd.h"
#include "framework/ui/CWinApp.h"
#include "framework/ui/WndHandle.h"

// Counts the commands that reach the application object; stands in for theApp while alive.
class CountingApp : public CWinApp {
public:
    CountingApp() : CWinApp("Tolmaven") {}
    BOOL SaveAllModified() override { return m_bAllowExit; }

    std::map<UINT, int> m_calls;
    BOOL m_bAllowExit = TRUE;

    void OnFileNew() { ++m_calls[ID_FILE_NEW]; }
    void OnSendMessage() { ++m_calls[32772]; }

    DECLARE_MESSAGE_MAP()
};

inline QMainWindow* MainWindowOf(CWnd* pFrame) {
    return static_cast<QMainWindow*>(AfxWidget(pFrame));
}

// The popup titles of a frame's menu bar.
QStringList PopupTitles(CWnd* pFrame);
// The popup of the menu bar with that title, or null.
QMenu* Popup(CWnd* pFrame, const QString& title);
// Runs what the framework runs when the popup opens (graying, window list).
void OpenPopup(QMenu* menu);
// The action of a popup with that command id, or null.
QAction* ActionWithId(QMenu* menu, UINT nID);
