// Framework-internal: installs an accelerator table on a top-level window as shortcuts that
// work whatever widget of the window has the focus.
#pragma once

#include <QWidget>
#include <functional>

#include "framework/base/Types.h"

// FALSE when there is no table nID.
BOOL AfxInstallAccelerators(QWidget* window, UINT nID, std::function<void(UINT)> execute);
