/*
 * Operates the client as a user would, through keys, menus and dialogs, and reads the results from
 * its panes. Start must come first: it sets m_pFrame, on which the input methods and
 * ActivePaneText rely. What to do in a dialog is registered before the action that opens it,
 * because a modal dialog keeps that action from returning. Results arrive through the event loop,
 * so tests poll for them with the WaitFor methods.
 */
#include "tests/support/ClientUnderTest.h"

#include <QDialog>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "app/tolmaven.h"
#include "channel/ircmdiwn.h"
#include "channel/tolmavw.h"
#include "frame/mainfrm.h"
#include "framework/text/AfxTextView.h"
#include "framework/ui/CEditView.h"
#include "framework/ui/WndHandle.h"
#include "net/socket.h"
#include "res/resource.h"
#include "tests/harness/ClientSession.h"
#include "tests/harness/ModalDriver.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/FrameFixture.h"

namespace {

std::string TextOf(CEditView* pView) {
    // A pane that does not exist reads as empty, so a wait can begin before its window has opened.
    if (pView == nullptr) {
        return std::string();
    }
    CString strText;
    pView->GetWindowText(strText);
    return strText.str();
}

}  // namespace

ClientUnderTest::~ClientUnderTest() {
    // Without a frame InitInstance never succeeded here, and there is nothing to undo.
    if (m_pFrame == nullptr) {
        return;
    }
    // Leaves the application object as start-up found it, for a later test in this process.
    if (theApp.m_pMainWnd != nullptr) {
        theApp.m_pMainWnd->DestroyWindow();  // the frame deletes itself
        theApp.m_pMainWnd = nullptr;
    }
    ClientSession::ResetSession();
}

bool ClientUnderTest::Start() {
    if (!theApp.InitInstance()) {
        return false;
    }
    // Set before the wait for activation, so the destructor also cleans up when Start returns
    // false because the window did not become active.
    m_pFrame = static_cast<CMainFrame*>(theApp.m_pMainWnd);
    QWidget* window = MainWindow();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

QWidget* ClientUnderTest::MainWindow() const {
    return AfxWidget(m_pFrame);
}

void ClientUnderTest::Key(int nKey, Qt::KeyboardModifiers modifiers) {
    // A closed dialog leaves no window active on the offscreen platform; the user's main
    // window would have got the focus back.
    QWidget* window = MainWindow();
    // Qt matches a window shortcut such as Ctrl+N only while its window is active; otherwise the
    // key would have no effect.
    if (!window->isActiveWindow()) {
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window);
    }
    QTest::keyClick(window, static_cast<Qt::Key>(nKey), modifiers);
}

// Opens the menu bar's popups in turn until one holds nID, so those before it are opened as well.
// False means either that no popup has the item or that it is disabled.
bool ClientUnderTest::ChooseMenuItem(unsigned nID) {
    auto* window = static_cast<QMainWindow*>(MainWindow());
    for (QAction* popupAction : window->menuBar()->actions()) {
        QMenu* popup = popupAction->menu();
        if (popup == nullptr) {
            continue;
        }
        // Opened before the search, so that the enabled state is read from an opened menu, as a
        // user would meet it.
        OpenPopup(popup);
        if (QAction* action = ActionWithId(popup, nID)) {
            if (!action->isEnabled()) {
                return false;
            }
            action->trigger();
            return true;
        }
    }
    return false;
}

// The next modal widget must be a QDialog, as the cast does not check. drive is copied into the
// callback because it runs after this call has returned.
void ClientUnderTest::OnNextDialog(std::function<void(QDialog*)> drive) {
    ModalDriver::OnNextModal(false, [drive](QWidget* w) { drive(static_cast<QDialog*>(w)); });
}

void ClientUnderTest::ConnectToServer(const std::string& strServer, int nPort,
                                      const std::string& strNick, const std::string& strChannel) {
    // Registered before the key press below, since the dialog runs its own event loop and a later
    // step would not be reached while it is open. The values are captured by copy.
    OnNextDialog([=](QDialog* dialog) {
        TypeField(dialog, IDC_SERVER, strServer);
        TypeField(dialog, IDC_PORT, std::to_string(nPort));
        TypeField(dialog, IDC_NICKNAME, strNick);
        TypeField(dialog, IDC_CHANNEL, strChannel);
        PressOk(dialog);
    });
    // The return from here says nothing about the connection; the caller waits for its signs, as
    // ChatSessionFixture::SetUp does with the JOIN line.
    Key(Qt::Key_N, Qt::ControlModifier);
}

namespace {

// The editable pane of the frame's active channel window, focused; null without one.
QPlainTextEdit* FocusedInputPane(CMainFrame* pFrame) {
    QWidget* child = AfxWidget(pFrame->MDIGetActive());
    if (child == nullptr) {
        return nullptr;
    }
    for (QPlainTextEdit* edit : child->findChildren<QPlainTextEdit*>()) {
        if (!edit->isReadOnly()) {
            edit->setFocus();
            return edit;
        }
    }
    return nullptr;
}

}  // namespace

// Replaces whatever the pane held with the whole text in one step, then sends it with a single
// Return. This is the way for long or multi-byte text. Without an input pane nothing happens, and
// the test notices only when the expected result stays away.
void ClientUnderTest::PasteIntoInputPane(const std::string& strText) {
    if (QPlainTextEdit* edit = FocusedInputPane(m_pFrame)) {
        edit->setPlainText(QString::fromUtf8(strText.data(), static_cast<int>(strText.size())));
        QTest::keyClick(edit, Qt::Key_Return);
    }
}

// Sends one key event per character, so the pane's key handling sees each of them.
// QTest::keyClicks narrows each character to a single char, so the text should be plain ASCII.
void ClientUnderTest::TypeIntoInputPane(const std::string& strText) {
    if (QPlainTextEdit* edit = FocusedInputPane(m_pFrame)) {
        QTest::keyClicks(edit, QString::fromStdString(strText));
        QTest::keyClick(edit, Qt::Key_Return);
    }
}

std::string ClientUnderTest::PaneText(const std::string& strChannel) const {
    return TextOf(theApp.FindChannelPane(strChannel.c_str()));
}

std::vector<std::string> ClientUnderTest::PaneShownLines(const std::string& strChannel) const {
    std::vector<std::string> lines;
    CEditView* pPane = theApp.FindChannelPane(strChannel.c_str());
    if (pPane == nullptr) {
        return lines;
    }
    // The cast gives null for any other kind of widget; the loop condition then ends at once and
    // the list stays empty.
    auto* view = dynamic_cast<AfxTextView*>(AfxWidget(pPane));
    for (int i = 0; view != nullptr && i < view->LineCount(); ++i) {
        lines.push_back(view->ShownLine(i).toStdString());
    }
    return lines;
}

std::string ClientUnderTest::ActivePaneText() const {
    CMDIChildWnd* pChild = m_pFrame->MDIGetActive();
    // The active window can be absent or of another class, and only a CIRCMDIWnd has
    // m_pOutputView. The class check is what makes the cast below valid.
    if (pChild == nullptr || !pChild->IsKindOf(RUNTIME_CLASS(CIRCMDIWnd))) {
        return std::string();
    }
    return TextOf(static_cast<CIRCMDIWnd*>(pChild)->m_pOutputView);
}

bool ClientUnderTest::HasChannelWindow(const std::string& strChannel) const {
    return theApp.FindChannelPane(strChannel.c_str()) != nullptr;
}

bool ClientUnderTest::WaitForPane(const std::string& strChannel, const std::string& strNeedle,
                                  int nTimeoutMs) const {
    // The pane is looked up again at each poll, so it may appear during the wait. The whole text
    // is searched, so a needle that was there before the call is found at once; use a text that is
    // new, or compare with what was seen before.
    return ModalDriver::WaitFor(
        [&] { return PaneText(strChannel).find(strNeedle) != std::string::npos; }, nTimeoutMs);
}

// Each poll reads the window active at that moment, whichever channel it belongs to, so a change
// of window during the wait changes the text searched.
bool ClientUnderTest::WaitForActivePane(const std::string& strNeedle, int nTimeoutMs) const {
    return ModalDriver::WaitFor(
        [&] { return ActivePaneText().find(strNeedle) != std::string::npos; }, nTimeoutMs);
}

void TypeField(QDialog* dialog, unsigned nID, const std::string& strText) {
    DialogDriver::Type(dialog, static_cast<int>(nID), QString::fromStdString(strText));
}

// click() does nothing on a disabled button, so the dialog stays open when OK is disabled or
// absent.
void PressOk(QDialog* dialog) {
    if (QPushButton* ok = DialogDriver::Button(dialog, IDOK)) {
        ok->click();
    }
}
