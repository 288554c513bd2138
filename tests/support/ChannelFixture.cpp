/*
 * Starts the application for each channel test and takes it down again, with a choice of session
 * in between: welcomed, registered only, or not connected. What the client sends travels through a
 * real socket and is read from m_peer. What the server says is handed straight to the main frame
 * by Deliver, because the socket has no window to notify. All of this works on the global theApp,
 * so TearDown must leave nothing behind for the next test.
 */
#include "tests/support/ChannelFixture.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>

#include "framework/ui/CDocTemplate.h"
#include "net/socket.h"
#include "res/resource.h"
#include "tests/harness/ClientSession.h"
#include "tests/support/DialogDriver.h"

void ChannelTest::SetUp() {
    ASSERT_TRUE(theApp.InitInstance());
    m_pMain = static_cast<CMainFrame*>(theApp.m_pMainWnd);
    ASSERT_EQ(theApp.GetDocTemplates().size(), 1u);
    m_pTemplate = theApp.GetDocTemplates().front();
    // No connect dialog runs here, so the session's fields are filled in by hand. Nickname and
    // server match the welcome line ":irc.test 001 me".
    theApp.m_bConnected = TRUE;
    theApp.m_strNickname = "me";
    theApp.m_strServer = "irc.test";
}

void ChannelTest::TearDown() {
    {
        // Answers No to message boxes while the documents close, so that none can block the test.
        ModalDriver::AutoAnswer no(QMessageBox::No);
        theApp.CloseAllDocuments(FALSE);
    }
    // Not as the main window: destroying that ends the message loop, after which no modal
    // loop of a later test would run.
    if (CWnd* pMain = theApp.m_pMainWnd) {
        theApp.m_pMainWnd = nullptr;
        pMain->DestroyWindow();
    }
    theApp.DeleteDocTemplates();
    // A pane still registered here would be found by the next test.
    EXPECT_TRUE(theApp.m_pChannelMap->IsEmpty());
    ClientSession::ResetSession();
    // Objects given to deleteLater wait for an event loop, which may not run again before the next
    // test, so their deletion is forced here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void ChannelTest::ConnectSession() {
    ConnectSessionBeforeWelcome();
    // A failed ASSERT returns only from the function it stands in, so the caller has to check for
    // it.
    if (HasFatalFailure()) {
        return;
    }
    DeliverWelcome();
    ASSERT_EQ(ReadUntil("JOIN \r\n"), "JOIN \r\n");
}

void ChannelTest::DeliverWelcome() {
    Deliver(":irc.test 001 me :Welcome\r\n");
}

void ChannelTest::Deliver(std::string strChunk) {
    ClientSession::Deliver(m_pMain, std::move(strChunk));
}

void ChannelTest::ConnectSessionBeforeWelcome() {
    theApp.m_pSocket = new QSocket(TRUE);
    ASSERT_TRUE(theApp.m_pSocket->SetNotify(nullptr, 0));
    ASSERT_TRUE(theApp.m_pSocket->Connect("127.0.0.1", m_listener.Port()));
    ASSERT_TRUE(ModalDriver::WaitFor([] { return theApp.m_pSocket->GetStatus() == CONNECTED; }));
    // The system completes a loopback connection while it is still in the listener's queue, so
    // CONNECTED can come before Accept.
    m_peer = m_listener.Accept();
    ASSERT_TRUE(m_peer.IsOpen());
    // The connected report, handed to the main frame as the socket hands it: it registers.
    m_pMain->SendMessage(WM_SOCKET_NOTIFY, static_cast<WPARAM>(QSOCK_STATUS_CHANGED), 0);
    ASSERT_NE(ReadUntil("Vabex User\r\n").find("Vabex User\r\n"), std::string::npos);
}

void ChannelTest::UnconnectedSession() {
    theApp.m_pSocket = new QSocket(TRUE);
    ASSERT_TRUE(theApp.m_pSocket->SetNotify(nullptr, 0));
    ASSERT_NE(theApp.m_pSocket->GetStatus(), CONNECTED);
}

CTolmavenDoc* ChannelTest::Open(const CString& name) {
    return ClientSession::OpenChannelWindow(name);
}

CIRCMDIWnd* ChannelTest::FrameOf(CTolmavenDoc* pDoc) {
    // The document needs a first view, and Open's result has to be checked for null before it is
    // passed here.
    return static_cast<CIRCMDIWnd*>(pDoc->m_pFirstView->GetParentFrame());
}

CTolmavenView* ChannelTest::Registered(const CString& name) {
    return theApp.FindChannelPane(name);
}

CString ChannelTest::TextOf(CEditView* pView) {
    CString text;
    pView->GetWindowText(text);
    return text;
}

std::string ChannelTest::ReadUntil(const std::string& expected) {
    const std::string got = m_peer.ReadUntil(expected);
    // Adds what arrived behind expected, so a comparison for equality also catches surplus lines.
    // If "JOIN \r\n" is followed by another line already received, the result differs from "JOIN
    // \r\n".
    return got + m_peer.ReadAvailable();
}

std::string ChannelTest::Barrier() {
    return m_peer.Barrier([this](const std::string& ping) { Deliver(ping); });
}

void ChannelTest::AnswerJoinDialog(const char* text) {
    // The text is copied because the callback runs later, when the caller's pointer may no longer
    // be valid. Null is kept as a separate flag, since an empty text is an answer of its own: ""
    // presses OK on an empty field, null rejects the dialog.
    const QString typed = text != nullptr ? QString::fromUtf8(text) : QString();
    const bool cancel = text == nullptr;
    ModalDriver::OnNextModal(false, [typed, cancel](QWidget* w) {
        auto* dialog = static_cast<QDialog*>(w);
        if (cancel) {
            dialog->reject();
            return;
        }
        DialogDriver::Type(dialog, IDC_JOIN_CHANNEL, typed);
        DialogDriver::Button(dialog, IDOK)->click();
    });
}
