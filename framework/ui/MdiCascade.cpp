#include "framework/ui/MdiCascade.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>

namespace {

int CascadeStep(const QMdiSubWindow* sub) {
    const QStyle* style = sub->style();
    return style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub) +
           style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, sub);
}

// The child opened last that has a place of its own in the cascade (not minimized or
// maximized), other than sub.
const QMdiSubWindow* LastPlaced(QMdiArea* area, const QMdiSubWindow* sub) {
    const QList<QMdiSubWindow*> subs = area->subWindowList(QMdiArea::CreationOrder);
    for (auto it = subs.rbegin(); it != subs.rend(); ++it) {
        if (*it != sub && !(*it)->isMinimized() && !(*it)->isMaximized()) {
            return *it;
        }
    }
    return nullptr;
}

}  // namespace

QPoint AfxNextCascadePosition(QMdiArea* area, const QMdiSubWindow* sub) {
    const QRect room(QPoint(0, 0), area->viewport()->size());
    const QMdiSubWindow* last = LastPlaced(area, sub);
    if (last == nullptr) {
        return QPoint(0, 0);
    }
    const int step = CascadeStep(sub);
    const QPoint next = last->pos() + QPoint(step, step);
    return room.contains(QRect(next, sub->size())) ? next : QPoint(0, 0);
}
