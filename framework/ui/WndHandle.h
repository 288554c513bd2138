// Framework-internal link between a CWnd and its widget.
#pragma once

#include <QWidget>

#include "framework/ui/CWnd.h"

inline QWidget* AfxWidget(HWND hWnd) {
    return reinterpret_cast<QWidget*>(hWnd);
}
inline QWidget* AfxWidget(const CWnd* pWnd) {
    return pWnd != nullptr ? AfxWidget(pWnd->m_hWnd) : nullptr;
}
inline HWND AfxHandle(QWidget* widget) {
    return reinterpret_cast<HWND>(widget);
}

// The window attached to widget or to its nearest ancestor, or null.
CWnd* AfxWndFromWidgetOrParent(QWidget* widget);
