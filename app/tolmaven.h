// The application object: the state of the one server session, the channel registry, start-up
// and shutdown, and the menu commands that act on the whole session.
#pragma once

#include "app/sendpath.h"
#include "framework/base/CMapStringToOb.h"
#include "framework/base/CString.h"
#include "framework/base/CStringList.h"
#include "framework/ui/CWinApp.h"

class QSocket;
class CView;
class CTolmavenView;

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

    // The one way to send: the line with CR LF to the session's socket, nothing without one;
    // before the server's welcome only registration goes out, the rest waits for it.
    void SendLine(const CString& strLine);
    // Each line of the list, in order; the list ends empty.
    void SendLines(CStringList& listLines);
    // A PING's answer; none while an earlier answer still waits unsent.
    void SendPong(const CString& strLine);
    // The connection is established: the registration begins again.
    void OnConnectionEstablished();
    // JOIN for the pending channel (a bare JOIN without one), which is emptied at once: later
    // windows ask for their channel. The JOIN waits for the welcome.
    void JoinPendingChannel();
    // The server's welcome: the lines that waited for it go out in order.
    void OnWelcome();

    // Session commands.
    void OnAppAbout();
    void OnConnectToServer();
    void OnDisconnectFromServer();
    void OnSetNickname();
    void OnJoinNewChannel();
    void OnSendMessage();
    void OnSendCommand();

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

private:
    void DeleteSocket();

protected:
    DECLARE_MESSAGE_MAP()
};

extern CTolmavenApp theApp;
