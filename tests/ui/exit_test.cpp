// The whole life of the program: start-up, the message loop, Exit from the menu, and the
// toolkit's end before the application object goes at process exit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>

#include "app/tolmaven.h"
#include "res/resource.h"

namespace {

// Runs alone in its program: afterwards the toolkit is gone.
TEST(ExitTest, ExitEndsTheLoopAndTheToolkitGoesBeforeTheApplicationObject) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    bool mainWindowShown = false;
    QTimer::singleShot(50, [&] {
        mainWindowShown = theApp.m_pMainWnd != nullptr && theApp.m_pMainWnd->IsWindowVisible();
        if (theApp.m_pMainWnd != nullptr) {
            theApp.m_pMainWnd->SendMessage(WM_COMMAND, ID_APP_EXIT);
        }
    });
    char name[] = "tolmaven";
    char* argv[] = {name, nullptr};
    EXPECT_EQ(AfxWinMain(1, argv), 0);
    EXPECT_TRUE(mainWindowShown);
    EXPECT_EQ(theApp.m_pMainWnd, nullptr);
    EXPECT_EQ(QCoreApplication::instance(), nullptr);
    // The process now ends; theApp's destructor must not need the toolkit.
}

}  // namespace
