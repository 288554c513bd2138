#include "framework/resources/AfxAccelerators.h"

#include <QKeySequence>
#include <QShortcut>

#include "framework/resources/AccelResource.h"
#include "framework/toolkit/WidgetIds.h"

namespace {

struct KeyMap {
    WORD vk;
    Qt::Key key;
};

const KeyMap kKeys[] = {
    {VK_BACK, Qt::Key_Backspace},
    {VK_INSERT, Qt::Key_Insert},
    {VK_DELETE, Qt::Key_Delete},
};

int QtKeyOf(WORD vk) {
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) {
        return vk;  // Qt's letter and digit keys are their ASCII codes too
    }
    if (vk >= VK_F1 && vk < VK_F1 + 24) {
        return Qt::Key_F1 + (vk - VK_F1);
    }
    for (const KeyMap& m : kKeys) {
        if (m.vk == vk) {
            return m.key;
        }
    }
    return 0;
}

QKeyCombination CombinationOf(const ACCEL& a) {
    Qt::KeyboardModifiers mods;
    if (a.fVirt & FCONTROL) {
        mods |= Qt::ControlModifier;
    }
    if (a.fVirt & FSHIFT) {
        mods |= Qt::ShiftModifier;
    }
    if (a.fVirt & FALT) {
        mods |= Qt::AltModifier;
    }
    return QKeyCombination(mods, static_cast<Qt::Key>(QtKeyOf(a.key)));
}

}  // namespace

BOOL AfxInstallAccelerators(QWidget* window, UINT nID, std::function<void(UINT)> execute) {
    const AFX_ACCEL_TABLE* table = AfxFindAccelTable(nID);
    if (table == nullptr) {
        return FALSE;
    }
    for (size_t i = 0; i < table->nCount; ++i) {
        const ACCEL& a = table->pEntries[i];
        if (!(a.fVirt & FVIRTKEY) || QtKeyOf(a.key) == 0) {
            continue;
        }
        auto* shortcut = new QShortcut(QKeySequence(CombinationOf(a)), window);
        shortcut->setContext(Qt::WindowShortcut);
        AfxSetCommandId(shortcut, static_cast<UINT>(a.cmd));
        const UINT cmd = a.cmd;
        QObject::connect(shortcut, &QShortcut::activated, shortcut,
                         [execute, cmd] { execute(cmd); });
    }
    return TRUE;
}
