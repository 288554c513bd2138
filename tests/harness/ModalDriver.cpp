/*
 * Finds the active modal widget by polling from timers, since the call that opened it is still
 * inside its own event loop, which delivers the ticks. OnNextModal runs a chain of single shots
 * that serves one widget, while AutoAnswer keeps a repeating timer as long as it lives. Both look
 * through FindModal, and a message box is recorded before it is pressed.
 */
#include "tests/harness/ModalDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <vector>

namespace ModalDriver {

namespace {

QWidget* FindModal(bool wantMessageBox) {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible()) {
        return nullptr;
    }
    const bool isBox = qobject_cast<QMessageBox*>(modal) != nullptr;
    return isBox == wantMessageBox ? modal : nullptr;
}

// The budget shrinks by 5 per look and is not measured by a clock: a timeout of 10 looks at 10, 5
// and 0, then gives up without running action.
void Poll(bool wantMessageBox, std::function<void(QWidget*)> action, int remainingMs) {
    QWidget* modal = FindModal(wantMessageBox);
    if (modal != nullptr) {
        action(modal);
        return;
    }
    if (remainingMs <= 0) {
        return;
    }
    QTimer::singleShot(5, [=] { Poll(wantMessageBox, action, remainingMs - 5); });
}

void Record(QMessageBox* box, MessageBoxRecord& record) {
    record.seen = true;
    record.caption = box->windowTitle();
    record.text = box->text();
    record.icon = box->icon();
}

void Press(QMessageBox* box, QMessageBox::StandardButton button) {
    QAbstractButton* b = box->button(button);
    if (b != nullptr) {
        b->click();
    } else {
        // A box without the wanted button is still dismissed, or its event loop would go on and
        // block the test.
        box->reject();
    }
}

}  // namespace

void OnNextModal(bool wantMessageBox, std::function<void(QWidget*)> action, int timeoutMs) {
    QTimer::singleShot(0, [=] { Poll(wantMessageBox, action, timeoutMs); });
}

std::shared_ptr<MessageBoxRecord> AnswerNextMessageBox(QMessageBox::StandardButton button,
                                                       int timeoutMs) {
    // Shared with the callback, so it stays valid whichever side lets go first; seen stays false
    // when no box came in time.
    auto record = std::make_shared<MessageBoxRecord>();
    OnNextModal(
        true,
        [record, button](QWidget* w) {
            auto* box = static_cast<QMessageBox*>(w);
            Record(box, *record);
            Press(box, button);
        },
        timeoutMs);
    return record;
}

struct AutoAnswer::Impl {
    QTimer timer;
    std::vector<MessageBoxRecord> records;
};

AutoAnswer::AutoAnswer(QMessageBox::StandardButton button) : m_impl(std::make_unique<Impl>()) {
    m_impl->timer.setInterval(5);
    QObject::connect(&m_impl->timer, &QTimer::timeout, [this, button] {
        auto* box = qobject_cast<QMessageBox*>(FindModal(true));
        if (box != nullptr) {
            MessageBoxRecord record;
            Record(box, record);
            m_impl->records.push_back(record);
            Press(box, button);
        }
    });
    m_impl->timer.start();
}

AutoAnswer::~AutoAnswer() = default;

const std::vector<MessageBoxRecord>& AutoAnswer::Records() const {
    return m_impl->records;
}

bool WaitFor(const std::function<bool()>& pred, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    // pred is tested before any events run and once more at the end, so it must bear repeated
    // calls.
    while (!pred() && clock.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return pred();
}

}  // namespace ModalDriver
