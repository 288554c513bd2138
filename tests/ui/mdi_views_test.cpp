// Child frames with documents and views inside the MDI main frame: focus and the active view,
// routing to the active pane, window numbers in the captions, and closing frames and
// documents with the close box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTest>

#include "framework/ui/CDocTemplate.h"
#include "framework/ui/CDocument.h"
#include "framework/ui/CEditView.h"
#include "framework/ui/CSplitterWnd.h"
#include "res/resource.h"
#include "tests/support/FrameFixture.h"

namespace {

// Counts the documents closed, which lets a test tell the closing of one window from the closing
// of the document itself. The template makes it from its run-time class, hence the DYNCREATE
// macros.
class PaneDoc : public CDocument {
    DECLARE_DYNCREATE(PaneDoc)

public:
    // Static, so the count can still be read when the document object is gone; SetUp resets it for
    // each test.
    static int s_nClosed;
    void OnCloseDocument() override {
        // Counted before the base class runs, as that may delete the document.
        ++s_nClosed;
        CDocument::OnCloseDocument();
    }
};
int PaneDoc::s_nClosed = 0;
IMPLEMENT_DYNCREATE(PaneDoc, CDocument)

// Two edit panes in a splitter, the lower one active, as a channel window has them.
class PaneFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(PaneFrame)

public:
    // The frame owns the splitter. The pointer is null if OnCreateClient never ran, and deleting
    // null does nothing.
    ~PaneFrame() override { delete m_pSplitter; }
    CEditView* m_pUpper = nullptr;
    CEditView* m_pLower = nullptr;

protected:
    BOOL OnCreateClient(CREATESTRUCT*, CCreateContext* pContext) override {
        m_pSplitter = new CSplitterWnd;
        // The calls depend on each other and stop at the first failure: the panes need the
        // splitter. On FALSE the splitter stays with the frame, whose destructor deletes it.
        if (!m_pSplitter->CreateStatic(this, 2, 1, WS_CHILD, AFX_IDW_PANE_FIRST) ||
            !m_pSplitter->CreateView(0, 0, RUNTIME_CLASS(CEditView), {80, 100}, pContext) ||
            !m_pSplitter->CreateView(1, 0, RUNTIME_CLASS(CEditView), {80, 20}, pContext)) {
            return FALSE;
        }
        // The casts hold because both panes were created from CEditView just above.
        m_pUpper = static_cast<CEditView*>(m_pSplitter->GetPane(0, 0));
        m_pLower = static_cast<CEditView*>(m_pSplitter->GetPane(1, 0));
        // The tests count on the lower pane being the active view of every newly opened window.
        SetActiveView(m_pLower, TRUE);
        m_pSplitter->ShowWindow(SW_SHOWNORMAL);
        return TRUE;
    }

private:
    CSplitterWnd* m_pSplitter = nullptr;
};
IMPLEMENT_DYNCREATE(PaneFrame, CMDIChildWnd)

class MdiViewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        PaneDoc::s_nClosed = 0;
        m_pMain = new CMDIFrameWnd;
        ASSERT_TRUE(m_pMain->LoadFrame(IDR_MAINFRAME));
        m_window = MainWindowOf(m_pMain);
        m_app.m_pMainWnd = m_pMain;
        m_pMain->ShowWindow(SW_SHOW);
        m_window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window));
        // The view class named here does not decide what a window holds, since
        // PaneFrame::OnCreateClient makes its own two panes and does not call the base class.
        m_pTemplate = new CMultiDocTemplate(IDR_CHANNELTYPE, RUNTIME_CLASS(PaneDoc),
                                            RUNTIME_CLASS(PaneFrame), RUNTIME_CLASS(CEditView));
        m_app.AddDocTemplate(m_pTemplate);
    }
    void TearDown() override {
        // Documents are closed while the main frame that holds their windows still exists; only
        // then is the frame destroyed.
        m_app.CloseAllDocuments(FALSE);
        m_pMain->DestroyWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A null path asks for a new, untitled document, which then gets the title. Its window is the
    // active child afterwards, and the cast holds because the template makes only PaneFrames.
    PaneFrame* Open(const char* title) {
        CDocument* doc = m_pTemplate->OpenDocumentFile(nullptr);
        EXPECT_NE(doc, nullptr);
        doc->SetTitle(title);
        return static_cast<PaneFrame*>(m_pMain->MDIGetActive());
    }
    QString Caption() const { return m_window->windowTitle(); }
    static QWidget* W(CWnd* pWnd) { return AfxWidget(pWnd); }
    // Reads the child's own title, where Caption() reads that of the main window.
    static QString Title(CWnd* pWnd) {
        CString text;
        pWnd->GetWindowText(text);
        return QString::fromUtf8(text.str().c_str());
    }

    CountingApp m_app;
    CMDIFrameWnd* m_pMain = nullptr;
    QMainWindow* m_window = nullptr;
    CMultiDocTemplate* m_pTemplate = nullptr;
};

TEST_F(MdiViewsTest, ANewWindowIsActiveWithTheFocusInItsActivePane) {
    PaneFrame* frame = Open("alice on #x");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetActiveView(), frame->m_pLower);
    // The active view and the widget with the keyboard focus are separate states, so both are
    // checked.
    EXPECT_EQ(QApplication::focusWidget(), W(frame->m_pLower));
    EXPECT_EQ(Caption(), "Tolmaven - alice on #x");
    EXPECT_EQ(PopupTitles(m_pMain).size(), 5);
    // The splitter fills the child's client area.
    QWidget* client = W(frame);
    EXPECT_EQ(client->findChildren<QPlainTextEdit*>().size(), 2);
    EXPECT_EQ(W(frame->m_pUpper)->window(), m_window);
}

TEST_F(MdiViewsTest, TheFocusedPaneBecomesTheActiveViewAndTakesTheCommands) {
    PaneFrame* frame = Open("chan");
    QTest::mouseClick(W(frame->m_pUpper), Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), W(frame->m_pUpper));
    EXPECT_EQ(frame->GetActiveView(), frame->m_pUpper);
    // The command is offered to the main frame, so it has to find its way through the active child
    // to the active view.
    EXPECT_TRUE(m_pMain->OnCmdMsg(ID_EDIT_COPY, FALSE));   // the edit view
    EXPECT_TRUE(m_pMain->OnCmdMsg(ID_FILE_SAVE, FALSE));   // its document
    EXPECT_FALSE(m_pMain->OnCmdMsg(ID_FILE_OPEN, FALSE));  // nobody
    // The key goes to the main window and not to a pane. From the upper pane, F6 leads to the
    // lower one.
    QTest::keyClick(m_window, Qt::Key_F6);                 // the next pane
    EXPECT_EQ(frame->GetActiveView(), frame->m_pLower);
}

TEST_F(MdiViewsTest, ActivatingAChildFocusesItsActivePane) {
    PaneFrame* first = Open("one");
    PaneFrame* second = Open("two");
    EXPECT_EQ(QApplication::focusWidget(), W(second->m_pLower));
    m_pMain->MDIActivate(first);
    EXPECT_EQ(m_pMain->MDIGetActive(), first);
    EXPECT_EQ(QApplication::focusWidget(), W(first->m_pLower));
    EXPECT_EQ(Caption(), "Tolmaven - one");
    // A click into the upper pane of the inactive window activates it with that pane.
    QTest::mouseClick(W(second->m_pUpper), Qt::LeftButton);
    EXPECT_EQ(m_pMain->MDIGetActive(), second);
    EXPECT_EQ(QApplication::focusWidget(), W(second->m_pUpper));
    EXPECT_EQ(second->GetActiveView(), second->m_pUpper);
    EXPECT_EQ(Caption(), "Tolmaven - two");
}

TEST_F(MdiViewsTest, SeveralWindowsOnADocumentAreNumberedAndTheLastCloseClosesIt) {
    PaneFrame* first = Open("chan");
    m_pMain->SendMessage(WM_COMMAND, ID_WINDOW_NEW);
    auto* second = static_cast<PaneFrame*>(m_pMain->MDIGetActive());
    ASSERT_NE(second, first);
    EXPECT_EQ(first->GetActiveDocument(), second->GetActiveDocument());
    // The first window's title changes too: numbers appear on all windows of a document as soon as
    // it has more than one.
    EXPECT_EQ(Title(first), "chan:1");
    EXPECT_EQ(Title(second), "chan:2");
    EXPECT_EQ(Caption(), "Tolmaven - chan:2");

    auto* area = qobject_cast<QMdiArea*>(m_window->centralWidget());
    area->activeSubWindow()->close();  // the close box of the second window
    // The document still has a window, so it must stay open, and the remaining window loses its
    // number.
    EXPECT_EQ(PaneDoc::s_nClosed, 0);
    EXPECT_EQ(m_pMain->MDIGetActive(), first);
    EXPECT_EQ(Title(first), "chan");
    EXPECT_EQ(Caption(), "Tolmaven - chan");

    area->activeSubWindow()->close();  // the last window closes the document
    // Exactly 1: the document is closed once, and not once for each window it had.
    EXPECT_EQ(PaneDoc::s_nClosed, 1);
    EXPECT_EQ(m_pMain->MDIGetActive(), nullptr);
    EXPECT_EQ(Caption(), "Tolmaven");
    EXPECT_EQ(PopupTitles(m_pMain), QStringList({"&File", "&Help"}));
}

}  // namespace
