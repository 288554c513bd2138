// Framework-internal state of a frame window.
#pragma once

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "framework/resources/AfxMenuBar.h"

class CMDIChildWnd;

struct AfxFrameState {
    QPointer<QWidget> activeViewWidget;   // the widget of the active view, to know it lives
    std::unique_ptr<AfxMenuBar> menuBar;  // top-level frames
    QPointer<QMdiArea> mdiArea;           // MDI main frame
    CMDIChildWnd* activeChild = nullptr;  // MDI main frame: the last activated child
    bool destroying = false;              // MDI main frame: its children are being destroyed
    QPointer<QMdiSubWindow> subWindow;    // MDI child frame
};
