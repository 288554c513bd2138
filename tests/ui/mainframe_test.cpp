// The application's main frame and start-up: InitInstance shows an empty main frame titled
// "Tolmaven" with menu 128; Help > About opens the about box; Exit ends it.
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include "app/tolmaven.h"
#include "frame/mainfrm.h"
#include "framework/ui/AfxMessageBox.h"
#include "res/resource.h"
#include "tests/harness/ModalDriver.h"
#include "tests/support/FrameFixture.h"

namespace {

// The frame is only constructed and gets no window, so this checks just the run-time class, the
// initial members and the message map.
TEST(MainFrameTest, RunTimeClassIsCMainFrameOnCMDIFrameWnd) {
    CMainFrame frame;
    const CRuntimeClass* c = frame.GetRuntimeClass();
    EXPECT_STREQ(c->m_lpszClassName, "CMainFrame");
    EXPECT_EQ(c->m_pBaseClass, RUNTIME_CLASS(CMDIFrameWnd));
    EXPECT_TRUE(frame.IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)));
    EXPECT_EQ(frame.m_pApp, AfxGetApp());
    EXPECT_TRUE(frame.m_listLines.IsEmpty());
    EXPECT_TRUE(frame.m_strPartialLine.IsEmpty());
    // The socket's notification reaches the frame's own map; commands are not its own.
    EXPECT_TRUE(frame.HasMapEntry(WM_SOCKET_NOTIFY, 0));
    // 1225 is WM_USER (1024) plus 201, in the range left to a program's own messages.
    EXPECT_EQ(WM_SOCKET_NOTIFY, 1225u);
    for (UINT id : {ID_FILE_NEW, ID_FILE_CLOSE, ID_APP_ABOUT, ID_SEND_MESSAGE}) {
        EXPECT_FALSE(frame.HasMapEntry(WM_COMMAND, id)) << id;
    }
}

// These tests share the global theApp, so whatever one of them leaves behind would be met by the
// next.
class StartUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_home.isValid());
        // Must be set before InitInstance runs, so that data kept under this directory goes to a
        // temporary one and not to the user's own.
        qputenv("XDG_DATA_HOME", m_home.path().toUtf8());
    }
    void TearDown() override {
        // Null after a successful Exit. A test that stopped early still has its main window, which
        // is destroyed here.
        if (theApp.m_pMainWnd != nullptr) {
            theApp.m_pMainWnd->DestroyWindow();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QTemporaryDir m_home;
};

TEST_F(StartUpTest, InitInstanceShowsTheEmptyMainFrameAndAboutAndExitWork) {
    ASSERT_TRUE(theApp.InitInstance());
    CWnd* main = theApp.m_pMainWnd;
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->IsKindOf(RUNTIME_CLASS(CMainFrame)));
    QMainWindow* window = MainWindowOf(main);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Tolmaven");
    EXPECT_FALSE(window->windowIcon().isNull());
    EXPECT_EQ(PopupTitles(main), QStringList({"&File", "&Help"}));
    auto* area = qobject_cast<QMdiArea*>(window->centralWidget());
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->subWindowList().isEmpty());
    EXPECT_TRUE(window->findChildren<QToolBar*>().isEmpty());
    EXPECT_TRUE(window->findChildren<QStatusBar*>().isEmpty());

    // Help > About Tolmaven...
    QMenu* help = Popup(main, "&Help");
    OpenPopup(help);
    QAction* about = ActionWithId(help, ID_APP_ABOUT);
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isEnabled());
    QString aboutCaption;
    // The handler has to be in place before the action is triggered, because trigger() does not
    // return while the modal box is open. The handler notes the caption and closes the box with
    // its first button.
    ModalDriver::OnNextModal(false, [&](QWidget* w) {
        aboutCaption = w->windowTitle();
        static_cast<QDialog*>(w)->findChild<QPushButton*>()->click();
    });
    about->trigger();
    // An empty caption here would mean that no box had appeared.
    EXPECT_EQ(aboutCaption, "About Tolmaven");

    // File > Exit.
    QMenu* file = Popup(main, "&File");
    OpenPopup(file);
    ActionWithId(file, ID_APP_EXIT)->trigger();
    // Exit runs within trigger(), so the pointer is already cleared without an event loop.
    EXPECT_EQ(theApp.m_pMainWnd, nullptr);
}

TEST(MessageBoxTest, EveryMessageBoxIsCaptionedTolmaven) {
    // Arranged before the call for the same reason: the box blocks until it is answered. The
    // record is filled in meanwhile and read afterwards.
    auto record = ModalDriver::AnswerNextMessageBox();
    AfxMessageBox(IDS_SOCKETS_INIT_FAILED, MB_OK, 0);
    EXPECT_TRUE(record->seen);
    EXPECT_EQ(record->caption, "Tolmaven");
    EXPECT_EQ(record->text, "Windows sockets initialization failed.");
    // MB_OK carries no icon flag, so none may be shown.
    EXPECT_EQ(record->icon, QMessageBox::NoIcon);
}

}  // namespace
