// Framework-internal: where MDI child windows go. Each new one opens down and right of the one
// opened before it, by the height of a title bar, as the platform's cascade places windows;
// when the next would not fit in the client area, the cascade starts over at the top left.
// Cascade arranges the open windows in the same steps at the size new windows open with;
// Tile shares the client area out among them in a grid.
#pragma once

#include <QPoint>
#include <QSize>

class QMdiArea;
class QMdiSubWindow;

// Three quarters of the client area, but not smaller than a usable window.
QSize AfxDefaultChildSize(QMdiArea* area);
QPoint AfxNextCascadePosition(QMdiArea* area, const QMdiSubWindow* sub);
void AfxCascadeChildren(QMdiArea* area);
void AfxTileChildren(QMdiArea* area);
