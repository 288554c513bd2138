/*
 * Drives the text view of an open channel window with edits, selections, keys, copies, resizes and
 * paints chosen by the input. Edits go through the pane's window calls, while keys and paints go
 * straight to the widget behind it, so both routes act on the same text. CheckView tests length,
 * selection and top line after each step. The window outlives the input, so every run starts by
 * setting the limit and emptying the text.
 */
#include <QApplication>
#include <QImage>
#include <QKeyEvent>

#include "app/tolmaven.h"
#include "channel/tolmavw.h"
#include "framework/text/AfxTextModel.h"
#include "framework/text/AfxTextView.h"
#include "framework/ui/WndHandle.h"
#include "fuzz/FuzzTargets.h"

namespace {

constexpr std::size_t kMaxPiece = 1024;

struct Key {
    int nKey;
    Qt::KeyboardModifiers modifiers;
};

// Keys that move the caret, extend the selection, copy, select all, or type.
const Key kKeys[] = {
    {Qt::Key_Left, Qt::NoModifier},      {Qt::Key_Right, Qt::ShiftModifier},
    {Qt::Key_Up, Qt::ShiftModifier},     {Qt::Key_Down, Qt::NoModifier},
    {Qt::Key_Home, Qt::ShiftModifier},   {Qt::Key_End, Qt::NoModifier},
    {Qt::Key_PageUp, Qt::ShiftModifier}, {Qt::Key_PageDown, Qt::NoModifier},
    {Qt::Key_Left, Qt::ControlModifier}, {Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier},
    {Qt::Key_Home, Qt::ControlModifier}, {Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier},
    {Qt::Key_C, Qt::ControlModifier},    {Qt::Key_A, Qt::ControlModifier},
    {Qt::Key_X, Qt::NoModifier},         {Qt::Key_Return, Qt::NoModifier},
};

void PressKey(QWidget* widget, const Key& key) {
    // Only the X key carries text, so it is the one that tries to type a character; the others act
    // by key code and modifiers.
    const QString text = key.nKey == Qt::Key_X ? QStringLiteral("x") : QString();
    QKeyEvent press(QEvent::KeyPress, key.nKey, key.modifiers, text);
    // sendEvent delivers before it returns and does not take ownership, so the event can live on
    // the stack.
    QApplication::sendEvent(widget, &press);
}

void CheckView(const AfxTextView& view) {
    FuzzCheck(view.TextLength() <= view.Limit(), "pane length within the limit");
    int start = 0;
    int end = 0;
    view.SelectionUnits(start, end);
    // The selection must come back ordered and inside the text, also after positions given
    // reversed or out of range and after edits that shorten the text.
    FuzzCheck(0 <= start && start <= end && end <= view.TextLength(), "selection in the text");
    FuzzCheck(AfxTextModel::UnitsOf(view.AllText()) == view.TextLength(), "length of the text");
    FuzzCheck(view.TopLine() >= 0 && view.TopLine() < view.LineCount(), "top line is a line");
}

}  // namespace

void FuzzTextView(FuzzInput& input) {
    CTolmavenView* pPane = theApp.FindChannelPane("#view");
    // The cast gives null for a widget of another type, so the one check below covers a missing
    // window as well, before pPane is used.
    auto* view = pPane != nullptr ? dynamic_cast<AfxTextView*>(AfxWidget(pPane)) : nullptr;
    FuzzCheck(view != nullptr, "the view's channel window is open");
    pPane->SetLimitText(1 + input.Number(3000));
    pPane->SetWindowText("");
    QImage image(320, 200, QImage::Format_RGB32);
    while (!input.IsEmpty()) {
        // Taken anew for each step, since the edits and the limit change the length that positions
        // are drawn from.
        const int length = view->TextLength();
        switch (input.Byte() % 8) {
            case 0:
            case 1:
                // Moves to the end first, so this replacement appends; the next case replaces an
                // arbitrary range, with positions from -1 to one past the end.
                pPane->SetSel(length, length);
                pPane->ReplaceSel(CString(input.Bytes(kMaxPiece)));
                break;
            case 2:
                pPane->SetSel(input.Number(length + 2) - 1, input.Number(length + 2) - 1);
                pPane->ReplaceSel(CString(input.Bytes(kMaxPiece)));
                break;
            case 3:
                pPane->SetWindowText(CString(input.Bytes(kMaxPiece * 4)));
                break;
            case 4:
                pPane->SetSel(input.Number(length + 2) - 1, input.Number(length + 2) - 1,
                              input.Byte() % 2);
                break;
            case 5:
                PressKey(view, kKeys[input.Byte() % std::size(kKeys)]);
                break;
            case 6:
                view->Copy();
                // The text itself is not checked; the call is there to run the extraction on
                // whatever selection the earlier steps left.
                static_cast<void>(view->SelectedText());
                break;
            default:
                // A new size lays the view out again; the paint draws what is in sight.
                view->resize(40 + input.Number(600), 20 + input.Number(400));
                view->render(&image);
                break;
        }
        CheckView(*view);
    }
    // Paints the final state too, since the last steps may have changed the text after the last
    // paint, or the input may never have chosen one.
    view->render(&image);
}
