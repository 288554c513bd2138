// The program's whole life in a process of its own, for exit_session_test.cpp: start-up and the
// message loop through AfxWinMain, Connect To Server to the loopback port given as the only
// argument, the channel window "#exit" that the server side writes into, then File > Exit with
// the save question answered No. main returns after that, and the application object's
// destructor runs at process exit, after the toolkit has gone, with the session's socket still
// open.
//
// The exit status is 0 when every step went as expected; otherwise a message on stderr says
// which step failed. A fault of the destructor shows as a crash or, under the sanitizers, as
// their report and their exit status.
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/tolmaven.h"
#include "channel/tolmavw.h"
#include "framework/ui/CWinApp.h"
#include "framework/ui/WndHandle.h"
#include "net/socket.h"
#include "res/resource.h"
#include "tests/harness/ModalDriver.h"
#include "tests/support/ClientUnderTest.h"
#include "tests/support/FrameFixture.h"

namespace {

constexpr const char* kChannel = "#exit";
constexpr int kWaitMs = 60000;

// Ends the process at once with status nCode: a step before the exit went wrong, and the rest
// would only wait for it.
[[noreturn]] void Fail(int nCode, const char* pszWhat) {
    std::fprintf(stderr, "exit session: %s\n", pszWhat);
    std::fflush(stderr);
    std::_Exit(nCode);
}

std::string PaneText(const char* pszChannel) {
    CTolmavenView* pPane = theApp.FindChannelPane(pszChannel);
    if (pPane == nullptr) {
        return std::string();
    }
    CString strText;
    pPane->GetWindowText(strText);
    return strText.str();
}

QAction* ExitAction(QMainWindow* window) {
    for (QAction* popupAction : window->menuBar()->actions()) {
        if (QMenu* popup = popupAction->menu()) {
            OpenPopup(popup);
            if (QAction* action = ActionWithId(popup, ID_APP_EXIT)) {
                return action;
            }
        }
    }
    return nullptr;
}

// Runs inside the message loop, as the user would act on the shown main window.
void Drive(int nPort) {
    CWnd* pMain = theApp.m_pMainWnd;
    if (pMain == nullptr) {
        Fail(10, "no main window after start-up");
    }
    auto* window = static_cast<QMainWindow*>(AfxWidget(pMain));
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window)) {
        Fail(11, "the main window did not become active");
    }

    // Ctrl+N: Connect To Server, with a channel to join once registered.
    ModalDriver::OnNextModal(false, [nPort](QWidget* w) {
        auto* dialog = static_cast<QDialog*>(w);
        TypeField(dialog, IDC_SERVER, "127.0.0.1");
        TypeField(dialog, IDC_PORT, std::to_string(nPort));
        TypeField(dialog, IDC_NICKNAME, "exiter");
        TypeField(dialog, IDC_CHANNEL, kChannel);
        PressOk(dialog);
    });
    QTest::keyClick(window, Qt::Key_N, Qt::ControlModifier);
    if (theApp.m_pSocket == nullptr || theApp.m_pSocket->m_pNotifyWnd != pMain) {
        Fail(12, "Connect To Server made no socket reporting to the main frame");
    }

    // The server side greets the channel, then keeps writing into it.
    if (!ModalDriver::WaitFor([] { return PaneText(kChannel).find("ready") != std::string::npos; },
                              kWaitMs)) {
        Fail(13, "the channel window never showed the server's greeting");
    }
    if (!ModalDriver::WaitFor(
            [] { return PaneText(kChannel).find("line 20") != std::string::npos; }, kWaitMs)) {
        Fail(14, "the channel window never showed the server's stream of lines");
    }

    // File > Exit; the channel's output pane has changed, so its save question comes.
    std::vector<MessageBoxRecord> boxes;
    {
        ModalDriver::AutoAnswer no(QMessageBox::No);
        QAction* exitAction = ExitAction(window);
        if (exitAction == nullptr || !exitAction->isEnabled()) {
            Fail(15, "File > Exit is missing or grayed");
        }
        exitAction->trigger();
        boxes = no.Records();
    }
    if (boxes.size() != 1 || !boxes.front().text.startsWith("Save changes to ")) {
        Fail(16, "Exit did not ask the one save question");
    }
    if (theApp.m_pMainWnd != nullptr) {
        Fail(17, "the main window is still there after Exit");
    }
    if (!theApp.m_pChannelMap->IsEmpty()) {
        Fail(18, "a channel is still registered after Exit");
    }
    if (theApp.m_pSocket == nullptr || theApp.m_pSocket->m_pNotifyWnd != nullptr) {
        Fail(19, "the socket still reports to the main frame that has gone");
    }
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc != 2 || std::atoi(argv[1]) <= 0) {
        std::fprintf(stderr, "usage: %s PORT\n", argv[0]);
        return 64;
    }
    const int nPort = std::atoi(argv[1]);
    static int s_argc = 1;  // the toolkit keeps a reference to it
    AfxInitToolkit(&s_argc, argv);
    QTimer::singleShot(0, [nPort] { Drive(nPort); });
    if (AfxWinMain(1, argv) != 0) {
        Fail(20, "the message loop ended with a failure");
    }
    if (QCoreApplication::instance() != nullptr) {
        Fail(21, "the toolkit outlives the message loop");
    }
    if (theApp.m_pSocket == nullptr) {
        Fail(22, "the socket went before the application object");
    }
    // theApp's destructor now deletes the open socket, at process exit.
    return 0;
}
