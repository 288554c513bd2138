#include "framework/text/AfxEditKeys.h"

#include <QKeyEvent>

#include "framework/ui/CEditView.h"
#include "framework/ui/WndHandle.h"

namespace {

constexpr UINT kAltFlag = 0x2000;     // the context bit: Alt was held
constexpr UINT kRepeatFlag = 0x4000;  // the previous-state bit: the key was already down
constexpr uint kBackspace = 8;
constexpr uint kTab = 9;
constexpr uint kLineFeed = 10;
constexpr uint kReturn = 13;
constexpr uint kEscape = 27;
constexpr uint kDelete = 127;

// The character codes a key press stands for, empty when it is not a character key (those
// keep the edit control's own handling: arrows, Delete, shortcuts).
QList<uint> CharCodes(const QKeyEvent* event) {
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
    if (ctrl || (mods & Qt::MetaModifier) != 0 || text.isEmpty()) {
        return {};
    }
    QList<uint> codes;
    for (const uint cp : text.toUcs4()) {
        if ((cp < 32 && cp != kTab && cp != kEscape) || cp == kDelete) {
            return {};
        }
        codes.append(cp);
    }
    return codes;
}

LPARAM CharParam(const QKeyEvent* event) {
    const UINT repeat = static_cast<UINT>(event->count() > 0 ? event->count() : 1) & 0xFFFF;
    UINT flags = event->nativeScanCode() & 0xFF;
    flags |= (event->modifiers() & Qt::AltModifier) != 0 ? kAltFlag : 0;
    flags |= event->isAutoRepeat() ? kRepeatFlag : 0;
    return static_cast<LPARAM>(repeat | (flags << 16));
}

}  // namespace

CEditView* AfxEditOwner(QWidget* widget) {
    CWnd* wnd = CWnd::FromHandle(AfxHandle(widget));
    return wnd != nullptr && wnd->IsKindOf(RUNTIME_CLASS(CEditView)) ? static_cast<CEditView*>(wnd)
                                                                     : nullptr;
}

bool AfxSendCharKeys(QWidget* widget, const QKeyEvent* event) {
    CEditView* owner = AfxEditOwner(widget);
    const QList<uint> codes = CharCodes(event);
    if (owner == nullptr || codes.isEmpty()) {
        return false;
    }
    const LPARAM param = CharParam(event);
    for (const uint code : codes) {
        // The handler may destroy the window; stop once it has gone.
        if (AfxEditOwner(widget) != owner) {
            break;
        }
        owner->SendMessage(WM_CHAR, code, param);
    }
    return true;
}
