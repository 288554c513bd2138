#include "framework/resources/AfxMenuBar.h"

#include <QAction>
#include <QMenuBar>

#include "framework/base/AfxRes.h"
#include "framework/resources/AfxMenuEscape.h"
#include "framework/resources/MenuResource.h"
#include "framework/toolkit/QtText.h"
#include "framework/toolkit/WidgetIds.h"

namespace {

constexpr const char* kWindowListProperty = "afxWindowList";

bool IsWindowCommand(UINT nID) {
    return nID >= ID_WINDOW_NEW && nID <= ID_WINDOW_TILE_HORZ;
}

QString WindowEntryText(int index, const QString& title) {
    const int number = index + 1;
    return number <= 9 ? QString("&%1 %2").arg(number).arg(title)
                       : QString("%1 %2").arg(number).arg(title);
}

}  // namespace

AfxMenuBar::AfxMenuBar(QMainWindow* window, Hooks hooks)
    : m_window(window), m_hooks(std::move(hooks)) {}

std::vector<QMenu*> AfxMenuBar::Build(UINT nID) {
    std::vector<QMenu*> popups;
    const AFX_MENU* menu = AfxFindMenu(nID);
    if (menu == nullptr) {
        return popups;
    }
    for (size_t i = 0; i < menu->nCount; ++i) {
        const AFX_MENU_ENTRY& e = menu->pEntries[i];
        if (e.nFlags & MF_POPUP) {
            auto* popup = new QMenu(AfxToQString(std::string_view(e.pszText)), m_window);
            popup->installEventFilter(Escape());
            QObject::connect(popup, &QMenu::aboutToShow, popup, [this, popup] {
                if (popup == WindowPopup()) {
                    RefreshWindowList();
                }
                UpdateEnabled(popup);
            });
            popups.push_back(popup);
        } else if (popups.empty()) {
            continue;  // an item before any popup has nowhere to go
        } else if (e.nFlags & MF_SEPARATOR) {
            popups.back()->addSeparator();
        } else {
            QAction* action = popups.back()->addAction(AfxToQString(std::string_view(e.pszText)));
            AfxSetCommandId(action, e.nID);
            const UINT id = e.nID;
            QObject::connect(action, &QAction::triggered, action, [this, id] {
                if (m_hooks.execute) {
                    m_hooks.execute(id);
                }
            });
        }
    }
    return popups;
}

AfxMenuEscape* AfxMenuBar::Escape() {
    if (m_escape == nullptr) {
        m_escape = new AfxMenuEscape(m_window->menuBar());
    }
    return m_escape;
}

BOOL AfxMenuBar::Show(UINT nID) {
    if (m_window == nullptr) {
        return FALSE;
    }
    auto it = m_menus.find(nID);
    if (it == m_menus.end()) {
        std::vector<QMenu*> built = Build(nID);
        if (built.empty()) {
            return FALSE;
        }
        it = m_menus.emplace(nID, std::move(built)).first;
    }
    if (nID != m_nCurrent) {
        QMenuBar* bar = m_window->menuBar();
        bar->clear();
        for (QMenu* popup : it->second) {
            bar->addMenu(popup);
        }
        m_nCurrent = nID;
    }
    RefreshWindowList();
    return TRUE;
}

void AfxMenuBar::UpdateEnabled(QMenu* menu) {
    for (QAction* action : menu->actions()) {
        const UINT nID = AfxGetCommandId(action);
        if (action->property(kWindowListProperty).isValid()) {
            action->setEnabled(true);
        } else if (nID != 0 && m_hooks.isHandled) {
            action->setEnabled(m_hooks.isHandled(nID) != FALSE);
        }
    }
}

QMenu* AfxMenuBar::WindowPopup() const {
    const auto it = m_menus.find(m_nCurrent);
    if (it == m_menus.end()) {
        return nullptr;
    }
    for (QMenu* popup : it->second) {
        for (QAction* action : popup->actions()) {
            if (IsWindowCommand(AfxGetCommandId(action))) {
                return popup;
            }
        }
    }
    return nullptr;
}

void AfxMenuBar::RefreshWindowList() {
    QMenu* popup = WindowPopup();
    if (popup == nullptr) {
        return;
    }
    for (QAction* action : popup->actions()) {
        if (action->property(kWindowListProperty).isValid()) {
            popup->removeAction(action);
            action->deleteLater();
        }
    }
    const std::vector<QString> titles =
        m_hooks.windowTitles ? m_hooks.windowTitles() : std::vector<QString>{};
    if (titles.empty()) {
        return;
    }
    const int active = m_hooks.activeWindow ? m_hooks.activeWindow() : -1;
    QAction* separator = popup->addSeparator();
    separator->setProperty(kWindowListProperty, true);
    for (int i = 0; i < static_cast<int>(titles.size()); ++i) {
        QAction* action = popup->addAction(WindowEntryText(i, titles[static_cast<size_t>(i)]));
        action->setProperty(kWindowListProperty, true);
        AfxSetCommandId(action, AFX_IDM_FIRST_MDICHILD + static_cast<UINT>(i));
        action->setCheckable(true);
        action->setChecked(i == active);
        QObject::connect(action, &QAction::triggered, action, [this, i] {
            if (m_hooks.activateWindow) {
                m_hooks.activateWindow(i);
            }
        });
    }
}
