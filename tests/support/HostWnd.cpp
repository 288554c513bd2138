/*
 * Attaches a new parentless widget first, because the resize goes through it.
 */
#include "tests/support/HostWnd.h"

#include <QWidget>

#include "framework/ui/WndHandle.h"

HostWnd::HostWnd() {
    AttachHandle(AfxHandle(new QWidget));
    AfxWidget(this)->resize(400, 300);
}
