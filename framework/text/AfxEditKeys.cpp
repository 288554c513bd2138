/*
 * Translates a Qt key press into what WM_CHAR carries: AfxCharCodes gives the characters and
 * AfxCharParam the packed parameter. Keys with a fixed code are tested first, and the event's own
 * text is used only after them.
 */
#include "framework/text/AfxEditKeys.h"

#include <QKeyEvent>

namespace {

constexpr UINT kAltFlag = 0x2000;     // the context bit: Alt was held
constexpr UINT kRepeatFlag = 0x4000;  // the previous-state bit: the key was already down
constexpr uint kBackspace = 8;
constexpr uint kTab = 9;
constexpr uint kLineFeed = 10;
constexpr uint kReturn = 13;
constexpr uint kEscape = 27;
constexpr uint kDelete = 127;

}  // namespace

QList<uint> AfxCharCodes(const QKeyEvent* event) {
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool ctrl = (mods & Qt::ControlModifier) != 0;
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        return {ctrl ? kLineFeed : kReturn};
    }
    if (ctrl && key == Qt::Key_M) {
        return {kReturn};
    }
    if (key == Qt::Key_Backspace && !ctrl) {
        return {kBackspace};
    }
    const QString text = event->text();
    // Text that comes with Ctrl or Meta held belongs to a shortcut, so it is not typed.
    if (ctrl || (mods & Qt::MetaModifier) != 0 || text.isEmpty()) {
        return {};
    }
    QList<uint> codes;
    // Going by code points keeps a surrogate pair as one code.
    for (const uint cp : text.toUcs4()) {
        if ((cp < 32 && cp != kTab && cp != kEscape) || cp == kDelete) {
            return {};
        }
        codes.append(cp);
    }
    return codes;
}

LPARAM AfxCharParam(const QKeyEvent* event) {
    const UINT repeat = static_cast<UINT>(event->count() > 0 ? event->count() : 1) & 0xFFFF;
    UINT flags = event->nativeScanCode() & 0xFF;
    flags |= (event->modifiers() & Qt::AltModifier) != 0 ? kAltFlag : 0;
    flags |= event->isAutoRepeat() ? kRepeatFlag : 0;
    // Repeat 1 and scan code 0x1E with Alt held give flags 0x201E and the result 0x201E0001.
    return static_cast<LPARAM>(repeat | (flags << 16));
}
