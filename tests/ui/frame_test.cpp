// The main MDI frame and its child frames: menus in both states, graying, the window list,
// captions, keys and the routing of commands, closing and exit.
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

#include "framework/toolkit/WidgetIds.h"
#include "res/resource.h"
#include "tests/harness/ModalDriver.h"
#include "tests/support/FrameFixture.h"

namespace {

// A child frame with a handler of its own; it reports its deletion.
class TestChild : public CMDIChildWnd {
public:
    // The flag must outlive the child, because the destructor writes through the pointer. Null
    // means that nobody wants to know.
    explicit TestChild(bool* pDeleted = nullptr) : m_pDeleted(pDeleted) {}
    ~TestChild() override {
        if (m_pDeleted != nullptr) {
            *m_pDeleted = true;
        }
    }
    // Counts the runs of the child's own handler, so that a test can tell them from the runs that
    // the application counts.
    int m_nSendMessage = 0;
    void OnSendMessage() { ++m_nSendMessage; }

private:
    bool* m_pDeleted;
    DECLARE_MESSAGE_MAP()
};

// The map has one entry of its own, so any other command falls through to CMDIChildWnd and from
// there along the usual chain.
BEGIN_MESSAGE_MAP(TestChild, CMDIChildWnd)
ON_COMMAND(ID_SEND_MESSAGE, OnSendMessage)
END_MESSAGE_MAP()

struct MenuItem {
    // The nID beside a null text is never compared, so 0 serves there.
    const char* text;  // null for a separator
    UINT nID;
};

// Compares a popup item by item, in order, with the exact label, including the ampersand of the
// mnemonic and the shortcut text after the tab. A failed ASSERT leaves only this helper; the
// calling test goes on.
void ExpectItems(QMenu* menu, const std::vector<MenuItem>& expected) {
    ASSERT_NE(menu, nullptr);
    std::vector<QAction*> actions;
    for (QAction* a : menu->actions()) {
        // Entries that carry this property stand for open children and differ from test to test.
        // Leaving them out lets the Window popup be compared with its four fixed items.
        if (!a->property("afxWindowList").isValid()) {
            actions.push_back(a);
        }
    }
    // Equal sizes must be established first, since the loop below uses one index for both lists.
    ASSERT_EQ(actions.size(), expected.size()) << menu->title().toStdString();
    for (size_t i = 0; i < expected.size(); ++i) {
        if (expected[i].text == nullptr) {
            EXPECT_TRUE(actions[i]->isSeparator()) << i;
            continue;
        }
        EXPECT_EQ(actions[i]->text().toStdString(), expected[i].text);
        EXPECT_EQ(AfxGetCommandId(actions[i]), expected[i].nID) << expected[i].text;
    }
}

// Gives each test an application object and a visible, active main frame of its own. Children are
// opened through NewChild and belong to the framework, not to the fixture.
class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_pMain = new CMDIFrameWnd;
        ASSERT_TRUE(m_pMain->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
        m_window = MainWindowOf(m_pMain);
        // No InitInstance runs here, so the main window is made known to the application by hand.
        // The exit test later checks that closing clears this pointer.
        m_app.m_pMainWnd = m_pMain;
        m_pMain->ShowWindow(SW_SHOW);
        m_window->activateWindow();
        // Key clicks and activation depend on an active window, so no test body starts before the
        // window system has reported it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window));
    }
    void TearDown() override {
        // A test may already have closed the frame. The QPointer is then null or the handle no
        // longer leads to m_pMain, and DestroyWindow must not be called on the dead object.
        // m_pMain itself is only compared here, not dereferenced, until the check has passed.
        if (m_window != nullptr && CWnd::FromHandle(AfxHandle(m_window)) == m_pMain) {
            m_pMain->DestroyWindow();
        }
        // Objects given to deleteLater go only when their event is delivered. No event loop
        // follows the test, so the events are delivered here and nothing is carried over into the
        // next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The title is set before the child is activated, so the main caption can be checked right
    // after the call. The returned pointer is for looking only: the child object is deleted when
    // its window closes.
    TestChild* NewChild(const char* title, bool* pDeleted = nullptr) {
        auto* child = new TestChild(pDeleted);
        EXPECT_TRUE(
            child->LoadFrame(IDR_CHANNELTYPE, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, m_pMain));
        child->SetWindowText(title);
        child->ActivateFrame();
        return child;
    }

    QString Caption() const { return m_window->windowTitle(); }

    CountingApp m_app;
    CMDIFrameWnd* m_pMain = nullptr;
    // Becomes null by itself when the main window is deleted, which TearDown relies on.
    QPointer<QMainWindow> m_window;
};

// The File popup while no child is open; with a child, the Save items join it.
const std::vector<MenuItem> kFile128 = {{"&Connect To Server\tCtrl+N", ID_FILE_NEW},
                                        {"&Disconnect From Server\tCtrl+D", ID_FILE_CLOSE},
                                        {nullptr, 0},
                                        {"E&xit", ID_APP_EXIT}};
const std::vector<MenuItem> kHelp = {{"&About Tolmaven...", ID_APP_ABOUT}};

TEST_F(FrameTest, StartsWithMenu128TitleAndAnEmptyClientArea) {
    EXPECT_EQ(Caption(), "Tolmaven");
    EXPECT_EQ(PopupTitles(m_pMain), QStringList({"&File", "&Help"}));
    ExpectItems(Popup(m_pMain, "&File"), kFile128);
    ExpectItems(Popup(m_pMain, "&Help"), kHelp);
    // The cast yields null for a central widget of another class, so the assertion below checks
    // the type as well as the presence.
    auto* area = qobject_cast<QMdiArea*>(m_window->centralWidget());
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->subWindowList().isEmpty());
    EXPECT_EQ(m_pMain->MDIGetActive(), nullptr);
    EXPECT_TRUE(m_window->findChildren<QToolBar*>().isEmpty());
    EXPECT_TRUE(m_window->findChildren<QStatusBar*>().isEmpty());
    EXPECT_FALSE(m_window->windowIcon().isNull());
}

TEST_F(FrameTest, ActiveChildPutsMenu129InForceAndClosingTheLastRestores128) {
    // Declared before the child is made, so that the child's destructor still finds it.
    bool deleted = false;
    TestChild* child = NewChild("alice on #x", &deleted);
    EXPECT_EQ(m_pMain->MDIGetActive(), child);
    EXPECT_EQ(PopupTitles(m_pMain),
              QStringList({"&File", "&Edit", "&Commands", "&Window", "&Help"}));
    ExpectItems(Popup(m_pMain, "&File"), {{"&Connect To Server\tCtrl+N", ID_FILE_NEW},
                                          {"&Disconnect From Server\tCtrl+D", ID_FILE_CLOSE},
                                          {nullptr, 0},
                                          {"&Save\tCtrl+S", ID_FILE_SAVE},
                                          {"Save &As...", ID_FILE_SAVE_AS},
                                          {nullptr, 0},
                                          {"E&xit", ID_APP_EXIT}});
    ExpectItems(Popup(m_pMain, "&Edit"), {{"&Undo\tCtrl+Z", ID_EDIT_UNDO},
                                          {nullptr, 0},
                                          {"Cu&t\tCtrl+X", ID_EDIT_CUT},
                                          {"&Copy\tCtrl+C", ID_EDIT_COPY},
                                          {"&Paste\tCtrl+V", ID_EDIT_PASTE}});
    ExpectItems(Popup(m_pMain, "&Commands"), {{"&Join New Channel...", ID_JOIN_CHANNEL},
                                              {"&Change Channel...", ID_CHANGE_CHANNEL},
                                              {nullptr, 0},
                                              {"Set &Nickname...", ID_SET_NICKNAME},
                                              {"Send &Message...", ID_SEND_MESSAGE},
                                              {nullptr, 0},
                                              {"Send C&ommand...", ID_SEND_COMMAND}});
    // The entry for the open child is not expected here, since ExpectItems passes over the window
    // list.
    ExpectItems(Popup(m_pMain, "&Window"), {{"&New Window", ID_WINDOW_NEW},
                                            {"&Cascade", ID_WINDOW_CASCADE},
                                            {"&Tile", ID_WINDOW_TILE_HORZ},
                                            {"&Arrange Icons", ID_WINDOW_ARRANGE}});
    ExpectItems(Popup(m_pMain, "&Help"), kHelp);
    // The main caption is the frame's title, " - " and the title of the active child.
    EXPECT_EQ(Caption(), "Tolmaven - alice on #x");

    // The user closes it with its close box.
    auto* area = qobject_cast<QMdiArea*>(m_window->centralWidget());
    area->subWindowList().front()->close();
    // No events are processed between the close and this check, so the child object has to be gone
    // when close() returns. The pointer child must not be used from here on.
    EXPECT_TRUE(deleted);
    EXPECT_EQ(m_pMain->MDIGetActive(), nullptr);
    EXPECT_EQ(PopupTitles(m_pMain), QStringList({"&File", "&Help"}));
    EXPECT_EQ(Caption(), "Tolmaven");
}

TEST_F(FrameTest, WindowPopupListsTheChildrenAndActivatesTheChosenOne) {
    TestChild* first = NewChild("one");
    TestChild* second = NewChild("two");
    EXPECT_EQ(m_pMain->MDIGetActive(), second);
    EXPECT_EQ(Caption(), "Tolmaven - two");
    QMenu* window = Popup(m_pMain, "&Window");
    // The popup is opened before its entries are read, so the test sees the list as a user would.
    OpenPopup(window);
    QStringList listed;
    QAction* firstEntry = nullptr;
    for (QAction* a : window->actions()) {
        // The separator that sets the list off can carry the property too, and it is not an entry.
        if (a->property("afxWindowList").isValid() && !a->isSeparator()) {
            // A checked entry gets " *" appended, so one comparison covers the text, the order and
            // the check mark: the active child "two" is expected as "&2 two *".
            listed << a->text() + (a->isChecked() ? " *" : "");
            firstEntry = firstEntry != nullptr ? firstEntry : a;
        }
    }
    EXPECT_EQ(listed, QStringList({"&1 one", "&2 two *"}));
    ASSERT_NE(firstEntry, nullptr);
    EXPECT_TRUE(firstEntry->isEnabled());
    firstEntry->trigger();
    EXPECT_EQ(m_pMain->MDIGetActive(), first);
    EXPECT_EQ(Caption(), "Tolmaven - one");
    // Renaming the active child has to reach the main caption at once, without another activation.
    first->SetWindowText("renamed");
    EXPECT_EQ(Caption(), "Tolmaven - renamed");
}

// One row: whether a child must be open, the command to look up, and whether its menu item should
// then be enabled.
struct GrayCase {
    bool withChild;
    UINT nID;
    bool enabled;
};

// The order of the rows matters. The child opened for the first row that wants one stays open for
// the rest, so the rows without a child have to come first.
TEST_F(FrameTest, PopupsGrayWhatNoTargetInTheChainHandles) {
    const GrayCase cases[] = {
        {false, ID_FILE_NEW, true},       // the application
        {false, ID_FILE_CLOSE, false},    // nobody
        {false, ID_APP_EXIT, true},       // the framework's application exit
        {true, ID_SEND_MESSAGE, true},    // the child frame
        {true, ID_WINDOW_CASCADE, true},  // the main frame
        {true, ID_WINDOW_ARRANGE, true},  // the main frame
        {true, ID_FILE_SAVE, false},      // no document here
        {true, ID_EDIT_COPY, false},      // no view here
        {true, ID_JOIN_CHANNEL, false},   // nobody
        {true, ID_FILE_NEW, true},        // still the application
    };
    for (const GrayCase& c : cases) {
        if (c.withChild && m_pMain->MDIGetActive() == nullptr) {
            NewChild("chan");
        }
        QMenu* found = nullptr;
        QAction* action = nullptr;
        // Searches every popup of the menu bar, because a row names only the command and not the
        // popup that holds it. The menu bar is read anew for each row, as opening the child
        // changes it.
        for (QAction* popupAction : MainWindowOf(m_pMain)->menuBar()->actions()) {
            QMenu* popup = popupAction->menu();
            if (QAction* a = ActionWithId(popup, c.nID)) {
                found = popup;
                action = a;
            }
        }
        ASSERT_NE(action, nullptr) << c.nID;
        // The enabled state is read only after the popup has been opened, which is when a user
        // sees it.
        OpenPopup(found);
        EXPECT_EQ(action->isEnabled(), c.enabled) << c.nID << (c.withChild ? " with child" : "");
    }
}

TEST_F(FrameTest, KeysGoThroughRoutingAsCommandIds) {
    QTest::keyClick(m_window, Qt::Key_F5);
    // With no child open, the command gets as far as the application.
    EXPECT_EQ(m_app.m_calls[ID_SEND_MESSAGE], 1);
    QTest::keyClick(m_window, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(m_app.m_calls[ID_FILE_NEW], 1);
    QTest::keyClick(m_window, Qt::Key_O, Qt::ControlModifier);  // bound, handled by nobody
    // The two entries are those of F5 and Ctrl+N. Ctrl+O must add none, and its count is not
    // looked up, since that could itself create an entry.
    EXPECT_EQ(m_app.m_calls.size(), 2u);

    TestChild* child = NewChild("chan");
    QTest::keyClick(m_window, Qt::Key_F5);
    EXPECT_EQ(child->m_nSendMessage, 1);  // the child comes before the application
    // Still 1 from the first F5: a command that the child handles is not passed on to the
    // application as well.
    EXPECT_EQ(m_app.m_calls[ID_SEND_MESSAGE], 1);
}

TEST_F(FrameTest, ExitClosesTheMainWindowOnlyWhenTheSaveQuestionsAllow) {
    bool deleted = false;
    NewChild("chan", &deleted);
    // Stands in for a user who cancels a save question. Exit must then leave the frame, the
    // application's pointer to it and the child untouched.
    m_app.m_bAllowExit = FALSE;
    m_pMain->SendMessage(WM_COMMAND, ID_APP_EXIT);
    EXPECT_EQ(CWnd::FromHandle(AfxHandle(m_window)), m_pMain);
    EXPECT_EQ(m_app.m_pMainWnd, m_pMain);
    EXPECT_FALSE(deleted);

    m_app.m_bAllowExit = TRUE;
    m_window->close();  // the close box takes the same way
    EXPECT_EQ(CWnd::FromHandle(AfxHandle(m_window)), nullptr);
    EXPECT_EQ(m_app.m_pMainWnd, nullptr);
    // The children go together with the main window, without having been closed one by one.
    EXPECT_TRUE(deleted);
}

// By default Qt rewrites the main window's title when a child is maximized, to the form "main -
// [child]", and puts the old one back on restoring. The caption must keep its own form through
// both changes and follow the newly active child.
TEST_F(FrameTest, MaximizedChildKeepsTheCaptionAndANewChildOpensMaximizedToo) {
    NewChild("one");
    auto* area = qobject_cast<QMdiArea*>(m_window->centralWidget());
    area->activeSubWindow()->showMaximized();
    EXPECT_EQ(Caption(), "Tolmaven - one");
    TestChild* second = NewChild("two");
    EXPECT_EQ(Caption(), "Tolmaven - two");
    // Starts as FALSE, so that only MDIGetActive can make the expectation below true.
    BOOL maximized = FALSE;
    EXPECT_EQ(m_pMain->MDIGetActive(&maximized), second);
    EXPECT_TRUE(maximized);
    area->activeSubWindow()->showNormal();
    EXPECT_EQ(Caption(), "Tolmaven - two");
}

TEST_F(FrameTest, WindowCommandsArrangeTheChildren) {
    m_window->resize(800, 600);
    NewChild("one");
    NewChild("two");
    auto* area = qobject_cast<QMdiArea*>(m_window->centralWidget());
    // Without an argument the list comes in creation order, so subs[0] is "one" and subs[1] is
    // "two", whichever is active.
    const auto subs = area->subWindowList();
    ASSERT_EQ(subs.size(), 2);
    m_pMain->SendMessage(WM_COMMAND, ID_WINDOW_TILE_HORZ);
    EXPECT_FALSE(subs[0]->geometry().intersects(subs[1]->geometry()));
    m_pMain->SendMessage(WM_COMMAND, ID_WINDOW_CASCADE);
    // Cascaded windows overlap but do not coincide, so both the positions and the intersection are
    // checked.
    EXPECT_NE(subs[0]->pos(), subs[1]->pos());
    EXPECT_TRUE(subs[0]->geometry().intersects(subs[1]->geometry()));
    subs[0]->showMinimized();
    subs[1]->showMinimized();
    m_pMain->SendMessage(WM_COMMAND, ID_WINDOW_ARRANGE);
    EXPECT_EQ(subs[0]->geometry().bottom(), subs[1]->geometry().bottom());
    // QRect::right() is the last column inside the rectangle. An icon at x 0 that is 100 wide has
    // right 99, so a neighbour starting at 100 passes.
    EXPECT_LE(subs[0]->geometry().right(), subs[1]->geometry().left());
}

// New children open inside the client area, each down and right of the one opened before it by
// the same step; when the next would not fit, the cascade starts over at the top left.
TEST_F(FrameTest, NewChildrenCascadeInsideTheClientArea) {
    struct Case {
        int nWidth, nHeight, nChildren;
    };
    // Five children fit the large window without starting over; twelve in the small one must start
    // over at least once. The check on nStartsOver below depends on these numbers.
    const Case kCases[] = {{1000, 750, 5}, {640, 480, 12}};
    for (const Case& c : kCases) {
        m_window->resize(c.nWidth, c.nHeight);
        QCoreApplication::processEvents();
        auto* area = qobject_cast<QMdiArea*>(m_window->centralWidget());
        // Positions of child windows are relative to the viewport, so the room starts at (0, 0)
        // and has the viewport's size.
        const QRect room(QPoint(0, 0), area->viewport()->size());
        std::vector<QPoint> positions;
        int nStartsOver = 0;
        for (int i = 0; i < c.nChildren; ++i) {
            NewChild("child");
            QCoreApplication::processEvents();
            QMdiSubWindow* sub = area->activeSubWindow();
            ASSERT_NE(sub, nullptr);
            EXPECT_TRUE(room.contains(sub->geometry()))
                << c.nWidth << "x" << c.nHeight << " child " << i << " at " << sub->x() << ","
                << sub->y() << " size " << sub->width() << "x" << sub->height();
            positions.push_back(sub->pos());
            if (i == 0) {
                EXPECT_EQ(sub->pos(), QPoint(0, 0));
                continue;
            }
            if (i == 1) {
                continue;  // its place gives the step that the others follow
            }
            const QPoint step = positions[1] - positions[0];
            const QPoint next = positions[i - 1] + step;
            // Suppose a step of 30 and children of 500x360 in a room of 640x480. After (90, 90)
            // comes (120, 120), which reaches exactly 620 by 480 and fits; (150, 150) would end at
            // 510, so (0, 0) is expected. The step then applies again from there.
            if (room.contains(QRect(next, sub->size()))) {
                EXPECT_EQ(sub->pos(), next) << "child " << i;
            } else {
                EXPECT_EQ(sub->pos(), QPoint(0, 0)) << "child " << i;
                ++nStartsOver;
            }
        }
        ASSERT_GE(positions.size(), 2u);
        const QPoint step = positions[1] - positions[0];
        EXPECT_GT(step.x(), 0);
        EXPECT_EQ(step.x(), step.y());
        EXPECT_EQ(nStartsOver > 0, c.nChildren > 5) << c.nWidth << "x" << c.nHeight;
        // The loop runs over a copy of the list, so destroying windows does not disturb it.
        for (QMdiSubWindow* sub : area->subWindowList()) {
            CWnd::FromHandle(AfxHandle(sub->widget()))->DestroyWindow();
        }
        // The next case expects its first child at (0, 0), so the old windows must be entirely
        // gone before it begins.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace

// Cascade gives every window the size new windows open with, in the steps new windows open in;
// Tile shares the client area out among the windows without overlap. With 1, 3 and 8 windows.
TEST_F(FrameTest, CascadeAndTileKeepTheWindowsAtAUsableSize) {
    m_window->resize(1000, 750);
    QCoreApplication::processEvents();
    auto* area = qobject_cast<QMdiArea*>(m_window->centralWidget());
    const QRect room(QPoint(0, 0), area->viewport()->size());
    for (const int count : {1, 3, 8}) {
        SCOPED_TRACE(count);
        for (int i = 0; i < count; ++i) {
            NewChild("child");
        }
        QCoreApplication::processEvents();
        // Creation order is asked for so that subs[i] is the window opened as number i, however
        // the commands below change the stacking.
        const QList<QMdiSubWindow*> subs = area->subWindowList(QMdiArea::CreationOrder);
        ASSERT_EQ(subs.size(), count);
        // Taken before the windows are shuffled, since it is the size that Cascade must bring
        // back.
        const QSize opened = subs[0]->size();
        EXPECT_GE(opened.width(), room.width() * 3 / 4);
        // Shuffled first, as a user leaves them.
        for (QMdiSubWindow* sub : subs) {
            // All windows get the same small rectangle, so a command that did nothing could not
            // pass the checks that follow.
            sub->setGeometry(5, 7, 120, 22);
        }
        m_pMain->SendMessage(WM_COMMAND, ID_WINDOW_CASCADE);
        // A single window has no neighbour to measure from. The step 0 is then unused, because the
        // loop needs i > 0 to look at it.
        const int step = count > 1 ? subs[1]->x() - subs[0]->x() : 0;
        for (int i = 0; i < count; ++i) {
            const QMdiSubWindow* sub = subs[i];
            EXPECT_EQ(sub->size(), opened) << i;
            EXPECT_TRUE(room.contains(sub->geometry())) << i;
            if (i > 0 && room.contains(QRect(subs[i - 1]->pos() + QPoint(step, step), opened))) {
                EXPECT_EQ(sub->pos(), subs[i - 1]->pos() + QPoint(step, step)) << i;
            } else {
                // Covers both the first window and one whose next place would not fit in the room.
                EXPECT_EQ(sub->pos(), QPoint(0, 0)) << i;
            }
        }
        if (count > 1) {
            EXPECT_GT(step, 0);
        }
        m_pMain->SendMessage(WM_COMMAND, ID_WINDOW_TILE_HORZ);
        // Every tile lies in the room and no two overlap, so if the areas add up to the room's
        // area there are no gaps either. Three tiles of 330x700 in a room of 990x700 give 693000,
        // the whole of it.
        int covered = 0;
        for (int i = 0; i < count; ++i) {
            const QRect place = subs[i]->geometry();
            EXPECT_TRUE(room.contains(place)) << i;
            EXPECT_GE(place.width(), room.width() / 3) << i;
            EXPECT_GE(place.height(), room.height() / 3) << i;
            covered += place.width() * place.height();
            // Comparing with the earlier windows only is enough to meet each pair once.
            for (int j = 0; j < i; ++j) {
                EXPECT_FALSE(place.intersects(subs[j]->geometry())) << i << " " << j;
            }
        }
        EXPECT_EQ(covered, room.width() * room.height());
        for (QMdiSubWindow* sub : subs) {
            CWnd::FromHandle(AfxHandle(sub->widget()))->DestroyWindow();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
