/*
 * Runs documents through their whole life: a template opens them with a frame and two edit views,
 * text is added and saved, and they are closed by command, with their last frame or at application
 * exit. The template creates TestDoc and TestFrame from their runtime classes, so the tests steer
 * them through shared static state that the fixture resets before each test. Message boxes and the
 * Save As dialog open inside the call being tested; answers are therefore set up before that call
 * and their records read after it. The fixture ends by closing what is left and checking that no
 * document is alive.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <memory>

#include "framework/base/AfxRes.h"
#include "framework/base/CArchive.h"
#include "framework/ui/CDocTemplate.h"
#include "framework/ui/CDocument.h"
#include "framework/ui/CEditView.h"
#include "framework/ui/CFrameWnd.h"
#include "framework/ui/CSplitterWnd.h"
#include "framework/ui/CWinApp.h"
#include "framework/ui/WndHandle.h"
#include "tests/harness/ModalDriver.h"

namespace {

constexpr UINT kTemplateId = 129;  // the channel template string: document name "Tolmav"

// What the test documents do, set by each test.
struct DocScript {
    // FALSE makes OnNewDocument refuse, which the template must treat as a failed open.
    BOOL newResult = TRUE;
    // Counted up in the constructor and down in the destructor of TestDoc. Tests read it to see
    // that a document is really deleted, as they cannot look at the deleted object itself.
    int alive = 0;
};
DocScript g_script;

// A document that saves its first view's text, as the channel document does.
class TestDoc : public CDocument {
    DECLARE_DYNCREATE(TestDoc)

public:
    TestDoc() { ++g_script.alive; }
    ~TestDoc() override { --g_script.alive; }
    // The base class goes first, so a refusal by the script comes after the normal work for a new
    // document is done.
    BOOL OnNewDocument() override { return CDocument::OnNewDocument() && g_script.newResult; }
    void Serialize(CArchive& ar) override {
        // The first view is the upper pane, because TestFrame builds that pane before the lower
        // one and both join the document through pContext. Changing that order would save the
        // wrong pane.
        POSITION pos = GetFirstViewPosition();
        static_cast<CEditView*>(GetNextView(pos))->SerializeRaw(ar);
    }
    // The upper pane, whose text Serialize writes; tests put their text here.
    CEditView* Output() {
        POSITION pos = GetFirstViewPosition();
        return static_cast<CEditView*>(GetNextView(pos));
    }
};
IMPLEMENT_DYNCREATE(TestDoc, CDocument)

// A frame with a splitter of two edit views, like the channel window.
class TestFrame : public CFrameWnd {
    DECLARE_DYNCREATE(TestFrame)

public:
    // Static because the template creates the frame itself: a test has no frame object to set a
    // flag on before the client area is built.
    static inline BOOL s_bFailClient = FALSE;
    CSplitterWnd m_splitter;

protected:
    BOOL OnCreateClient(CREATESTRUCT*, CCreateContext* pContext) override {
        // The || stops at the first failure, so no view is put into a splitter that could not be
        // created.
        if (!m_splitter.CreateStatic(this, 2, 1, WS_CHILD) ||
            !m_splitter.CreateView(0, 0, RUNTIME_CLASS(CEditView), {80, 250}, pContext)) {
            return FALSE;
        }
        // Fails with the first pane already built, so the cleanup has to deal with a half-finished
        // frame and one view, not with an empty one.
        if (s_bFailClient) {
            return FALSE;
        }
        if (!m_splitter.CreateView(1, 0, RUNTIME_CLASS(CEditView), {80, 20}, pContext)) {
            return FALSE;
        }
        // The lower pane starts as the active view, and commands sent to the active view begin
        // their route there.
        SetActiveView(static_cast<CView*>(m_splitter.GetPane(1, 0)));
        // The splitter was created with WS_CHILD alone, without WS_VISIBLE, so it must be shown
        // explicitly.
        m_splitter.ShowWindow(SW_SHOWNORMAL);
        return TRUE;
    }
};
IMPLEMENT_DYNCREATE(TestFrame, CFrameWnd)

class DocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The script and the frame flag are static and outlive a test; without the reset, a
        // refusal set by one test would carry over into the next.
        g_script = DocScript();
        TestFrame::s_bFailClient = FALSE;
        // A new template for each test also starts the numbering again, so the first document is
        // always "Tolmav1" there.
        m_template =
            std::make_unique<CMultiDocTemplate>(kTemplateId, RUNTIME_CLASS(TestDoc),
                                                RUNTIME_CLASS(TestFrame), RUNTIME_CLASS(CEditView));
    }
    void TearDown() override {
        m_template->CloseAllDocuments(FALSE);
        // Widgets released with deleteLater() are only destroyed when this event is delivered. It
        // is sent here by hand, while the template still exists, since no event loop is running to
        // do it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_template.reset();
        // Catches a document that a test or the code under test left behind.
        EXPECT_EQ(g_script.alive, 0);
    }

    // A null path asks for a new, untitled document. The result is null when the document refuses
    // or its frame cannot be built.
    TestDoc* Open() { return static_cast<TestDoc*>(m_template->OpenDocumentFile(nullptr)); }

    static void Append(CEditView* view, LPCTSTR text) {
        const int length = view->GetWindowTextLength();
        // An empty selection at the end makes ReplaceSel insert there instead of replacing text.
        // The edit also marks the document modified.
        view->SetSel(length, length);
        view->ReplaceSel(text);
    }

    static QByteArray ReadFile(const QString& path) {
        QFile f(path);
        // The marker keeps a file that cannot be opened apart from one that is merely empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    // Types name into the next Save As dialog and confirms it; records its looks.
    struct SaveAsSeen {
        // Stays false when no Save As dialog came up, which some tests expect.
        bool seen = false;
        QString title;
        QStringList filters;
        QString suffix;
        QString offered;
        QString folder;
    };
    // An empty name cancels the dialog. The record is shared between the callback and the test, so
    // it lives as long as either needs it.
    static std::shared_ptr<SaveAsSeen> AnswerSaveAs(const QString& name) {
        auto seen = std::make_shared<SaveAsSeen>();
        ModalDriver::OnNextModal(false, [seen, name](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            // Some other modal window came up; the record stays unseen and the test fails on that.
            if (dialog == nullptr) {
                return;
            }
            seen->seen = true;
            seen->title = dialog->windowTitle();
            seen->filters = dialog->nameFilters();
            seen->suffix = dialog->defaultSuffix();
            // "fileNameEdit" is the object name of the name field in Qt's own file dialog, so this
            // needs that dialog and not one supplied by the platform.
            seen->offered = dialog->findChild<QLineEdit*>("fileNameEdit")->text();
            seen->folder = dialog->directory().absolutePath();
            if (name.isEmpty()) {
                dialog->reject();
                return;
            }
            dialog->selectFile(name);
            // accept() is protected in QFileDialog but public in QDialog. The cast gets access to
            // it, and as the method is virtual, the file dialog's version still runs.
            static_cast<QDialog*>(dialog)->accept();
        });
        return seen;
    }

    std::unique_ptr<CMultiDocTemplate> m_template;
    // A fresh folder that is removed with the fixture, so saved files do not meet those of another
    // test.
    QTemporaryDir m_dir;
};

TEST_F(DocumentTest, TemplateReadsItsDocumentStrings) {
    CString s;
    const std::pair<CDocTemplate::DocStringIndex, const char*> cases[] = {
        {CDocTemplate::windowTitle, ""},
        {CDocTemplate::docName, "Tolmav"},
        {CDocTemplate::filterName, "Tolmav Files (*.txt)"},
        {CDocTemplate::filterExt, ".TXT"},
        {CDocTemplate::regFileTypeId, "Tolmaven.Document"},
        {CDocTemplate::regFileTypeName, "Tolmav Document"},
    };
    for (const auto& [index, text] : cases) {
        // GetDocString reports whether the part has text: the window title is empty here, so FALSE
        // is expected for it along with an empty string.
        EXPECT_EQ(m_template->GetDocString(s, index), *text != '\0' ? TRUE : FALSE) << text;
        EXPECT_EQ(s, CString(text));
    }
}

TEST_F(DocumentTest, NewDocumentsGetNumberedDefaultTitlesAndShowTheirFrame) {
    TestDoc* first = Open();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetTitle(), CString("Tolmav1"));
    // One frame holds two panes, and both are views of the same document.
    EXPECT_EQ(first->GetViewCount(), 2);
    EXPECT_FALSE(first->IsModified());
    CFrameWnd* frame = first->Output()->GetParentFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->IsWindowVisible());
    TestDoc* second = Open();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetTitle(), CString("Tolmav2"));
    EXPECT_EQ(m_template->GetDocuments().size(), 2u);
}

TEST_F(DocumentTest, RefusedNewDocumentLeavesNothing) {
    g_script.newResult = FALSE;
    EXPECT_EQ(Open(), nullptr);
    // Lets pending events run, so that a window about to appear or to go has done so before the
    // checks.
    QApplication::processEvents();
    EXPECT_EQ(g_script.alive, 0);
    EXPECT_TRUE(m_template->GetDocuments().empty());
    // Looks for visibility only, because a hidden widget may still be waiting for its deletion,
    // which TearDown delivers.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        EXPECT_FALSE(w->isVisible()) << w->metaObject()->className();
    }
    // The refused document used no number.
    g_script.newResult = TRUE;
    EXPECT_EQ(Open()->GetTitle(), CString("Tolmav1"));
}

TEST_F(DocumentTest, FrameThatCannotBeBuiltReportsAndDeletesTheDocument) {
    // The document itself is fine this time and the frame fails, so the template has to say so in
    // a box and delete a document that already has one view attached.
    TestFrame::s_bFailClient = TRUE;
    auto box = ModalDriver::AnswerNextMessageBox();
    EXPECT_EQ(Open(), nullptr);
    EXPECT_TRUE(box->seen);
    EXPECT_EQ(box->text, QString("Failed to create empty document."));
    EXPECT_EQ(g_script.alive, 0);
}

TEST_F(DocumentTest, SplitterKeepsTheOutputHeightAndGivesTheRestToTheLastPane) {
    TestDoc* doc = Open();
    auto* frame = static_cast<TestFrame*>(doc->Output()->GetParentFrame());
    QWidget* splitter = AfxWidget(&frame->m_splitter);
    EXPECT_TRUE(splitter->isVisible());
    // Pane ids start at 59648 (0xE900, the framework's first pane id) and rise by 16 for a row, so
    // the lower pane has 59648 + 16 = 59664.
    EXPECT_EQ(frame->m_splitter.GetPane(0, 0)->GetDlgCtrlID(), 59648);
    EXPECT_EQ(frame->m_splitter.GetPane(1, 0)->GetDlgCtrlID(), 59664);
    // There are two rows, so row 2 is outside the splitter and gives null.
    EXPECT_EQ(frame->m_splitter.GetPane(2, 0), nullptr);
    splitter->resize(300, 600);
    QApplication::processEvents();
    QWidget* out = AfxWidget(frame->m_splitter.GetPane(0, 0));
    QWidget* in = AfxWidget(frame->m_splitter.GetPane(1, 0));
    EXPECT_EQ(out->height(), 250);
    // 600 less the 250 of the upper pane leaves 350, minus the bar between them. The height of 20
    // asked for at creation does not count for the last row.
    EXPECT_GT(in->height(), 300);
    const int before = in->height();
    splitter->resize(300, 800);
    QApplication::processEvents();
    EXPECT_EQ(out->height(), 250);
    // The splitter grew from 600 to 800, and all 200 go to the lower pane.
    EXPECT_EQ(in->height(), before + 200);
}

TEST_F(DocumentTest, NextAndPreviousPaneMoveTheActiveView) {
    TestDoc* doc = Open();
    auto* frame = static_cast<TestFrame*>(doc->Output()->GetParentFrame());
    CView* out = static_cast<CView*>(frame->m_splitter.GetPane(0, 0));
    CView* in = static_cast<CView*>(frame->m_splitter.GetPane(1, 0));
    // Starting from the lower pane, Next has to wrap round to the upper one, and Previous from
    // there has to wrap back again.
    EXPECT_EQ(frame->GetActiveView(), in);
    EXPECT_TRUE(in->OnCmdMsg(ID_NEXT_PANE, TRUE));
    EXPECT_EQ(frame->GetActiveView(), out);
    EXPECT_TRUE(out->OnCmdMsg(ID_PREV_PANE, TRUE));
    EXPECT_EQ(frame->GetActiveView(), in);
}

TEST_F(DocumentTest, CommandsRouteFromTheViewToItsDocument) {
    TestDoc* doc = Open();
    CView* in = doc->Output()->GetParentFrame()->GetActiveView();
    // FALSE only asks whether the command would be handled and does not run it, so no dialog opens
    // and nothing is closed.
    for (const UINT id : {ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_FILE_CLOSE, ID_EDIT_COPY}) {
        EXPECT_TRUE(in->OnCmdMsg(id, FALSE)) << id;
    }
    // Neither the view nor its document takes this command, so the route has to end here with
    // FALSE.
    EXPECT_FALSE(in->OnCmdMsg(ID_FILE_NEW, FALSE));
}

TEST_F(DocumentTest, SaveAsWritesThePaneByteForByteAndRetitles) {
    TestDoc* doc = Open();
    Append(doc->Output(), "first line\r\n");
    Append(doc->Output(), "second\r\n");
    ASSERT_TRUE(doc->IsModified());
    // The name has no extension on purpose: the dialog's default suffix must turn "saved" into
    // "saved.TXT".
    const QString path = m_dir.filePath("saved");
    auto seen = AnswerSaveAs(path);
    doc->OnCmdMsg(ID_FILE_SAVE_AS, TRUE);
    ASSERT_TRUE(seen->seen);
    EXPECT_EQ(seen->title, QString("Save As"));
    EXPECT_EQ(seen->filters, (QStringList{"Tolmav Files (*.txt)", "All Files (*.*)"}));
    // The template gives the extension as ".TXT", but the dialog wants it without the dot.
    EXPECT_EQ(seen->suffix, QString("TXT"));
    EXPECT_EQ(seen->offered, QString("Tolmav1.TXT"));
    // The file holds the text and its CR LF pairs alone, with no length or other archive data in
    // front of it.
    EXPECT_EQ(ReadFile(path + ".TXT"), QByteArray("first line\r\nsecond\r\n"));
    // A successful save gives the document the file's name as its title and clears the modified
    // flag.
    EXPECT_EQ(doc->GetTitle(), CString("saved.TXT"));
    EXPECT_FALSE(doc->IsModified());

    // Save again: no dialog, same file, new content.
    Append(doc->Output(), "third\r\n");
    // The path is known from the first save. With no answer set up here, the text is expected to
    // go straight to the same file.
    doc->OnCmdMsg(ID_FILE_SAVE, TRUE);
    EXPECT_EQ(ReadFile(path + ".TXT"), QByteArray("first line\r\nsecond\r\nthird\r\n"));
    EXPECT_FALSE(doc->IsModified());
}

// Save As proposes the described name in the user's documents folder, or in the home folder
// when there is none; never in the folder the program was started in.
TEST_F(DocumentTest, SaveAsProposesTheDocumentsFolderElseHome) {
    // The test changes both variables for the whole process, so the old values are kept to be put
    // back at the end.
    const QByteArray home = qgetenv("HOME");
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    const QString user = m_dir.filePath("user");
    ASSERT_TRUE(QDir().mkpath(user + "/config"));
    qputenv("HOME", user.toUtf8());
    qputenv("XDG_CONFIG_HOME", (user + "/config").toUtf8());
    struct Case {
        const char* dirs;  // the user's folders file, or null for none
        const char* made;  // the folder made under home, or null
        const char* proposed;
    };
    // The second case names a folder that is not created, so the proposal must fall back to home,
    // written as an empty name. The third has no folders file and finds the usual Documents; the
    // fourth has neither and ends at home.
    const Case cases[] = {
        {"XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n", "Papers", "Papers"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/Gone\"\n", nullptr, ""},
        {nullptr, "Documents", "Documents"},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proposed);
        // Clears what the previous case made; a leftover Papers or Documents folder would hide the
        // fall back to home.
        QDir(user + "/Papers").removeRecursively();
        QDir(user + "/Documents").removeRecursively();
        QFile::remove(user + "/config/user-dirs.dirs");
        if (c.dirs != nullptr) {
            QFile file(user + "/config/user-dirs.dirs");
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.dirs);
        }
        if (c.made != nullptr) {
            ASSERT_TRUE(QDir(user).mkdir(c.made));
        }
        TestDoc* doc = Open();
        Append(doc->Output(), "x");
        // An empty name cancels the dialog after its folder and offered name are recorded, so
        // DoSave must return FALSE and no file is written.
        auto seen = AnswerSaveAs(QString());
        EXPECT_FALSE(doc->DoSave(nullptr));
        ASSERT_TRUE(seen->seen);
        EXPECT_EQ(seen->folder, QDir(user + "/" + c.proposed).absolutePath());
        // c refers into the array, so its address less the start is the index: the first case
        // expects Tolmav1.TXT, the last Tolmav4.TXT. Closing a document does not free its number.
        EXPECT_EQ(seen->offered, QString("Tolmav%1.TXT").arg(&c - cases + 1));
        doc->SetModifiedFlag(FALSE);
        doc->OnCloseDocument();
    }
    qputenv("HOME", home);
    // A null value means the variable was not set before, which differs from being set to nothing,
    // so it is removed again.
    if (config.isNull()) {
        qunsetenv("XDG_CONFIG_HOME");
    } else {
        qputenv("XDG_CONFIG_HOME", config);
    }
}

TEST_F(DocumentTest, CancelledSaveAsSavesNothing) {
    TestDoc* doc = Open();
    Append(doc->Output(), "x");
    auto seen = AnswerSaveAs(QString());
    // A null path makes DoSave ask for the name, and the empty answer cancels that question.
    EXPECT_FALSE(doc->DoSave(nullptr));
    EXPECT_TRUE(seen->seen);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->GetTitle(), CString("Tolmav1"));
}

TEST_F(DocumentTest, FailedSavesShowTheReasonAndKeepTheDocumentModified) {
    const QString missing = m_dir.filePath("no/such/folder/x.TXT");
    struct Case {
        QString path;
        QString text;
    };
    // Three ways to fail on Linux: the folder does not exist, /sys takes no new files, and
    // /dev/full can be opened but refuses what is written with a disk full error. The last one
    // fails only once data is written, after the open succeeded.
    const Case cases[] = {
        {missing, "Invalid filename."},
        {"/sys/x.TXT", "Unable to write to /sys/x.TXT, it is read-only or opened by someone else."},
        {"/dev/full", "Destination disk drive is full."},
    };
    TestDoc* doc = Open();
    // Gives the save something to write; /dev/full could not fail on an empty text.
    Append(doc->Output(), "text that cannot be saved\r\n");
    for (const Case& c : cases) {
        auto box = ModalDriver::AnswerNextMessageBox();
        // The temporary UTF-8 bytes live until the whole statement is done, so the pointer stays
        // valid during the save.
        EXPECT_FALSE(doc->DoSave(c.path.toUtf8().constData()));
        EXPECT_TRUE(box->seen) << c.path.toStdString();
        EXPECT_EQ(box->text, c.text);
        EXPECT_EQ(box->caption, QString("Tolmaven"));
        EXPECT_EQ(box->icon, QMessageBox::Warning);
        // A failed save must not take over the new path's name or clear the flag, so the same
        // document can serve all three cases.
        EXPECT_TRUE(doc->IsModified());
        EXPECT_EQ(doc->GetTitle(), CString("Tolmav1"));
    }
}

TEST_F(DocumentTest, FailedSaveOverAnExistingFileKeepsIt) {
    // As root nothing on a normal disk is read-only, but the kernel's files are.
    const QByteArray before = ReadFile("/proc/version");
    TestDoc* doc = Open();
    Append(doc->Output(), "overwrite attempt\r\n");
    auto box = ModalDriver::AnswerNextMessageBox();
    EXPECT_FALSE(doc->DoSave("/proc/version"));
    EXPECT_TRUE(box->seen);
    EXPECT_EQ(
        box->text,
        QString("Unable to write to /proc/version, it is read-only or opened by someone else."));
    EXPECT_EQ(ReadFile("/proc/version"), before);
}

TEST_F(DocumentTest, SaveQuestionAnswers) {
    struct Case {
        QMessageBox::StandardButton answer;
        BOOL expected;
        bool saved;
    };
    // Cancel gives FALSE, which tells the caller to stop. No gives TRUE with nothing written and
    // the document still modified. Yes gives TRUE only after the file is saved.
    const Case cases[] = {
        {QMessageBox::Cancel, FALSE, false},
        {QMessageBox::No, TRUE, false},
        {QMessageBox::Yes, TRUE, true},
    };
    // Numbers the files, so that the check for an existing file cannot find one from an earlier
    // case.
    int n = 0;
    for (const Case& c : cases) {
        TestDoc* doc = Open();
        Append(doc->Output(), "text\r\n");
        const QString path = m_dir.filePath(QString("answer%1.txt").arg(n++));
        // Built before the save, because after Yes the document takes the file name as its title
        // and the question would no longer match.
        const QString question = QString("Save changes to %1?").arg(doc->GetTitle().str().c_str());
        auto box = ModalDriver::AnswerNextMessageBox(c.answer);
        // The Save As dialog comes only after Yes.
        auto dialog = c.saved ? AnswerSaveAs(path) : std::make_shared<SaveAsSeen>();
        EXPECT_EQ(doc->SaveModified(), c.expected);
        EXPECT_EQ(box->text, question);
        EXPECT_EQ(box->icon, QMessageBox::Warning);
        EXPECT_EQ(dialog->seen, c.saved);
        EXPECT_EQ(QFile::exists(path), c.saved);
        EXPECT_EQ(doc->IsModified(), c.saved ? FALSE : TRUE);
    }
    // An unmodified document closes without a question.
    TestDoc* clean = Open();
    EXPECT_TRUE(clean->SaveModified());
}

TEST_F(DocumentTest, CloseCommandAsksFirstAndCancelKeepsTheWindow) {
    TestDoc* doc = Open();
    Append(doc->Output(), "text\r\n");
    auto box = ModalDriver::AnswerNextMessageBox(QMessageBox::Cancel);
    // Cancel leaves document and window alive, so doc can be used for the second attempt below.
    doc->OnCmdMsg(ID_FILE_CLOSE, TRUE);
    EXPECT_TRUE(box->seen);
    EXPECT_EQ(g_script.alive, 1);
    box = ModalDriver::AnswerNextMessageBox(QMessageBox::No);
    doc->OnCmdMsg(ID_FILE_CLOSE, TRUE);
    EXPECT_TRUE(box->seen);
    // After No the document has deleted itself and doc points to nothing usable, so only the
    // counter is read.
    EXPECT_EQ(g_script.alive, 0);
}

TEST_F(DocumentTest, SecondFrameKeepsTheDocumentWhenEitherCloses) {
    TestDoc* doc = Open();
    CFrameWnd* first = doc->Output()->GetParentFrame();
    CFrameWnd* second = m_template->CreateNewFrame(doc, first);
    ASSERT_NE(second, nullptr);
    m_template->InitialUpdateFrame(second, doc);
    // Two frames with two panes each.
    EXPECT_EQ(doc->GetViewCount(), 4);
    // Window numbers appear only when a document has more than one frame; with a single frame
    // left, the number goes back to 0, as checked below.
    EXPECT_EQ(first->m_nWindow, 1);
    EXPECT_EQ(second->m_nWindow, 2);
    Append(doc->Output(), "text\r\n");
    // Another frame stays: no question.
    EXPECT_TRUE(doc->CanCloseFrame(first));
    first->DestroyWindow();
    // The document outlives its first frame because the second frame's two views are still
    // attached.
    EXPECT_EQ(g_script.alive, 1);
    EXPECT_EQ(doc->GetViewCount(), 2);
    EXPECT_EQ(second->m_nWindow, 0);
    auto box = ModalDriver::AnswerNextMessageBox(QMessageBox::Cancel);
    // Now this is the only frame, so closing it would lose the text: the question comes, and
    // Cancel turns into FALSE.
    EXPECT_FALSE(doc->CanCloseFrame(second));
    EXPECT_TRUE(box->seen);
    second->DestroyWindow();  // the last view goes: the document closes itself
    EXPECT_EQ(g_script.alive, 0);
}

TEST_F(DocumentTest, ApplicationExitAsksEachModifiedDocumentThenClosesAll) {
    // The test uses the process-wide application object, and a template of its own, since the
    // fixture deletes m_template itself and the application must not own it too.
    CWinApp* app = AfxGetApp();
    ASSERT_NE(app, nullptr);
    // The application owns its templates and deletes them.
    auto* appTemplate = new CMultiDocTemplate(kTemplateId, RUNTIME_CLASS(TestDoc),
                                              RUNTIME_CLASS(TestFrame), RUNTIME_CLASS(CEditView));
    app->AddDocTemplate(appTemplate);
    auto open = [appTemplate] {
        return static_cast<TestDoc*>(appTemplate->OpenDocumentFile(nullptr));
    };
    TestDoc* a = open();
    TestDoc* b = open();
    open();  // not modified: no question
    Append(a->Output(), "a\r\n");
    Append(b->Output(), "b\r\n");
    {
        // The inner block ends this helper before the next one sets up a single answer, so the two
        // do not compete for the same box.
        ModalDriver::AutoAnswer answers(QMessageBox::No);
        EXPECT_TRUE(app->SaveAllModified());
        // Three documents are open, but only the two with text are asked about.
        EXPECT_EQ(answers.Records().size(), 2u);
    }
    {
        // Cancel at the first question stops there.
        auto box = ModalDriver::AnswerNextMessageBox(QMessageBox::Cancel);
        // Answering No did not clear the modified flags, so the questions come again. Only one
        // answer is set up, and Cancel must end the round before the second document is asked
        // about.
        EXPECT_FALSE(app->SaveAllModified());
        EXPECT_TRUE(box->seen);
        EXPECT_EQ(g_script.alive, 3);
    }
    // Closes modified documents without asking; the questions belong to SaveAllModified, which has
    // to come first.
    app->CloseAllDocuments(FALSE);
    EXPECT_EQ(g_script.alive, 0);
    EXPECT_TRUE(appTemplate->GetDocuments().empty());
    // Deletes appTemplate, so its document list has to be checked before this call.
    app->DeleteDocTemplates();
}

}  // namespace
