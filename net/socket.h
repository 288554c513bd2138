// QSocket: the client's TCP connection. Connects, sends and receives without blocking, keeps a
// status, reports status changes and received chunks to a window by a synchronous message,
// queues outgoing text and shows every socket failure in a message box.
#pragma once

#include "framework/base/CStringList.h"
#include "framework/net/CSocket.h"
#include "framework/ui/CWnd.h"

// Status values.
constexpr int UNOPENED = 0;
constexpr int IDLE = 1;
constexpr int CONNECTING = 2;
constexpr int LISTENING = 3;
constexpr int CONNECTED = 5;
constexpr int BROKEN = 6;

// wParam values of the notification besides a received byte count.
constexpr int QSOCK_STATUS_CHANGED = -100;
constexpr int QSOCK_ACCEPTED = -101;

// Largest chunk handed to the notify window per receive event.
constexpr int QSOCK_CHUNK_SIZE = 520;

class QSocket : public CSocket {
    DECLARE_DYNAMIC(QSocket)

public:
    explicit QSocket(BOOL bOpen);
    ~QSocket() override;

    int GetStatus() const { return m_nStatus; }
    BOOL SetNotify(CWnd* pWnd, UINT nMsg);
    void SendString(const CString& text);
    CString ReadLine();
    BOOL Listen(int nBacklog);
    void SetLinger();
    // Before Connect: the connection speaks TLS to strHost, whose certificate must match it;
    // the messages of a failed handshake name strHost and nPort.
    BOOL EnableTls(const CString& strHost, UINT nPort);
    // Strings that SendString has queued so far, and strings handed to the network whole, in
    // the order queued: the n-th string queued still waits while GetSentCount() < n.
    unsigned long long GetQueuedCount() const { return m_nQueuedCount; }
    unsigned long long GetSentCount() const { return m_nSentCount; }

protected:
    void OnReceive(int nErrorCode) override;
    void OnSend(int nErrorCode) override;
    void OnAccept(int nErrorCode) override;
    void OnConnect(int nErrorCode) override;
    void OnClose(int nErrorCode) override;
    BOOL ConnectHelper(const SOCKADDR* lpSockAddr, int nSockAddrLen) override;
    // Asks whether to connect anyway, unless the user trusted this certificate for the host
    // and port before.
    BOOL OnUntrustedCertificate(LPCTSTR lpszReason, LPCTSTR lpszFingerprint) override;

private:
    BOOL OpenSocket();
    int ReportError(const char* pszFile, int nLine);
    void ReportErrorCode(int nErrorCode, const char* pszFile, int nLine);
    void ShowError();
    void CloseSocket();
    QSocket* AcceptConnection();
    void SendPending();
    void QueueReceived(const char* pBuf, int nLen);
    void Notify(WPARAM wParam, LPARAM lParam);
    BOOL IsNotYetConnected() const;
    // Selects the events of a connected socket, then reports CONNECTED; FALSE (reported) when
    // the selection fails.
    BOOL EnterConnected();
    // A handshake that did not end in a connection: its message box, or for a certificate the
    // user refused, the end of the connection without one. FALSE for a code that is not TLS's.
    BOOL EndFailedHandshake(int nErrorCode);

public:
    // Fields, in declared order.
    int m_nStatus;
    CString m_strError;
    CStringList m_lstReceived;
    CString m_strPartial;
    CStringList m_lstSend;
    CWnd* m_pNotifyWnd;
    UINT m_nNotifyMsg;

private:
    // Set once the socket has reached CONNECTED. Until then SendString only queues, and the
    // queue goes out by the writable event that follows the connection.
    BOOL m_bWasConnected;
    unsigned long long m_nQueuedCount = 0;
    unsigned long long m_nSentCount = 0;
    CString m_strTlsHost;  // empty for plain TCP
    UINT m_nTlsPort = 0;
};
