// Framework-internal: where a new MDI child window opens. Each opens down and right of the one
// opened before it, by the height of a title bar, as the platform's cascade places windows; when
// the next would not fit in the client area, the cascade starts over at the top left.
#pragma once

#include <QPoint>

class QMdiArea;
class QMdiSubWindow;

QPoint AfxNextCascadePosition(QMdiArea* area, const QMdiSubWindow* sub);
