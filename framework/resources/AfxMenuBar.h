// Framework-internal: the menu bar of a top-level frame, built from menu resources. One menu
// resource is in force at a time; each popup grays, as it opens, every item that no command
// target handles; the popup holding the Window commands lists the open child windows.
#pragma once

#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QString>
#include <functional>
#include <map>
#include <vector>

#include "framework/base/Types.h"
#include "framework/resources/AfxMenuEscape.h"

class AfxMenuEscape;

class AfxMenuBar {
public:
    struct Hooks {
        std::function<BOOL(UINT)> isHandled;  // does the routing chain handle the id?
        std::function<void(UINT)> execute;    // runs a command through the routing chain
        std::function<std::vector<QString>()> windowTitles;  // open child windows, in order
        std::function<int()> activeWindow;                   // index of the active one, or -1
        std::function<void(int)> activateWindow;
    };

    AfxMenuBar(QMainWindow* window, Hooks hooks);

    // Puts menu resource nID in force; FALSE when there is no such menu.
    BOOL Show(UINT nID);
    Hooks& GetHooks() { return m_hooks; }
    // Rebuilds the list of child windows in the Window popup.
    void RefreshWindowList();

private:
    std::vector<QMenu*> Build(UINT nID);
    void UpdateEnabled(QMenu* menu);
    QMenu* WindowPopup() const;
    // The filter that makes one Escape in a popup end the menu mode; made with the bar.
    AfxMenuEscape* Escape();

    QPointer<QMainWindow> m_window;
    Hooks m_hooks;
    std::map<UINT, std::vector<QMenu*>> m_menus;
    UINT m_nCurrent = 0;
    QPointer<AfxMenuEscape> m_escape;
};
