// The application object: the state of the one server session, the channel registry, start-up
// and shutdown, and the menu commands that act on the whole session.
#pragma once

#include <memory>

#include "app/linkwatch.h"
#include "app/quitwait.h"
#include "app/sendpath.h"
#include "frame/saslnegotiator.h"
#include "framework/base/CMapStringToOb.h"
#include "framework/base/CString.h"
#include "framework/base/CStringList.h"
#include "framework/ui/CWinApp.h"

#include <vector>

class QSocket;
class CServerAddress;
class CTimer;
class CView;
class CTolmavenView;
class CTolmavenDoc;

class CTolmavenApp : public CWinApp {
public:
    CTolmavenApp();
    ~CTolmavenApp() override;

    BOOL InitInstance() override;

    void SetNickname(const CString& strNickname);
    void AddChannel(CView* pView, const CString& strChannel);
    BOOL RemoveChannel(const CString& strChannel);
    void RenameChannel(const CString& strOldName, const CString& strNewName);
    // The output pane registered for the channel, or null.
    CTolmavenView* FindChannelPane(const CString& strChannel) const;

    // The line every channel window gets when the connection ends, and when it ends because
    // the server no longer answers; the box for text that cannot be sent.
    static constexpr const char* kDisconnectedText = "*** Disconnected from the server.";
    static constexpr const char* kNoAnswerText =
        "*** Disconnected from the server (no answer for 5 minutes).";
    static constexpr const char* kNotConnectedText =
        "Not connected to a server. Connect with File > Connect To Server.";

    // The one way to send: the line with CR LF to the session's socket; before the server's
    // welcome only registration goes out, the rest waits for it; after it the line waits for
    // its turn. pSource: the channel document it came from, whose title counts its waiting
    // lines. FALSE, with nothing sent, when not connected.
    BOOL SendLine(const CString& strLine, const void* pSource = nullptr);
    // Each line of the list, in order; the list ends empty.
    BOOL SendLines(CStringList& listLines, const void* pSource = nullptr);
    // A command line the user typed whole (Send Command, /quote): FALSE, with a message box and
    // nothing sent, when it is longer than a server accepts.
    BOOL SendCommandLine(const CString& strLine, const void* pSource = nullptr);
    // TRUE when a line handed now would be sent (or wait for the connection); otherwise the
    // box kNotConnectedText, and FALSE.
    BOOL RequireConnection();
    // A PING's answer; none while an earlier answer still waits unsent.
    void SendPong(const CString& strLine);
    // The connection is established: the registration begins again.
    void OnConnectionEstablished();
    // JOIN for the pending channel (a bare JOIN without one), which is emptied at once: later
    // windows ask for their channel; then JOIN for each other channel of the open windows.
    // The JOINs wait for the welcome.
    void JoinPendingChannel();
    // The server's welcome: the lines that waited for it go out in order.
    void OnWelcome();
    // Bytes arrived on the session's connection.
    void OnReceived();
    // The session's connection ended (once per connection; later calls do nothing): not
    // connected, nothing more is sent, and every channel window gets strLine.
    void OnConnectionEnded(const CString& strLine);

    // The open channel documents, in the order they were opened.
    std::vector<CTolmavenDoc*> GetChannelDocuments() const;
    // An open channel document other than pExcept on that channel, or null.
    CTolmavenDoc* FindOtherChannelDocument(const CString& strChannel,
                                           const CTolmavenDoc* pExcept) const;

    // Session commands.
    void OnAppAbout();
    void OnConnectToServer();
    void OnDisconnectFromServer();
    void OnSetNickname();
    void OnJoinNewChannel();
    void OnSendMessage();
    void OnSendCommand();

    // Disconnect From Server, with strReason in the QUIT; asks first while lines wait.
    void Disconnect(const CString& strReason);
    // Exit asks this first while lines wait: FALSE when the exit is not to happen now (Cancel,
    // or Yes, after which the exit comes again once the lines have gone).
    BOOL CanExitNow();
    // Opens a channel window for strChannel as Join New Channel does, or activates the open one.
    void OpenChannel(const CString& strChannel);
    // Closes the channel window of pDoc as Disconnect From Server on it does, once the current
    // message is handled (the window may be the one whose handler asks), if it is still active.
    void CloseChannelLater(const void* pDoc);
    // Session state, in declared order.
    BOOL m_bConnected;
    QSocket* m_pSocket;
    CString m_strServer;
    CString m_strNickname;
    CString m_strChannel;
    int m_nPort;
    CMapStringToOb* m_pChannelMap;

    // Where command lines wait before they reach m_pSocket.
    CSendPath m_sendPath;
    // The login the next registration makes, when the Server field names an account.
    CSaslNegotiator m_login;
    // Set while the session's connection is being made or is established, until its end has
    // been seen.
    BOOL m_bLinkLive = FALSE;
    CLinkWatch m_linkWatch;
    CQuitWait m_quitWait;

private:
    void DeleteSocket();
    BOOL ConnectSocket(const CServerAddress& address);
    BOOL PrepareLogin(const CServerAddress& address);
    // The socket goes, and the end of its connection is seen.
    void CloseConnection(const CString& strLine);
    void RetitleWindows();
    // The count of a document's waiting lines changed: its title shows it.
    void OnWaitingChanged(const void* pSource);
    // "N lines have not been sent yet. Send them first?": IDYES, IDNO, IDCANCEL, or IDNO when
    // no line waits.
    int AskAboutWaitingLines();
    void DoDisconnect(const CString& strReason);
    // Runs what waited for the lines to go (a Yes to the question), after the current message.
    void AfterLinesSent();

    enum class AfterSent { kNothing, kDisconnect, kExit };
    AfterSent m_afterSent = AfterSent::kNothing;
    CString m_strQuitReason;
    std::unique_ptr<CTimer> m_pAfterSentTimer;
    const void* m_pClosingDoc = nullptr;
    std::unique_ptr<CTimer> m_pCloseTimer;

protected:
    DECLARE_MESSAGE_MAP()
};

extern CTolmavenApp theApp;
