/*
 * Works out sizes and positions for MDI children inside the area's viewport. Cascading and tiling
 * both take their windows from Arranged, which restores maximized children and leaves out
 * minimized and hidden ones. Cascading and the placing of a single new child share CascadeStep, so
 * both move down and right by the same distance.
 */
#include "framework/ui/MdiCascade.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <algorithm>
#include <cmath>

namespace {

// Preferred minimum child size in pixels; a smaller viewport lowers it.
constexpr int kMinWidth = 480;
constexpr int kMinHeight = 360;

// One title bar plus one frame width, so the title of each window stays visible above the next
// one.
int CascadeStep(const QMdiSubWindow* sub) {
    const QStyle* style = sub->style();
    return style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub) +
           style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, sub);
}

// The child opened last that has a place of its own in the cascade (not minimized or
// maximized), other than sub.
const QMdiSubWindow* LastPlaced(QMdiArea* area, const QMdiSubWindow* sub) {
    const QList<QMdiSubWindow*> subs = area->subWindowList(QMdiArea::CreationOrder);
    // Walks backwards through creation order, so the newest suitable child is found first.
    for (auto it = subs.rbegin(); it != subs.rend(); ++it) {
        if (*it != sub && !(*it)->isMinimized() && !(*it)->isMaximized()) {
            return *it;
        }
    }
    return nullptr;
}

// The children that take part in an arrangement, in the order they were opened: the minimized
// ones keep their icons' places. A maximized one is shown normal first.
QList<QMdiSubWindow*> Arranged(QMdiArea* area) {
    QList<QMdiSubWindow*> arranged;
    for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder)) {
        if (sub->isMinimized() || sub->isHidden()) {
            continue;
        }
        if (sub->isMaximized()) {
            sub->showNormal();
        }
        arranged.append(sub);
    }
    return arranged;
}

}  // namespace

QSize AfxDefaultChildSize(QMdiArea* area) {
    const QSize room = area->viewport()->size();
    // Three quarters of the room, but at least the minimum, and never more than the room. A 1000
    // by 400 viewport gives 750 by 360: 300 would be under the minimum height. A width of 400
    // gives 400.
    return QSize(std::max(room.width() * 3 / 4, std::min(kMinWidth, room.width())),
                 std::max(room.height() * 3 / 4, std::min(kMinHeight, room.height())));
}

void AfxCascadeChildren(QMdiArea* area) {
    const QRect room(QPoint(0, 0), area->viewport()->size());
    const QSize size = AfxDefaultChildSize(area);
    QPoint next(0, 0);
    for (QMdiSubWindow* sub : Arranged(area)) {
        // Starts again at the top left once a window would cross an edge. In a 1000 by 800 room
        // with a step of 30, windows of 750 by 600 fit at offsets 0 to 180, and the eighth returns
        // to 0.
        if (!room.contains(QRect(next, size))) {
            next = QPoint(0, 0);
        }
        sub->setGeometry(QRect(next, size));
        sub->raise();
        const int step = CascadeStep(sub);
        next += QPoint(step, step);
    }
    if (QMdiSubWindow* active = area->activeSubWindow()) {
        // The loop leaves the last window on top, so the active one is brought back to the front.
        active->raise();
    }
}

void AfxTileChildren(QMdiArea* area) {
    const QList<QMdiSubWindow*> subs = Arranged(area);
    // With no windows, columns would be 0 and the row division below would fail.
    if (subs.isEmpty()) {
        return;
    }
    const QSize room = area->viewport()->size();
    const int count = static_cast<int>(subs.size());
    // The grid is as near square as the count allows: 5 windows give 3 columns and 2 rows, with 2
    // windows in the last row.
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    const int rows = (count + columns - 1) / columns;
    for (int i = 0; i < count; ++i) {
        const int row = i / columns;
        // The last row's windows share its width among themselves.
        const int inRow = row == rows - 1 ? count - row * columns : columns;
        const int column = i % columns;
        const int x = room.width() * column / inRow;
        const int y = room.height() * row / rows;
        // Measured to the next column's edge, so rounding leaves no gaps: 1000 pixels over 3
        // columns give widths 333, 333 and 334.
        const int width = room.width() * (column + 1) / inRow - x;
        const int height = room.height() * (row + 1) / rows - y;
        subs[static_cast<int>(i)]->setGeometry(x, y, width, height);
    }
}

QPoint AfxNextCascadePosition(QMdiArea* area, const QMdiSubWindow* sub) {
    const QRect room(QPoint(0, 0), area->viewport()->size());
    const QMdiSubWindow* last = LastPlaced(area, sub);
    if (last == nullptr) {
        return QPoint(0, 0);
    }
    const int step = CascadeStep(sub);
    // Steps from where the last child is now, so the cascade follows a window the user has moved.
    const QPoint next = last->pos() + QPoint(step, step);
    // A child that would not fit entirely in the room goes to the top left corner.
    return room.contains(QRect(next, sub->size())) ? next : QPoint(0, 0);
}
