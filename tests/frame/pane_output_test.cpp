// Server lines through the main frame into real channel windows: every row of the table of
// server lines lands in the right pane with its exact text, appends are seen at once by every
// reader, and a notification that arrives during a message box waits for the
// running one.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QScrollBar>
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "app/tolmaven.h"
#include "channel/tolmavw.h"
#include "frame/ircinterpreter.h"
#include "frame/mainfrm.h"
#include "framework/text/AfxTextView.h"
#include "framework/ui/CDocument.h"
#include "framework/ui/CEditView.h"
#include "framework/ui/CMDIChildWnd.h"
#include "framework/ui/CView.h"
#include "framework/ui/WndHandle.h"
#include "net/socket.h"
#include "res/resource.h"
#include "tests/harness/ClientSession.h"
#include "tests/harness/LoopbackListener.h"
#include "tests/harness/ModalDriver.h"
#include "tests/support/ClientUnderTest.h"
#include "tests/support/ServerLineCases.h"

namespace {

// The main frame with channel windows for #x and #y (#y active), opened the way Join New
// Channel opens them; no socket.
class PaneOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_client.Start());
        m_pFrame = m_client.Frame();
        for (const char* pszChannel : {"#x", "#y"}) {
            theApp.m_bConnected = TRUE;
            theApp.m_strChannel = pszChannel;
            m_pFrame->SendMessage(WM_COMMAND, ID_JOIN_CHANNEL);
            ASSERT_TRUE(m_client.HasChannelWindow(pszChannel));
        }
        theApp.m_strChannel.Empty();
        m_strX = m_client.PaneText("#x");
        m_strY = m_client.PaneText("#y");
        g_bNamesHeaderShown = 0;
    }

    void Deliver(const std::string& strChunk) { ClientSession::Deliver(m_pFrame, strChunk); }
    // What the pane gained since the last call.
    std::string NewIn(const std::string& strChannel) {
        std::string& strSeen = strChannel == "#x" ? m_strX : m_strY;
        const std::string strNow = m_client.PaneText(strChannel);
        std::string strNew = strNow.substr(std::min(strSeen.size(), strNow.size()));
        strSeen = strNow;
        return strNew;
    }

    std::unique_ptr<ModalDriver::AutoAnswer> m_boxes =
        std::make_unique<ModalDriver::AutoAnswer>(QMessageBox::No);
    ClientUnderTest m_client;
    CMainFrame* m_pFrame = nullptr;
    std::string m_strX, m_strY;
};

TEST_F(PaneOutputTest, EveryRowOfTheTableShowsInItsWindow) {
    for (const ServerLineCase& c : ServerLineCases()) {
        if (c.nKind == CIrcAction::kPong || c.nKind == CIrcAction::kWelcome) {
            continue;  // no socket here: replies and the registration are tested with one
        }
        SCOPED_TRACE(c.pszName);
        // The channel rows name #x or another channel, which has no window.
        const bool bToX = c.nKind == CIrcAction::kWriteChannel && c.strChannel == "#x";
        const bool bToActive = c.nKind == CIrcAction::kWriteActive;
        Deliver(c.strLine);
        EXPECT_EQ(NewIn("#x"), bToX ? c.strText + "\r\n" : "");
        EXPECT_EQ(NewIn("#y"), bToActive ? c.strText + "\r\n" : "");
    }
}

TEST_F(PaneOutputTest, NamesListShowsOneHeaderAcrossTwoReplies) {
    Deliver(":srv 353 me = #x :@op ann\r\n:srv 353 me = #x :bob\r\n:srv 366 me #x :End\r\n");
    Deliver(":srv 353 me = #z :eve\r\n");
    EXPECT_EQ(NewIn("#y"),
              "*** Users on channel\t#x     @op ann\r\n     bob\r\n"
              "*** Users on channel\t#z     eve\r\n");
}

TEST_F(PaneOutputTest, ChannelNamesAreMatchedExactly) {
    Deliver(":a!b@c PRIVMSG #X :upper\r\n:a!b@c PRIVMSG #x :lower\r\n");
    EXPECT_EQ(NewIn("#x"), "a: lower\r\n");
    EXPECT_EQ(NewIn("#y"), "");
}

// Text for the active window follows the activation, whatever channel the line concerns; text
// for a channel stays with that channel's window.
TEST_F(PaneOutputTest, ActiveWindowTextGoesToTheWindowActiveAtThatMoment) {
    ASSERT_NE(theApp.FindChannelPane("#x"), nullptr);
    ASSERT_NE(theApp.FindChannelPane("#y"), nullptr);
    CFrameWnd* pFrameX = theApp.FindChannelPane("#x")->GetParentFrame();
    CFrameWnd* pFrameY = theApp.FindChannelPane("#y")->GetParentFrame();
    struct Case {
        CFrameWnd* pActive;
        const char* pszLine;
        std::string strToX;
        std::string strToY;
    };
    const Case cases[] = {
        {pFrameX, ":a!b@c PRIVMSG me :one\r\n", "* a *: one\r\n", ""},
        {pFrameX, ":a!b@c PRIVMSG #y :for y\r\n", "", "a: for y\r\n"},
        {pFrameY, ":srv 331 me #x :none\r\n", "", "*** There's no topic for channel #x\r\n"},
        {pFrameX, ":old!u@h NICK new\r\n", "*** old has changed nickname to new\r\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszLine);
        m_pFrame->MDIActivate(c.pActive);
        ASSERT_EQ(static_cast<CFrameWnd*>(m_pFrame->MDIGetActive()), c.pActive);
        Deliver(c.pszLine);
        EXPECT_EQ(NewIn("#x"), c.strToX);
        EXPECT_EQ(NewIn("#y"), c.strToY);
    }
}

// A line that names the session's nickname as a word, and every private message, is drawn
// highlighted; other lines are not, and the user's view of the pane stays where it was.
TEST_F(PaneOutputTest, LinesNamingTheNicknameAndPrivateMessagesAreHighlighted) {
    theApp.m_strNickname = "Bob[1]";
    m_pFrame->MDIActivate(theApp.FindChannelPane("#x")->GetParentFrame());
    auto* view = dynamic_cast<AfxTextView*>(AfxWidget(theApp.FindChannelPane("#x")));
    ASSERT_NE(view, nullptr);
    struct Case {
        const char* line;
        bool highlighted;
    };
    const Case cases[] = {
        {":a!b@c PRIVMSG #x :hi bob{1}, look\r\n", true},
        {":a!b@c PRIVMSG #x :BOB[1]: there?\r\n", true},
        {":a!b@c PRIVMSG #x :bob[1]x is another\r\n", false},
        {":a!b@c PRIVMSG #x :nothing for you\r\n", false},
        {":a!b@c PRIVMSG Bob[1] :in private\r\n", true},
        {":a!b@c PRIVMSG Bob[1] :\x02"
         "bold\x02 in private\r\n",
         true},
        {":srv 372 Bob[1] :- the message of the day\r\n", false},
        {":a!b@c PRIVMSG #y :bob[1] in the other window\r\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const bool toY = std::string(c.line).find("#y") != std::string::npos;
        auto* pane =
            toY ? dynamic_cast<AfxTextView*>(AfxWidget(theApp.FindChannelPane("#y"))) : view;
        const int line = pane->LineCount() - 1;
        Deliver(c.line);
        ASSERT_EQ(pane->LineCount(), line + 2);
        EXPECT_EQ(pane->IsHighlighted(line), c.highlighted);
        EXPECT_FALSE(pane->IsHighlighted(line + 1));
    }
}

TEST_F(PaneOutputTest, LinesAcrossChunksAppearOnceInOrder) {
    const std::string strStream =
        ":a!b@c PRIVMSG #x :one\r\n:a!b@c PRIVMSG #x :two: 2\n:a!b@c PRIVMSG #x :three\r\n";
    for (size_t cut = 1; cut < strStream.size(); cut += 7) {
        Deliver(strStream.substr(0, cut));
        Deliver(strStream.substr(cut));
        ASSERT_EQ(NewIn("#x"), "a: one\r\na: two: 2\r\na: three\r\n") << cut;
    }
}

// Every reader sees appends at once: the text, its length, the selection and the document's
// modified flag.
TEST_F(PaneOutputTest, AppendsAreSeenAtOnceByEveryReader) {
    CEditView* pView = theApp.FindChannelPane("#x");
    ASSERT_NE(pView, nullptr);
    pView->GetDocument()->SetModifiedFlag(FALSE);
    const int nBefore = pView->GetWindowTextLength();
    Deliver(":a!b@c PRIVMSG #x :first\r\n:a!b@c PRIVMSG #x :second\r\n");
    EXPECT_EQ(pView->GetWindowTextLength(), nBefore + 21);
    EXPECT_TRUE(pView->GetDocument()->IsModified());
    int nStart = 0, nEnd = 0;
    pView->GetSel(nStart, nEnd);
    EXPECT_EQ(nStart, nBefore + 21);
    EXPECT_EQ(nEnd, nStart);
    CString strText;
    pView->GetWindowText(strText);
    EXPECT_EQ(strText.str().substr(static_cast<size_t>(nBefore)), "a: first\r\na: second\r\n");
}

// Without any reader, the pane scrolls to the newest line by itself a moment later.
TEST_F(PaneOutputTest, AppendsReachTheScreenWithoutAReader) {
    CEditView* pView = theApp.FindChannelPane("#x");
    ASSERT_NE(pView, nullptr);
    auto* view = dynamic_cast<AfxTextView*>(AfxWidget(pView));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->isVisible());
    std::string strChunk;
    for (int i = 0; i < 200; ++i) {
        strChunk += ":a!b@c PRIVMSG #x :line " + std::to_string(i) + "\r\n";
    }
    Deliver(strChunk + ":a!b@c PRIVMSG #x :on screen soon\r\n");
    const int nLine = pView->GetLineCount() - 2;  // the last line is the empty one after it
    EXPECT_EQ(view->ShownLine(nLine), QString("a: on screen soon"));
    QScrollBar* bar = view->verticalScrollBar();
    EXPECT_TRUE(ModalDriver::WaitFor(
        [&] { return bar->maximum() > 0 && bar->value() == bar->maximum(); }, 1000));
    const int nRows = view->viewport()->height() / view->fontMetrics().lineSpacing();
    EXPECT_LE(view->TopLine(), nLine);
    EXPECT_GT(view->TopLine() + nRows, nLine);
}

TEST_F(PaneOutputTest, FloodKeepsThePaneWithinItsLimitAndShowsTheLatestLine) {
    std::string strChunk;
    for (int i = 0; i < 60000; ++i) {
        strChunk += ":a!b@c PRIVMSG #x :flood line " + std::to_string(i) + " of some length\r\n";
        if (strChunk.size() > 500) {
            Deliver(strChunk);
            strChunk.clear();
        }
    }
    Deliver(strChunk);
    const std::string strText = m_client.PaneText("#x");
    EXPECT_LE(static_cast<int>(strText.size()), CEditView::kDefaultLimit);
    EXPECT_GE(strText.size(), 500000u);
    EXPECT_NE(strText.find("a: flood line 59999 of some length\r\n"), std::string::npos);
}

// One server line each, carrying a byte sequence that a sender could use to forge a line of
// its own or that a save could alter; what the pane shows after "a: " stays on one line.
struct HostileCase {
    const char* name;
    std::string payload;
    std::u16string shown;
};

std::vector<HostileCase> HostileCases() {
    using namespace std::string_literals;
    std::vector<HostileCase> cases = {
        {"lone CR at the start", "\rhi", u"\u240Dhi"},
        {"lone CR in the middle", "hi\r*** alice has joined channel #x",
         u"hi\u240D*** alice has joined channel #x"},
        {"lone CR at the end", "hi\r", u"hi\u240D"},
        {"CR CR before the line end", "hi\r\r", u"hi\u240D\u240D"},
        {"line separator", "hi\xe2\x80\xa8*** carol has joined channel #x",
         u"hi\u2424*** carol has joined channel #x"},
        {"paragraph separator",
         "hi\xe2\x80\xa9"
         "carol: forged",
         u"hi\u2424carol: forged"},
        {"next line", "hi\xc2\x85there", u"hi\u2424there"},
        {"next line byte in Latin-1 text", "caf\xe9\x85there", u"caf\u00e9\u2424there"},
        {"tab stays", "a\tb", u"a\tb"},
        {"DEL",
         "a\x7f"
         "b",
         u"a\u2421b"},
        {"no-break space",
         "a\xc2\xa0"
         "b",
         u"a\u00a0b"},
        {"invalid UTF-8", "caf\xe9", u"caf\u00e9"},
        {"overlong UTF-8",
         "a\xc0\xaf"
         "b",
         u"a\u00c0\u00af"
         "b"},
        {"four-byte emoji", "smile \xf0\x9f\x98\x80!", u"smile \U0001F600!"},
        {"Latin-1 text", "\xe9t\xe9 \xe0 la plage", u"\u00e9t\u00e9 \u00e0 la plage"},
        {"CTCP action",
         "\x01"
         "ACTION waves\x01",
         u"\u2401"
         "ACTION waves\u2401"},
    };
    // Every C0 control but NUL (which ends a C string), TAB, LF (which ends the server line)
    // and CR (rows above) shows as its control picture; a formatting code takes no room and
    // is still one character of the line.
    const std::string codes = "\x02\x03\x04\x0f\x11\x16\x1d\x1e\x1f";
    for (char ch = 1; ch < 0x20; ++ch) {
        const bool code = codes.find(ch) != std::string::npos;
        const char16_t shown = code ? u'\u200b' : static_cast<char16_t>(0x2400 + ch);
        if (ch != '\t' && ch != '\n' && ch != '\r') {
            cases.push_back(
                {code ? "formatting code" : "C0 control", "x"s + ch + "y", u"x"s + shown + u"y"});
        }
    }
    return cases;
}

// Through the main frame's socket notification into the pane, and out through Save As: each
// server line is one shown line with its exact text, and the file holds the received bytes.
TEST_F(PaneOutputTest, HostileBytesStayOnTheirLineAndAreSavedExactly) {
    CEditView* pView = theApp.FindChannelPane("#x");
    ASSERT_NE(pView, nullptr);
    auto* view = dynamic_cast<AfxTextView*>(AfxWidget(pView));
    ASSERT_NE(view, nullptr);
    std::string strExpected = m_client.PaneText("#x");
    for (const HostileCase& c : HostileCases()) {
        const int nLines = view->LineCount();
        Deliver(":a!b@c PRIVMSG #x :" + c.payload + "\r\n");
        const QString shown = QString::fromStdU16String(u"a: " + c.shown);
        EXPECT_EQ(view->LineCount(), nLines + 1) << c.name;
        EXPECT_EQ(view->ShownLine(nLines - 1), shown) << c.name;
        strExpected += "a: " + c.payload + "\r\n";
        EXPECT_EQ(m_client.PaneText("#x"), strExpected) << c.name;
        EXPECT_EQ(pView->GetWindowTextLength(), pView->LineIndex(nLines)) << c.name;
        EXPECT_EQ(pView->LineIndex(nLines) - pView->LineIndex(nLines - 1), shown.size() + 2)
            << c.name;
    }
    QTemporaryDir dir;
    const QString path = dir.filePath("saved.txt");
    ModalDriver::OnNextModal(false, [path](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->selectFile(path);
        static_cast<QDialog*>(dialog)->accept();
    });
    pView->OnCmdMsg(ID_FILE_SAVE_AS, TRUE);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    EXPECT_EQ(std::string(saved.constData(), static_cast<size_t>(saved.size())), strExpected);
}

// A failed send (the PING reply to a peer that reset the connection) shows a message box; a
// chunk that arrives while it is open waits until the running chunk is done.
TEST_F(PaneOutputTest, NotificationDuringAMessageBoxWaitsForTheRunningChunk) {
    LoopbackListener listener;
    theApp.m_strNickname = "tolma";
    theApp.m_pSocket = new QSocket(TRUE);
    theApp.m_pSocket->SetNotify(m_pFrame, WM_SOCKET_NOTIFY);
    ASSERT_TRUE(theApp.m_pSocket->Connect("127.0.0.1", listener.Port()));
    LoopbackPeer peer = listener.Accept();
    ASSERT_TRUE(ModalDriver::WaitFor([] { return theApp.m_pSocket->GetStatus() == CONNECTED; }));
    peer.ReadUntil("Vabex User\r\n");  // the registration went out
    peer.Close(true);                  // the server resets the connection
    ASSERT_TRUE(ModalDriver::WaitFor([] { return theApp.m_pSocket->GetStatus() != CONNECTED; }));

    m_boxes.reset();
    bool bNestedDelivered = false;
    ModalDriver::OnNextModal(true, [&](QWidget* box) {
        Deliver(":n!b@c PRIVMSG #x :nested\r\n");
        // A count without bytes is ignored when held back, as it is when handled at once.
        m_pFrame->SendMessage(WM_SOCKET_NOTIFY, 400, 0);
        bNestedDelivered = true;
        static_cast<QMessageBox*>(box)->accept();
    });
    NewIn("#x");
    // The PING reply fails and shows its error report while the chunk is half done.
    Deliver("PING :srv\r\n:a!b@c PRIVMSG #x :after the ping\r\n");
    EXPECT_TRUE(bNestedDelivered);
    EXPECT_EQ(NewIn("#x"), "a: after the ping\r\nn: nested\r\n");
    EXPECT_TRUE(m_pFrame->m_listLines.IsEmpty());
    EXPECT_TRUE(m_pFrame->m_strPartialLine.IsEmpty());
    Deliver(":a!b@c PRIVMSG #x :later\r\n");
    EXPECT_EQ(NewIn("#x"), "a: later\r\n");
    m_boxes = std::make_unique<ModalDriver::AutoAnswer>(QMessageBox::No);
}

}  // namespace
