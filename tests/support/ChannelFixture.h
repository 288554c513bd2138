// Channel-window tests: the real application object started by InitInstance (main frame and
// channel template), a session socket connected to a loopback peer standing in for the server,
// and helpers that open channel windows and read what the server side received.
#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>
#include <string>

#include "app/tolmaven.h"
#include "channel/ircmdiwn.h"
#include "channel/tolmadoc.h"
#include "channel/tolmavw.h"
#include "frame/mainfrm.h"
#include "tests/harness/LoopbackListener.h"
#include "tests/harness/ModalDriver.h"
#include "tests/support/DialogWatch.h"

class ChannelTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // theApp's socket, connected to the peer (CONNECTED), with no notify window; the main
    // frame has registered (NICK and USER are read) and the server has welcomed the client (the
    // registration's bare JOIN is read), so every line goes out at once.
    void ConnectSession();
    // The same, before the server's welcome: all but registration waits for it.
    void ConnectSessionBeforeWelcome();
    // The server's welcome, handed to the main frame as the socket hands a received chunk.
    void DeliverWelcome();
    // A chunk from the server, handed over the same way.
    void Deliver(std::string strChunk);
    // A socket that is not connected yet: what is sent waits in its queue.
    void UnconnectedSession();

    // Opens a channel window as Join New Channel does, with name as the pending channel (the
    // Join Channel dialog comes when it is empty); null when nothing opened.
    CTolmavenDoc* Open(const CString& name);
    static CIRCMDIWnd* FrameOf(CTolmavenDoc* pDoc);
    static CTolmavenView* Registered(const CString& name);
    static CString TextOf(CEditView* pView);

    // Reads from the peer until it holds expected (or a timeout), returning all it read.
    std::string ReadUntil(const std::string& expected);
    // What the client sent before it answered a PING handed to the main frame now: for checks
    // that nothing was sent (see LoopbackPeer::Barrier).
    std::string Barrier();
    // Answers the next Join Channel dialog with text (OK), or cancels it when text is null.
    static void AnswerJoinDialog(const char* text);

    CMainFrame* m_pMain = nullptr;
    CDocTemplate* m_pTemplate = nullptr;
    LoopbackListener m_listener;
    LoopbackPeer m_peer;
    QTemporaryDir m_files;
};
