// The application object: the state of the one server session, the channel registry, start-up
// and shutdown, and the menu commands that act on the whole session.
#pragma once

#include "framework/base/CMapStringToOb.h"
#include "framework/base/CString.h"
#include "framework/base/CStringList.h"
#include "framework/ui/CWinApp.h"

class QSocket;
class CView;

class CTolmavenApp : public CWinApp {
public:
    CTolmavenApp();
    ~CTolmavenApp() override;

    BOOL InitInstance() override;

    void SetNickname(const CString& strNickname);
    void AddChannel(CView* pView, const CString& strChannel);
    BOOL RemoveChannel(const CString& strChannel);
    void RenameChannel(const CString& strOldName, const CString& strNewName);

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

private:
    void DeleteSocket();
    void SendCommandLines(CStringList& listLines);

protected:
    DECLARE_MESSAGE_MAP()
};

extern CTolmavenApp theApp;
