#include "framework/resources/QtIcon.h"

#include <QPainter>
#include <QPixmap>

#include "framework/resources/IconResource.h"

namespace {

QIcon StandIn() {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, 31, 31);
    return QIcon(pixmap);
}

}  // namespace

QIcon AfxLoadQIcon(UINT nID) {
    const AFX_ICON* icon = AfxFindIcon(nID);
    if (icon == nullptr || icon->nCount == 0) {
        return StandIn();
    }
    QIcon result;
    for (size_t i = 0; i < icon->nCount; ++i) {
        QPixmap pixmap;
        const AFX_ICON_IMAGE& image = icon->pEntries[i];
        if (pixmap.loadFromData(image.pData, static_cast<uint>(image.nSize), "PNG")) {
            result.addPixmap(pixmap);
        }
    }
    return result.isNull() ? StandIn() : result;
}
