// What a line typed into a channel window's input pane does: '/' commands, the question before a
// big paste, the count of waiting lines in the title, the question when leaving with lines
// unsent, and a held-down Enter. Real channel windows, a loopback peer as the server.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTest>
#include <string>

#include "framework/base/AfxClock.h"
#include "framework/ui/CDocTemplate.h"
#include "framework/ui/WndHandle.h"
#include "net/socket.h"
#include "tests/support/ChannelFixture.h"
#include "tests/support/DialogWatch.h"
#include "tests/support/PaceInterval.h"

namespace {

unsigned long long g_nNow = 0;
unsigned long long TestClock() {
    return g_nNow;
}

QWidget* EditOf(CEditView* pView) {
    return AfxWidget(pView);
}

CTolmavenDoc* ActiveDocument(CMainFrame* pMain) {
    CMDIChildWnd* pChild = pMain->MDIGetActive();
    return pChild != nullptr ? static_cast<CTolmavenDoc*>(pChild->GetActiveDocument()) : nullptr;
}

CTolmavenView* ActiveInput(CMainFrame* pMain) {
    CMDIChildWnd* pChild = pMain->MDIGetActive();
    return pChild != nullptr ? static_cast<CIRCMDIWnd*>(pChild)->m_pInputView : nullptr;
}

// The text as the user puts it in the pane, then Enter.
void TypeAndEnter(CTolmavenView* pInput, const std::string& strText) {
    pInput->SetWindowText(CString(strText));
    QTest::keyClick(EditOf(pInput), Qt::Key_Return);
}

QString LengthPrompt(int nLimit) {
    return QString("Please enter no more than %1 characters.").arg(nLimit);
}

class TypedCommandsTest : public ChannelTest {
protected:
    // The session's lines are paced on the test's clock, which stands still unless a test
    // moves it; the bucket is full at kStart.
    void SetUp() override {
        g_nNow = 0;
        AfxSetClock(&TestClock);
        ChannelTest::SetUp();
        ConnectSession();
        theApp.m_bLinkLive = TRUE;
        m_pDoc = Open("#test");
        ASSERT_NE(m_pDoc, nullptr);
        ReadUntil("JOIN #test\r\n");
        g_nNow = kStart;
    }
    void TearDown() override {
        ChannelTest::TearDown();
        AfxSetClock(nullptr);
    }

    // The time passes to kStart + nMs, and the lines due by then go.
    static void Advance(unsigned long long nMs) {
        g_nNow = kStart + nMs;
        theApp.m_sendPath.SendWaiting();
    }

    static constexpr unsigned long long kStart = 1000000;
    CTolmavenDoc* m_pDoc = nullptr;
};

struct TypedCase {
    std::string strTyped;
    std::string strSent;         // what the server gets, in order
    QString strBox;              // the message box shown, or empty
    std::string strActiveAfter;  // the channel of the active window afterwards
};

// One row per typed line, in order, each typed into the active window.
TEST_F(TypedCommandsTest, SlashCommandsAsATable) {
    const PaceInterval unpaced(0);  // the rows send more lines than one burst
    const TypedCase cases[] = {
        {"hello", "PRIVMSG #test :hello\r\n", "", "#test"},
        {"//text", "PRIVMSG #test :/text\r\n", "", "#test"},
        {"/", "PRIVMSG #test :/\r\n", "", "#test"},
        {" /msg bob hi", "PRIVMSG #test : /msg bob hi\r\n", "", "#test"},
        {"/msg NickServ IDENTIFY secret", "PRIVMSG NickServ :IDENTIFY secret\r\n", "", "#test"},
        {"/MSG bob hi there", "PRIVMSG bob :hi there\r\n", "", "#test"},
        {"/msg bob", "", "Usage: /msg target text", "#test"},
        {"/msg", "", "Usage: /msg target text", "#test"},
        {"/me waves", "PRIVMSG #test :\001ACTION waves\001\r\n", "", "#test"},
        {"/Me", "", "Usage: /me text", "#test"},
        {"/quote MODE #test +i", "MODE #test +i\r\n", "", "#test"},
        {"/raw WHO #test", "WHO #test\r\n", "", "#test"},
        {"/quote " + std::string(511, 'q'), "",
         "The command is longer than the 510 bytes a server accepts.", "#test"},
        {"/whois bob", "WHOIS bob\r\n", "", "#test"},
        {"/Away gone for lunch", "AWAY gone for lunch\r\n", "", "#test"},
        {"/nick toolongnick", "", LengthPrompt(9), "#test"},
        {"/nick", "", "Usage: /nick name", "#test"},
        {"/nick bob", "NICK bob\r\n", "", "#test"},
        {"/join", "", "Usage: /join #channel", "#test"},
        {"/join #sixteen_chars_xx", "", LengthPrompt(15), "#test"},
        {"/JOIN #other", "JOIN #other\r\n", "", "#other"},
        {"/join #test", "", "", "#test"},  // the open window comes to the front
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(c.strTyped);
        std::shared_ptr<MessageBoxRecord> box;
        if (!c.strBox.isEmpty()) {
            box = ModalDriver::AnswerNextMessageBox();
        }
        CTolmavenView* pInput = ActiveInput(m_pMain);
        ASSERT_NE(pInput, nullptr);
        TypeAndEnter(pInput, c.strTyped);
        EXPECT_EQ(Barrier(), c.strSent);
        if (box) {
            EXPECT_TRUE(box->seen);
            EXPECT_EQ(box->text, c.strBox);
        }
        ASSERT_NE(ActiveDocument(m_pMain), nullptr);
        EXPECT_EQ(ActiveDocument(m_pMain)->GetChannelName().str(), c.strActiveAfter);
    }
    EXPECT_EQ(theApp.m_strNickname.str(), "bob");
}

TEST_F(TypedCommandsTest, PartClosesTheWindowAfterItsWaitingLines) {
    TypeAndEnter(ActiveInput(m_pMain), "1\r\n2\r\n3\r\n4\r\n5");
    TypeAndEnter(ActiveInput(m_pMain), "six\r\n/part");
    EXPECT_TRUE(ModalDriver::WaitFor([&] { return m_pTemplate->GetDocuments().empty(); }));
    EXPECT_EQ(ReadUntil("PRIVMSG #test :5\r\n").find("six"), std::string::npos);
    Advance(4000);
    EXPECT_EQ(ReadUntil("PART #test\r\n"), "PRIVMSG #test :six\r\nPART #test\r\n");
}

TEST_F(TypedCommandsTest, QuitSendsTheReasonAndDisconnects) {
    TypeAndEnter(ActiveInput(m_pMain), "/quit gone home");
    EXPECT_EQ(ReadUntil("\r\n"), "QUIT :gone home\r\n");
    EXPECT_FALSE(theApp.m_bConnected);
}

// More than 5 lines ask first; No keeps the text, Yes sends it, paced, and the title counts
// what still waits.
TEST_F(TypedCommandsTest, ABigPasteAsksAndTheTitleCountsWaitingLines) {
    CTolmavenView* pInput = ActiveInput(m_pMain);
    const std::string strSeven = "l1\r\nl2\r\nl3\r\n\r\nl4\r\nl5\r\nl6\r\nl7";
    auto no = ModalDriver::AnswerNextMessageBox(QMessageBox::No);
    TypeAndEnter(pInput, strSeven);
    EXPECT_EQ(no->text, "Send 7 lines to #test?");
    EXPECT_EQ(Barrier(), "");
    EXPECT_EQ(TextOf(pInput).str(), strSeven);

    auto yes = ModalDriver::AnswerNextMessageBox(QMessageBox::Yes);
    QTest::keyClick(EditOf(pInput), Qt::Key_Return);
    EXPECT_TRUE(yes->seen);
    EXPECT_EQ(TextOf(pInput).str(), "");
    EXPECT_EQ(ReadUntil("l5\r\n"),
              "PRIVMSG #test :l1\r\nPRIVMSG #test :l2\r\nPRIVMSG #test :l3\r\n"
              "PRIVMSG #test :l4\r\nPRIVMSG #test :l5\r\n");
    EXPECT_EQ(m_pDoc->GetTitle().str(), "me on #test (irc.test) (2 lines waiting)");
    Advance(2000);
    EXPECT_EQ(ReadUntil("l6\r\n"), "PRIVMSG #test :l6\r\n");
    EXPECT_EQ(m_pDoc->GetTitle().str(), "me on #test (irc.test) (1 lines waiting)");
    Advance(4000);
    EXPECT_EQ(ReadUntil("l7\r\n"), "PRIVMSG #test :l7\r\n");
    EXPECT_EQ(m_pDoc->GetTitle().str(), "me on #test (irc.test)");

    // Five lines go without a question.
    DialogWatch dialogs;
    Advance(100000);
    TypeAndEnter(pInput, "a\r\nb\r\nc\r\nd\r\ne");
    EXPECT_EQ(dialogs.Seen(), 0);
    EXPECT_EQ(ReadUntil(":e\r\n").size(), 5 * std::string("PRIVMSG #test :a\r\n").size());
}

// A held-down Enter sends the text once and nothing for its repeats; on an empty pane nothing.
TEST_F(TypedCommandsTest, AHeldDownEnterSendsOnce) {
    CTolmavenView* pInput = ActiveInput(m_pMain);
    const auto holdEnter = [&] {
        QKeyEvent first(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", false);
        QApplication::sendEvent(EditOf(pInput), &first);
        for (int i = 0; i < 10; ++i) {
            QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", true);
            QApplication::sendEvent(EditOf(pInput), &repeat);
        }
    };
    pInput->SetWindowText("once");
    holdEnter();
    EXPECT_EQ(Barrier(), "PRIVMSG #test :once\r\n");
    holdEnter();
    EXPECT_EQ(Barrier(), "");
    EXPECT_EQ(TextOf(pInput).str(), "");
}

// Lines wait (the bucket is empty and the clock stands still) when the user leaves.
class LeavingWithLinesWaitingTest : public TypedCommandsTest {
protected:
    void SetUp() override {
        TypedCommandsTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        TypeAndEnter(ActiveInput(m_pMain), "1\r\n2\r\n3\r\n4\r\n5");
        TypeAndEnter(ActiveInput(m_pMain), "six\r\nseven\r\neight");
        ReadUntil("PRIVMSG #test :5\r\n");
        ASSERT_EQ(theApp.m_sendPath.CountWaiting(), 3);
    }
    // The time passes until every waiting line has gone.
    void LetLinesGo() {
        for (unsigned long long i = 1; i <= 3; ++i) {
            Advance(2000 * i);
        }
    }
};

TEST_F(LeavingWithLinesWaitingTest, DisconnectAsksCancelKeepsNoDropsYesSendsFirst) {
    auto cancel = ModalDriver::AnswerNextMessageBox(QMessageBox::Cancel);
    TypeAndEnter(ActiveInput(m_pMain), "/quit bye");
    EXPECT_EQ(cancel->text, "3 lines have not been sent yet. Send them first?");
    EXPECT_TRUE(theApp.m_bConnected);
    EXPECT_EQ(theApp.m_sendPath.CountWaiting(), 3);
    EXPECT_EQ(Barrier(), "");

    auto yes = ModalDriver::AnswerNextMessageBox(QMessageBox::Yes);
    TypeAndEnter(ActiveInput(m_pMain), "/quit bye");
    EXPECT_TRUE(yes->seen);
    EXPECT_TRUE(theApp.m_bConnected);  // until the lines have gone
    LetLinesGo();
    EXPECT_EQ(ReadUntil("QUIT :bye\r\n"),
              "PRIVMSG #test :six\r\nPRIVMSG #test :seven\r\nPRIVMSG #test :eight\r\n"
              "QUIT :bye\r\n");
    EXPECT_TRUE(ModalDriver::WaitFor([] { return !theApp.m_bConnected; }));
}

TEST_F(LeavingWithLinesWaitingTest, DisconnectAnsweredNoDropsTheLines) {
    auto no = ModalDriver::AnswerNextMessageBox(QMessageBox::No);
    theApp.OnDisconnectFromServer();
    EXPECT_TRUE(no->seen);
    EXPECT_EQ(ReadUntil("QUIT\r\n"), "QUIT\r\n");
    EXPECT_FALSE(theApp.m_bConnected);
    EXPECT_EQ(theApp.m_sendPath.CountWaiting(), 0);
    EXPECT_EQ(m_pDoc->GetTitle().str(), "me on #test (irc.test)");
}

TEST_F(LeavingWithLinesWaitingTest, ExitAsksCancelKeepsTheSession) {
    auto cancel = ModalDriver::AnswerNextMessageBox(QMessageBox::Cancel);
    m_pMain->SendMessage(WM_CLOSE);
    EXPECT_EQ(cancel->text, "3 lines have not been sent yet. Send them first?");
    EXPECT_NE(theApp.m_pMainWnd, nullptr);
    EXPECT_EQ(theApp.m_sendPath.CountWaiting(), 3);
    EXPECT_FALSE(m_pTemplate->GetDocuments().empty());
}

TEST_F(LeavingWithLinesWaitingTest, ExitAnsweredYesSendsTheLinesThenCloses) {
    auto yes = ModalDriver::AnswerNextMessageBox(QMessageBox::Yes);
    m_pMain->SendMessage(WM_CLOSE);
    EXPECT_TRUE(yes->seen);
    EXPECT_NE(theApp.m_pMainWnd, nullptr);  // not before the lines have gone
    LetLinesGo();
    EXPECT_EQ(ReadUntil("PART #test\r\n"),
              "PRIVMSG #test :six\r\nPRIVMSG #test :seven\r\nPRIVMSG #test :eight\r\n"
              "PART #test\r\n");
    EXPECT_TRUE(ModalDriver::WaitFor([] { return theApp.m_pMainWnd == nullptr; }));
    m_pMain = nullptr;
}

TEST_F(LeavingWithLinesWaitingTest, ExitAnsweredNoDropsTheLinesAndCloses) {
    auto no = ModalDriver::AnswerNextMessageBox(QMessageBox::No);
    m_pMain->SendMessage(WM_CLOSE);
    EXPECT_TRUE(no->seen);
    EXPECT_EQ(theApp.m_pMainWnd, nullptr);
    m_pMain = nullptr;
    EXPECT_EQ(ReadUntil("PART #test\r\n"), "PART #test\r\n");  // the waiting lines never go
}

}  // namespace
