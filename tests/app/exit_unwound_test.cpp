// The process may end without the message loop's orderly shutdown (a benchmark or a tool that
// returns from main with windows still open). The application object's destructor then closes
// the live connection, whose close step dispatches waiting messages: that must not touch the
// toolkit, which is already being torn down.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <cstdlib>

#include "app/tolmaven.h"
#include "net/socket.h"
#include "res/resource.h"
#include "tests/harness/LoopbackListener.h"
#include "tests/harness/ModalDriver.h"

namespace {

[[noreturn]] void ExitWithWindowsAndConnectionOpen() {
    LoopbackListener listener;
    if (!theApp.InitInstance()) {
        std::_Exit(2);
    }
    theApp.m_pSocket = new QSocket(TRUE);
    theApp.m_pSocket->SetNotify(theApp.m_pMainWnd, WM_SOCKET_NOTIFY);
    theApp.m_pSocket->Connect("127.0.0.1", listener.Port());
    LoopbackPeer peer = listener.Accept();
    ModalDriver::WaitFor([] { return theApp.m_pSocket->GetStatus() == CONNECTED; });
    // Leave a repaint of every window waiting, so that dispatching messages at exit would
    // paint.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        w->update();
    }
    std::exit(0);
}

TEST(UnwoundExitTest, ExitWithOpenWindowsAndALiveConnectionEndsCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ExitWithWindowsAndConnectionOpen(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
