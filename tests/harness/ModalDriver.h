// Drives modal dialogs and message boxes the way a user does: a timer waits for the modal
// widget to appear, then the test's action types into it and presses its buttons.
#pragma once

#include <QMessageBox>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

struct MessageBoxRecord {
    bool seen = false;
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

namespace ModalDriver {

// Runs action on the first active modal widget that is a message box (wantMessageBox) or a
// dialog that is not one. Schedule it before the call that opens the modal widget.
void OnNextModal(bool wantMessageBox, std::function<void(QWidget*)> action, int timeoutMs = 10000);

// Answers the next message box with button, recording what it showed. The record is filled
// in when the box appears.
std::shared_ptr<MessageBoxRecord> AnswerNextMessageBox(
    QMessageBox::StandardButton button = QMessageBox::Ok, int timeoutMs = 10000);

// Answers every message box that appears until the returned guard is destroyed, recording
// each; useful where a test does not care how many boxes come.
class AutoAnswer {
public:
    explicit AutoAnswer(QMessageBox::StandardButton button = QMessageBox::Ok);
    ~AutoAnswer();
    AutoAnswer(const AutoAnswer&) = delete;
    AutoAnswer& operator=(const AutoAnswer&) = delete;
    const std::vector<MessageBoxRecord>& Records() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// Processes events until pred holds or timeoutMs passes; returns pred().
bool WaitFor(const std::function<bool()>& pred, int timeoutMs = 10000);

}  // namespace ModalDriver
