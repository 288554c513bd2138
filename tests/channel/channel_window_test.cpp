#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "framework/base/AfxRes.h"
#include "framework/ui/CDocTemplate.h"
#include "framework/ui/CSplitterWnd.h"
#include "framework/ui/WndHandle.h"
#include "net/socket.h"
#include "res/resource.h"
#include "tests/support/ChannelFixture.h"
#include "tests/support/DialogDriver.h"

namespace {

QWidget* EditOf(CEditView* pView) {
    return AfxWidget(pView);
}

void PressEnter(CEditView* pView) {
    QTest::keyClick(EditOf(pView), Qt::Key_Return);
}

TEST_F(ChannelTest, PendingChannelOpensWithoutDialogAndJoinsWhenConnected) {
    ConnectSession();
    DialogWatch dialogs;
    CTolmavenDoc* doc = Open("#pend");
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(dialogs.Seen(), 0);
    EXPECT_EQ(ReadUntil("\r\n"), "JOIN #pend\r\n");
    EXPECT_EQ(doc->GetTitle(), CString("me on #pend (irc.test)"));
    CIRCMDIWnd* frame = FrameOf(doc);
    EXPECT_EQ(Registered("#pend"), frame->m_pOutputView);
    EXPECT_EQ(doc->m_pFirstView, frame->m_pOutputView);
    EXPECT_EQ(m_pMain->MDIGetActive(), frame);
    EXPECT_TRUE(frame->IsWindowVisible());
    // The panes: a read-only output pane above the active input pane.
    EXPECT_TRUE(frame->m_pOutputView->IsReadOnly());
    EXPECT_FALSE(frame->m_pInputView->IsReadOnly());
    EXPECT_EQ(frame->GetActiveView(), frame->m_pInputView);
    EXPECT_EQ(frame->m_pSplitter->GetPane(0, 0), frame->m_pOutputView);
    EXPECT_EQ(frame->m_pSplitter->GetPane(1, 0), frame->m_pInputView);
    EXPECT_EQ(frame->m_pOutputView->GetDlgCtrlID(), 59648);
    EXPECT_EQ(frame->m_pInputView->GetDlgCtrlID(), 59664);
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(ChannelTest, OutputPaneKeepsItsHeightAndTheInputPaneTakesTheRest) {
    CTolmavenDoc* doc = Open("#size");
    ASSERT_NE(doc, nullptr);
    CIRCMDIWnd* frame = FrameOf(doc);
    QWidget* splitter = AfxWidget(frame->m_pSplitter);
    EXPECT_TRUE(splitter->isVisible());
    // The read-only output pane sits above the input pane, and nothing else is in the splitter.
    auto* panes = qobject_cast<QSplitter*>(splitter);
    ASSERT_NE(panes, nullptr);
    EXPECT_EQ(panes->count(), 2);
    EXPECT_EQ(panes->widget(0), AfxWidget(frame->m_pOutputView));
    EXPECT_EQ(panes->widget(1), AfxWidget(frame->m_pInputView));
    EXPECT_TRUE(frame->m_pOutputView->IsReadOnly());
    EXPECT_EQ(
        splitter->findChildren<QAbstractScrollArea*>(QString(), Qt::FindDirectChildrenOnly).size(),
        2);
    for (const int height : {600, 900}) {
        splitter->resize(400, height);
        QApplication::processEvents();
        EXPECT_EQ(AfxWidget(frame->m_pOutputView)->height(), 250) << height;
        EXPECT_GT(AfxWidget(frame->m_pInputView)->height(), height - 250 - 20) << height;
        EXPECT_EQ(AfxWidget(frame->m_pOutputView)->width(), 400);
    }
}

TEST_F(ChannelTest, JoinWaitsForTheRegistrationWhileTheConnectionIsBeingMade) {
    UnconnectedSession();
    CTolmavenDoc* doc = Open("#early");
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(theApp.m_pSocket->m_lstSend.IsEmpty());  // no JOIN queued
    EXPECT_EQ(doc->GetTitle(), CString("me on #early (irc.test)"));
    EXPECT_NE(Registered("#early"), nullptr);
}

TEST_F(ChannelTest, WithoutPendingChannelTheJoinDialogAsks) {
    ConnectSession();
    AnswerJoinDialog("#typed");
    CTolmavenDoc* doc = Open("");
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetChannelName(), CString("#typed"));
    EXPECT_EQ(ReadUntil("\r\n"), "JOIN #typed\r\n");
    EXPECT_EQ(doc->GetTitle(), CString("me on #typed (irc.test)"));
}

// Before the server's welcome every line of a window waits, its PART and PRIVMSG as much as
// its JOIN; the welcome sends the registration's JOIN (a bare one here) and then the waiting
// ones in order. Once welcomed, every line goes out at once.
TEST_F(ChannelTest, WindowLinesWaitForTheWelcomeAndFollowItInOrder) {
    ConnectSessionBeforeWelcome();
    AnswerJoinDialog("#first");
    CTolmavenDoc* doc = Open("");
    ASSERT_NE(doc, nullptr);
    AnswerJoinDialog("#second");
    doc->OnCmdMsg(ID_CHANGE_CHANNEL, TRUE);
    CIRCMDIWnd* frame = FrameOf(doc);
    QTest::keyClicks(EditOf(frame->m_pInputView), "early");
    PressEnter(frame->m_pInputView);
    EXPECT_EQ(Barrier(), "");
    DeliverWelcome();
    EXPECT_EQ(ReadUntil("PRIVMSG #second :early\r\n"),
              "JOIN \r\nJOIN #first\r\nPART #first\r\nJOIN #second\r\nPRIVMSG #second :early\r\n");
    AnswerJoinDialog("#third");
    doc->OnCmdMsg(ID_CHANGE_CHANNEL, TRUE);
    EXPECT_EQ(ReadUntil("JOIN #third\r\n"), "PART #second\r\nJOIN #third\r\n");
    EXPECT_EQ(Registered("#third"), frame->m_pOutputView);
}

// The registration joins the pending channel and empties it at once: Join New Channel before
// the welcome asks for its channel instead of opening the pending one a second time, and the
// welcome joins each channel once.
TEST_F(ChannelTest, JoinNewChannelBeforeTheWelcomeAsksForItsChannel) {
    theApp.m_strChannel = "#pend";
    ConnectSessionBeforeWelcome();
    EXPECT_TRUE(theApp.m_strChannel.IsEmpty());
    AnswerJoinDialog("#other");
    auto* doc = static_cast<CTolmavenDoc*>(m_pTemplate->OpenDocumentFile(nullptr));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetChannelName(), CString("#other"));
    EXPECT_EQ(Barrier(), "");
    DeliverWelcome();
    EXPECT_EQ(ReadUntil("JOIN #other\r\n"), "JOIN #pend\r\nJOIN #other\r\n");
    EXPECT_EQ(Barrier(), "");
}

// Confirmed while the connection is still being made: the window opens under the typed name
// and sends no JOIN; the registration joins only the pending channel, which this one is not.
TEST_F(ChannelTest, JoinDialogConfirmedBeforeTheConnectionOpensTheWindowWithoutJoin) {
    UnconnectedSession();
    AnswerJoinDialog("#late");
    CTolmavenDoc* doc = Open("");
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetChannelName(), CString("#late"));
    EXPECT_TRUE(theApp.m_pSocket->m_lstSend.IsEmpty());
    EXPECT_TRUE(theApp.m_strChannel.IsEmpty());
    EXPECT_EQ(doc->GetTitle(), CString("me on #late (irc.test)"));
    EXPECT_NE(Registered("#late"), nullptr);
    EXPECT_TRUE(FrameOf(doc)->IsWindowVisible());
}

TEST_F(ChannelTest, CancelledOrEmptyJoinDialogLeavesNothing) {
    ConnectSession();
    for (const char* answer : {static_cast<const char*>(nullptr), ""}) {
        AnswerJoinDialog(answer);
        EXPECT_EQ(Open(""), nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(m_pMain->MDIGetActive(), nullptr);
        EXPECT_TRUE(m_pTemplate->GetDocuments().empty());
        EXPECT_TRUE(theApp.m_pChannelMap->IsEmpty());
    }
    EXPECT_EQ(Barrier(), "");
}

TEST_F(ChannelTest, NotConnectedRefusesWithoutDialogOrLine) {
    ConnectSession();
    theApp.m_bConnected = FALSE;
    DialogWatch dialogs;
    EXPECT_EQ(Open("#x"), nullptr);
    EXPECT_EQ(Open(""), nullptr);
    EXPECT_EQ(dialogs.Seen(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(m_pMain->MDIGetActive(), nullptr);
    EXPECT_TRUE(theApp.m_pChannelMap->IsEmpty());
    EXPECT_EQ(Barrier(), "");  // neither JOIN nor PART
}

TEST_F(ChannelTest, LongTitlesAreCutAt127BytesOnACharacterBoundary) {
    // Title: nickname, " on ", channel, " (", server, ")"; the server starts with a two-byte
    // character, which lands at byte 62 + channel length.
    struct Case {
        int nNick;
        int nChannel;
        int expectedLength;
        bool endsWithAccent;
    };
    const Case cases[] = {
        {58, 10, 58 + 4 + 10 + 2 + 2 + 10 + 1, false},  // short: whole
        {58, 61, 127, true},                            // the character ends at byte 126: kept
        {58, 62, 126, false},                           // it would straddle the cut: left out whole
        {60, 64, 127, false},                           // the cut falls inside the channel name
    };
    theApp.m_strServer = CString("\xc3\xa9") + CString('s', 10);
    for (const Case& c : cases) {
        theApp.m_strNickname = CString('n', c.nNick);
        CTolmavenDoc* doc = Open(CString('#') + CString('c', c.nChannel - 1));
        ASSERT_NE(doc, nullptr);
        const CString title = doc->GetTitle();
        EXPECT_EQ(title.GetLength(), c.expectedLength) << c.nChannel;
        EXPECT_EQ(title.Right(2) == CString("\xc3\xa9"), c.endsWithAccent) << c.nChannel;
        EXPECT_EQ(title.Left(c.nNick + 4), CString('n', c.nNick) + " on ");
        doc->OnCloseDocument();
    }
}

TEST_F(ChannelTest, ChangeChannelPartsJoinsRenamesAndRetitles) {
    ConnectSession();
    CTolmavenDoc* doc = Open("#old");
    ReadUntil("JOIN #old\r\n");
    CTolmavenView* out = FrameOf(doc)->m_pOutputView;
    AnswerJoinDialog("#new");
    FrameOf(doc)->m_pInputView->OnCmdMsg(ID_CHANGE_CHANNEL, TRUE);
    EXPECT_EQ(ReadUntil("JOIN #new\r\n"), "PART #old\r\nJOIN #new\r\n");
    EXPECT_EQ(Registered("#old"), nullptr);
    EXPECT_EQ(Registered("#new"), out);
    EXPECT_EQ(doc->GetTitle(), CString("me on #new (irc.test)"));

    // The same name: left and joined again, nothing else changes.
    AnswerJoinDialog("#new");
    doc->OnCmdMsg(ID_CHANGE_CHANNEL, TRUE);
    EXPECT_EQ(ReadUntil("JOIN #new\r\n"), "PART #new\r\nJOIN #new\r\n");
    EXPECT_EQ(Registered("#new"), out);
    EXPECT_EQ(doc->GetTitle(), CString("me on #new (irc.test)"));

    // Emptied field or Cancel: nothing.
    AnswerJoinDialog("");
    doc->OnCmdMsg(ID_CHANGE_CHANNEL, TRUE);
    AnswerJoinDialog(nullptr);
    doc->OnCmdMsg(ID_CHANGE_CHANNEL, TRUE);
    EXPECT_EQ(Barrier(), "");
    EXPECT_EQ(doc->GetChannelName(), CString("#new"));
}

// Two windows on one channel (a rejoin after a kick in a new window): the later one takes the
// traffic; closing either sends no PART and leaves the other receiving; the last one's close
// leaves the channel.
class TwoWindowsTest : public ChannelTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TwoWindowsTest, OnOneChannelTheLastCloseLeavesIt) {
    const bool bCloseFirst = GetParam();
    ConnectSession();
    CTolmavenDoc* first = Open("#same");
    CTolmavenDoc* second = Open("#same");
    ReadUntil("JOIN #same\r\nJOIN #same\r\n");
    EXPECT_EQ(Registered("#same"), FrameOf(second)->m_pOutputView);
    CTolmavenDoc* closed = bCloseFirst ? first : second;
    CTolmavenDoc* kept = bCloseFirst ? second : first;
    closed->OnCloseDocument();
    EXPECT_EQ(Barrier(), "");  // no PART
    EXPECT_EQ(Registered("#same"), FrameOf(kept)->m_pOutputView);
    Deliver(":ann!a@h PRIVMSG #same :still here\r\n");
    EXPECT_EQ(TextOf(FrameOf(kept)->m_pOutputView), CString("ann: still here\r\n"));
    ModalDriver::AutoAnswer no(QMessageBox::No);
    kept->OnCloseDocument();
    EXPECT_EQ(ReadUntil("\r\n"), "PART #same\r\n");
    EXPECT_EQ(Registered("#same"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Closing, TwoWindowsTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "TheFirstWindow" : "TheSecondWindow";
                         });

// Change Channel in one of two windows on a channel keeps the channel for the other.
TEST_F(ChannelTest, ChangeChannelFromOneOfTwoWindowsKeepsTheChannel) {
    ConnectSession();
    CTolmavenDoc* first = Open("#same");
    CTolmavenDoc* second = Open("#same");
    ReadUntil("JOIN #same\r\nJOIN #same\r\n");
    AnswerJoinDialog("#else");
    second->OnCmdMsg(ID_CHANGE_CHANNEL, TRUE);
    EXPECT_EQ(ReadUntil("\r\n"), "JOIN #else\r\n");  // and no PART before it
    EXPECT_EQ(Registered("#same"), FrameOf(first)->m_pOutputView);
    EXPECT_EQ(Registered("#else"), FrameOf(second)->m_pOutputView);
}

// Set Nickname retitles every open channel window.
TEST_F(ChannelTest, SetNicknameRetitlesEveryWindow) {
    ConnectSession();
    std::vector<CTolmavenDoc*> docs = {Open("#a"), Open("#b"), Open("#c")};
    ReadUntil("JOIN #c\r\n");
    ModalDriver::OnNextModal(false, [](QWidget* w) {
        auto* dialog = static_cast<QDialog*>(w);
        DialogDriver::Type(dialog, IDC_NEW_NICKNAME, "newnick");
        DialogDriver::Button(dialog, IDOK)->click();
    });
    m_pMain->SendMessage(WM_COMMAND, ID_SET_NICKNAME);
    EXPECT_EQ(ReadUntil("\r\n"), "NICK newnick\r\n");
    const char* channels[] = {"#a", "#b", "#c"};
    for (size_t i = 0; i < docs.size(); ++i) {
        ASSERT_NE(docs[i], nullptr);
        EXPECT_EQ(docs[i]->GetTitle(), CString("newnick on ") + channels[i] + " (irc.test)");
    }
}

TEST_F(ChannelTest, NewWindowSharesTheDocumentAndTheRegistryFollowsTheFirstOutputPane) {
    ConnectSession();
    CTolmavenDoc* doc = Open("#nw");
    ReadUntil("JOIN #nw\r\n");
    CIRCMDIWnd* first = FrameOf(doc);
    m_pMain->SendMessage(WM_COMMAND, ID_WINDOW_NEW);
    auto* second = static_cast<CIRCMDIWnd*>(m_pMain->MDIGetActive());
    ASSERT_NE(second, first);
    ASSERT_TRUE(second->IsKindOf(RUNTIME_CLASS(CIRCMDIWnd)));
    EXPECT_EQ(second->GetActiveDocument(), doc);
    EXPECT_EQ(doc->GetViewCount(), 4);
    EXPECT_EQ(Registered("#nw"), first->m_pOutputView);
    EXPECT_EQ(first->m_nWindow, 1);
    EXPECT_EQ(second->m_nWindow, 2);
    EXPECT_TRUE(AfxWidget(second)->windowTitle().endsWith(":2"))
        << AfxWidget(second)->windowTitle().toStdString();
    // Text for the active window goes to the active frame's own output pane.
    m_pMain->WriteToActiveWindow("active");
    EXPECT_EQ(TextOf(second->m_pOutputView), CString("active\r\n"));
    EXPECT_EQ(TextOf(first->m_pOutputView), CString(""));

    // Closing the first window: nothing sent, the entry moves to the other output pane.
    first->SendMessage(WM_CLOSE);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Barrier(), "");
    EXPECT_EQ(doc->m_pFirstView, second->m_pOutputView);
    EXPECT_EQ(Registered("#nw"), second->m_pOutputView);
    m_pMain->WriteToChannel("#nw", "follows");
    EXPECT_EQ(TextOf(second->m_pOutputView), CString("active\r\nfollows\r\n"));

    // Closing the last window closes the document: the question, then PART.
    auto box = ModalDriver::AnswerNextMessageBox(QMessageBox::No);
    second->SendMessage(WM_CLOSE);
    EXPECT_TRUE(box->seen);
    EXPECT_EQ(ReadUntil("\r\n"), "PART #nw\r\n");
    EXPECT_EQ(Registered("#nw"), nullptr);
    EXPECT_TRUE(m_pTemplate->GetDocuments().empty());
}

TEST_F(ChannelTest, ClosingTheSecondWindowKeepsTheFirstRegistered) {
    ConnectSession();
    CTolmavenDoc* doc = Open("#keep");
    CIRCMDIWnd* first = FrameOf(doc);
    m_pMain->SendMessage(WM_COMMAND, ID_WINDOW_NEW);
    auto* second = static_cast<CIRCMDIWnd*>(m_pMain->MDIGetActive());
    ASSERT_NE(second, first);
    second->SendMessage(WM_CLOSE);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Registered("#keep"), first->m_pOutputView);
    EXPECT_EQ(doc->GetViewCount(), 2);
}

TEST_F(ChannelTest, EnterInTheInputPaneSendsAndEmptiesIt) {
    ConnectSession();
    CTolmavenDoc* doc = Open("#test");
    ReadUntil("JOIN #test\r\n");
    CIRCMDIWnd* frame = FrameOf(doc);
    QTest::keyClicks(EditOf(frame->m_pInputView), "hello");
    PressEnter(frame->m_pInputView);
    EXPECT_EQ(ReadUntil("\r\n"), "PRIVMSG #test :hello\r\n");
    EXPECT_EQ(TextOf(frame->m_pInputView), CString(""));
    EXPECT_EQ(TextOf(frame->m_pOutputView), CString(""));  // own lines are not shown
    PressEnter(frame->m_pInputView);                       // an empty pane sends nothing
    EXPECT_EQ(Barrier(), "");
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(ChannelTest, EnterInTheOutputPaneChangesNothing) {
    ConnectSession();
    CTolmavenDoc* doc = Open("#test");
    ReadUntil("JOIN #test\r\n");
    CIRCMDIWnd* frame = FrameOf(doc);
    m_pMain->WriteToChannel("#test", "shown");
    QTest::keyClicks(EditOf(frame->m_pOutputView), "typed");
    PressEnter(frame->m_pOutputView);
    EXPECT_EQ(Barrier(), "");
    EXPECT_EQ(TextOf(frame->m_pOutputView), CString("shown\r\n"));
}

TEST_F(ChannelTest, LinesOfTheInputPaneGoOutAsOnePrivmsgEach) {
    ConnectSession();
    CTolmavenDoc* doc = Open("#ml");
    ReadUntil("JOIN #ml\r\n");
    CIRCMDIWnd* frame = FrameOf(doc);
    QTest::keyClicks(EditOf(frame->m_pInputView), "one");
    QTest::keyClick(EditOf(frame->m_pInputView), Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClick(EditOf(frame->m_pInputView), Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClicks(EditOf(frame->m_pInputView), "two");
    EXPECT_EQ(TextOf(frame->m_pInputView), CString("one\r\n\r\ntwo"));
    PressEnter(frame->m_pInputView);
    EXPECT_EQ(ReadUntil("two\r\n"), "PRIVMSG #ml :one\r\nPRIVMSG #ml :two\r\n");
}

TEST_F(ChannelTest, SendMessageFromTheChannelWindow) {
    ConnectSession();
    CTolmavenDoc* doc = Open("#sm");
    ReadUntil("JOIN #sm\r\n");
    struct Case {
        const char* recipient;
        const char* message;
        std::string expected;
    };
    const Case cases[] = {
        {"bob", "hi\nthere", "PRIVMSG bob :hi\r\nPRIVMSG bob :there\r\n"},
        {"bob", "", ""},  // no empty message
        {"", "ignored", ""},
    };
    for (const Case& c : cases) {
        const QString recipient = c.recipient;
        const QString message = c.message;
        ModalDriver::OnNextModal(false, [recipient, message](QWidget* w) {
            auto* dialog = static_cast<QDialog*>(w);
            DialogDriver::Type(dialog, IDC_RECIPIENT, recipient);
            auto* field = qobject_cast<QPlainTextEdit*>(DialogDriver::Control(dialog, IDC_MESSAGE));
            if (field != nullptr) {
                field->setPlainText(message);
            } else {
                DialogDriver::Type(dialog, IDC_MESSAGE, message);
            }
            DialogDriver::Button(dialog, IDOK)->click();
        });
        FrameOf(doc)->m_pInputView->OnCmdMsg(ID_SEND_MESSAGE, TRUE);
        if (c.expected.empty()) {
            EXPECT_EQ(Barrier(), "");
        } else {
            EXPECT_EQ(ReadUntil(c.expected), c.expected);
        }
    }
}

TEST_F(ChannelTest, WrittenTextGoesAtTheEndWhateverTheUserSelected) {
    CTolmavenDoc* doc = Open("#w");
    CTolmavenView* out = FrameOf(doc)->m_pOutputView;
    m_pMain->WriteToChannel("#w", "first");
    m_pMain->WriteToChannel("#w", "second");
    out->SetSel(2, 9);
    m_pMain->WriteToChannel("#w", "third");
    m_pMain->WriteToChannel("#w", "has\r\nbreak\r\n");  // a text with LF gets no CR LF
    EXPECT_EQ(TextOf(out), CString("first\r\nsecond\r\nthird\r\nhas\r\nbreak\r\n"));
    int start = 0;
    int end = 0;
    out->GetSel(start, end);
    // The user's selection stays on its text.
    EXPECT_EQ(start, 2);
    EXPECT_EQ(end, 9);
    EXPECT_TRUE(doc->IsModified());
    // Names are exact: another letter case is another channel.
    m_pMain->WriteToChannel("#W", "dropped");
    EXPECT_EQ(TextOf(out).Find("dropped"), -1);
}

TEST_F(ChannelTest, TextForTheActiveWindowWithNoWindowIsDropped) {
    m_pMain->WriteToActiveWindow("nobody");
    m_pMain->WriteToChannel("#none", "nobody");
    EXPECT_EQ(m_pMain->MDIGetActive(), nullptr);
    CTolmavenDoc* a = Open("#a");
    CTolmavenDoc* b = Open("#b");
    m_pMain->WriteToActiveWindow("to b");
    EXPECT_EQ(TextOf(FrameOf(b)->m_pOutputView), CString("to b\r\n"));
    EXPECT_EQ(TextOf(FrameOf(a)->m_pOutputView), CString(""));
}

TEST_F(ChannelTest, FullOutputPaneKeepsShowingNewText) {
    CTolmavenDoc* doc = Open("#full");
    CTolmavenView* out = FrameOf(doc)->m_pOutputView;
    out->SetLimitText(4000);
    CString line;
    for (int i = 0; i < 500; ++i) {
        line.Format("message number %04d from the server", i);
        m_pMain->WriteToChannel("#full", line);
    }
    EXPECT_LE(out->GetWindowTextLength(), 4000);
    EXPECT_EQ(TextOf(out).Right(37), CString("message number 0499 from the server\r\n"));
    EXPECT_EQ(TextOf(out).Left(15), CString("message number "));
}

TEST_F(ChannelTest, SaveAsWritesTheOutputPaneAndTakesTheFileName) {
    ConnectSession();
    CTolmavenDoc* doc = Open("#save");
    ReadUntil("JOIN #save\r\n");
    m_pMain->WriteToChannel("#save", "alice: hello");
    m_pMain->WriteToChannel("#save", "bob: caf\xc3\xa9");
    const QString path = m_files.filePath("log.txt");
    ModalDriver::OnNextModal(false, [path](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->selectFile(path);
        static_cast<QDialog*>(dialog)->accept();
    });
    FrameOf(doc)->m_pInputView->OnCmdMsg(ID_FILE_SAVE_AS, TRUE);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("alice: hello\r\nbob: caf\xc3\xa9\r\n"));
    EXPECT_EQ(doc->GetTitle(), CString("log.txt"));
    EXPECT_FALSE(doc->IsModified());
    // The next Change Channel gives the channel title back.
    AnswerJoinDialog("#save");
    doc->OnCmdMsg(ID_CHANGE_CHANNEL, TRUE);
    EXPECT_EQ(doc->GetTitle(), CString("me on #save (irc.test)"));
    EXPECT_EQ(Registered("#save"), FrameOf(doc)->m_pOutputView);
}

TEST_F(ChannelTest, CloseAsksToSaveAndCancelKeepsTheWindowJoined) {
    ConnectSession();
    CTolmavenDoc* doc = Open("#q");
    ReadUntil("JOIN #q\r\n");
    m_pMain->WriteToChannel("#q", "traffic");
    auto box = ModalDriver::AnswerNextMessageBox(QMessageBox::Cancel);
    m_pMain->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
    EXPECT_TRUE(box->seen);
    EXPECT_EQ(box->text, QString("Save changes to me on #q (irc.test)?"));
    EXPECT_EQ(Barrier(), "");
    EXPECT_EQ(m_pMain->MDIGetActive(), FrameOf(doc));
    box = ModalDriver::AnswerNextMessageBox(QMessageBox::No);
    m_pMain->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
    EXPECT_TRUE(box->seen);
    EXPECT_EQ(ReadUntil("\r\n"), "PART #q\r\n");
    EXPECT_TRUE(m_pTemplate->GetDocuments().empty());
    EXPECT_TRUE(theApp.m_bConnected);
}

TEST_F(ChannelTest, QuietWindowClosesWithoutQuestionAndPartsAfterDisconnect) {
    ConnectSession();
    Open("#quiet");
    ReadUntil("JOIN #quiet\r\n");
    theApp.m_bConnected = FALSE;  // the flag alone leaves the connection, which takes the PART
    ModalDriver::AutoAnswer boxes(QMessageBox::Cancel);
    m_pMain->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
    EXPECT_EQ(ReadUntil("\r\n"), "PART #quiet\r\n");
    EXPECT_TRUE(boxes.Records().empty());
    EXPECT_TRUE(m_pTemplate->GetDocuments().empty());
}

TEST_F(ChannelTest, ExitAsksEachModifiedWindowThenPartsEveryChannel) {
    ConnectSession();
    Open("#one");
    Open("#two");
    Open("#three");
    ReadUntil("JOIN #three\r\n");
    m_pMain->WriteToChannel("#one", "x");
    m_pMain->WriteToChannel("#three", "y");
    {
        // Cancel at a question keeps everything running.
        auto box = ModalDriver::AnswerNextMessageBox(QMessageBox::Cancel);
        m_pMain->SendMessage(WM_CLOSE);
        EXPECT_TRUE(box->seen);
        EXPECT_EQ(theApp.m_pMainWnd, m_pMain);
        EXPECT_EQ(m_pTemplate->GetDocuments().size(), 3u);
        EXPECT_EQ(Barrier(), "");
    }
    ModalDriver::AutoAnswer no(QMessageBox::No);
    m_pMain->SendMessage(WM_CLOSE);
    EXPECT_EQ(no.Records().size(), 2u);
    const std::string parts = ReadUntil("PART #three\r\n");
    EXPECT_NE(parts.find("PART #one\r\n"), std::string::npos);
    EXPECT_NE(parts.find("PART #two\r\n"), std::string::npos);
    EXPECT_NE(parts.find("PART #three\r\n"), std::string::npos);
    EXPECT_TRUE(m_pTemplate->GetDocuments().empty());
    EXPECT_TRUE(theApp.m_pChannelMap->IsEmpty());
    EXPECT_EQ(theApp.m_pMainWnd, nullptr);
    // The main window's end asked the message loop to stop; run it once so that later tests
    // in this process get working modal loops again.
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

TEST_F(ChannelTest, NoSocketStillRenamesAndCloses) {
    CTolmavenDoc* doc = Open("#nosock");
    ASSERT_NE(doc, nullptr);
    {
        // What is typed stays, with the box that says why.
        ModalDriver::AutoAnswer boxes;
        QTest::keyClicks(EditOf(FrameOf(doc)->m_pInputView), "kept");
        PressEnter(FrameOf(doc)->m_pInputView);
        EXPECT_EQ(TextOf(FrameOf(doc)->m_pInputView), CString("kept"));
        ASSERT_EQ(boxes.Records().size(), 1u);
        EXPECT_EQ(boxes.Records()[0].text.toStdString(), CTolmavenApp::kNotConnectedText);
    }
    AnswerJoinDialog("#other");
    doc->OnCmdMsg(ID_CHANGE_CHANNEL, TRUE);
    EXPECT_NE(Registered("#other"), nullptr);
    doc->OnCloseDocument();
    EXPECT_TRUE(theApp.m_pChannelMap->IsEmpty());
}

}  // namespace

// After a menu opened by a click or by Alt and its letter is closed with one Escape, the keys
// go to the focused pane again: typing a word there neither opens a menu nor runs an item.
TEST_F(ChannelTest, OneEscapeInAMenuGivesTheKeysBackToTheInputPane) {
    ConnectSession();
    CTolmavenDoc* doc = Open("#test");
    ReadUntil("JOIN #test\r\n");
    QWidget* input = EditOf(FrameOf(doc)->m_pInputView);
    auto* window = static_cast<QMainWindow*>(AfxWidget(m_pMain));
    window->activateWindow();
    QMenuBar* bar = window->menuBar();
    QAction* help = nullptr;
    for (QAction* action : bar->actions()) {
        help = action->text() == "&Help" ? action : help;
    }
    ASSERT_NE(help, nullptr);
    const std::function<void()> opens[] = {
        [&] { QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(help).center()); },
        [&] { QTest::keyClick(input, Qt::Key_H, Qt::AltModifier); },
    };
    int dialogs = 0;
    for (const auto& open : opens) {
        input->setFocus();
        ASSERT_TRUE(ModalDriver::WaitFor([&] { return QApplication::focusWidget() == input; }));
        open();
        ASSERT_TRUE(ModalDriver::WaitFor([] { return QApplication::activePopupWidget(); }));
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        ASSERT_TRUE(ModalDriver::WaitFor([] { return !QApplication::activePopupWidget(); }));
        // The offscreen platform leaves the closed popup active; a desktop gives the activation
        // back to the main window, and with it the focus to the widget that last had it.
        window->activateWindow();
        EXPECT_TRUE(ModalDriver::WaitFor([&] { return QApplication::focusWidget() == input; }));
        // Whatever opens is closed and counted, so that a fault cannot hang the test.
        const auto closeOpened = [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                ++dialogs;
                static_cast<QDialog*>(modal)->reject();
            }
            if (QWidget* popup = QApplication::activePopupWidget()) {
                ++dialogs;
                popup->close();
            }
        };
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, closeOpened);
        closer.start(20);
        for (const char ch : std::string("thanks")) {
            QWidget* target = QApplication::focusWidget();
            ASSERT_NE(target, nullptr);
            QTest::keyClick(target, ch);
        }
        QCoreApplication::processEvents();  // what the keys queued runs
        closeOpened();                      // a menu they opened is still open
        EXPECT_EQ(dialogs, 0);
        EXPECT_EQ(TextOf(FrameOf(doc)->m_pInputView), CString("thanks"));
        FrameOf(doc)->m_pInputView->SetWindowText("");
    }
}
