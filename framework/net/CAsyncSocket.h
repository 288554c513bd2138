// Non-blocking TCP socket whose network events are delivered to virtual handlers on the
// user-interface thread (POSIX sockets watched by the toolkit's event loop).
//
// Events follow Windows Sockets' asynchronous selection: exactly the events of the last
// AsyncSelect mask are delivered, each with an error code.
// - FD_READ  (OnReceive): data, or the peer's close, can be read. Re-enabled by each Receive;
//   while data keeps waiting, OnReceive is called again (several times per wake-up, to keep
//   the receive path lean).
// - FD_WRITE (OnSend): once after connecting (or being accepted, or selecting FD_WRITE on a
//   connected socket), then after each Send that failed with WSAEWOULDBLOCK, when space returns.
// - FD_CONNECT (OnConnect): a connection attempt that was under way has ended; the code is 0 or
//   the reason of the failure (WSAECONNREFUSED ...).
// - FD_CLOSE (OnClose): the peer has closed; a receive that returns 0 bytes may come first.
// - FD_ACCEPT (OnAccept): a connection waits to be accepted. Re-enabled by each Accept.
#pragma once

#include <memory>

#include "framework/base/CObject.h"
#include "framework/base/CString.h"
#include "framework/net/WinSock.h"

class CTlsSession;

// FD_CONNECT codes of a TLS connection whose handshake did not end in a connection.
constexpr int TLS_ERR_NOT_TLS = 12001;  // the server did not answer with TLS
constexpr int TLS_ERR_TIMEOUT = 12002;  // the handshake did not end in time
constexpr int TLS_ERR_ALERT = 12003;    // the server sent an alert (GetTlsFailureText)
constexpr int TLS_ERR_CLOSED = 12004;   // the connection was closed or reset meanwhile
constexpr int TLS_ERR_FAILED = 12005;   // another failure (GetTlsFailureText)
constexpr int TLS_ERR_REFUSED = 12006;  // OnUntrustedCertificate refused the certificate

class CAsyncSocket : public CObject {
    DECLARE_DYNAMIC(CAsyncSocket)

public:
    CAsyncSocket();
    ~CAsyncSocket() override;
    CAsyncSocket(const CAsyncSocket&) = delete;
    CAsyncSocket& operator=(const CAsyncSocket&) = delete;

    // Creates a non-blocking socket and selects lEvent.
    BOOL Socket(int nSocketType = SOCK_STREAM,
                long lEvent = FD_READ | FD_WRITE | FD_OOB | FD_ACCEPT | FD_CONNECT | FD_CLOSE,
                int nProtocolType = 0, int nAddressFormat = PF_INET);
    // From now on exactly the events of lEvent are delivered; 0 stops them all.
    BOOL AsyncSelect(long lEvent);
    // Takes a dotted address or resolves a host name (FALSE at once with WSAEINVAL when it
    // cannot), then calls ConnectHelper.
    BOOL Connect(LPCTSTR lpszHostAddress, UINT nHostPort);
    virtual BOOL Accept(CAsyncSocket& rConnectedSocket, SOCKADDR* lpSockAddr = nullptr,
                        int* lpSockAddrLen = nullptr);
    BOOL Bind(UINT nSocketPort, LPCTSTR lpszSocketAddress = nullptr);
    BOOL Listen(int nConnectionBacklog = 5);
    BOOL GetSockName(CString& rSocketAddress, UINT& rSocketPort);
    virtual int Send(const void* lpBuf, int nBufLen, int nFlags = 0);
    virtual int Receive(void* lpBuf, int nBufLen, int nFlags = 0);
    // SOL_SOCKET options SO_LINGER (a LINGER), SO_SNDBUF, SO_RCVBUF, SO_REUSEADDR, SO_KEEPALIVE.
    BOOL SetSockOpt(int nOptionName, const void* lpOptionValue, int nOptionLen,
                    int nLevel = SOL_SOCKET);
    virtual void Close();

    // Before Connect: the connection speaks TLS (1.2 at least) to lpszHost, a name or a dotted
    // address that the server's certificate must match; the handshake runs on this handle and
    // the event loop and may take nHandshakeTimeoutMs at most. FD_CONNECT comes when it has
    // ended. Reads and writes then go through TLS.
    BOOL UseTls(LPCTSTR lpszHost, UINT nHandshakeTimeoutMs);
    // The detail of the last TLS failure: an alert's text, or the certificate check's reason.
    CString GetTlsFailureText() const;

    static int GetLastError();

    SOCKET m_hSocket = INVALID_SOCKET;

protected:
    virtual BOOL ConnectHelper(const SOCKADDR* lpSockAddr, int nSockAddrLen);

    virtual void OnReceive(int nErrorCode);
    virtual void OnSend(int nErrorCode);
    virtual void OnOutOfBandData(int nErrorCode);
    virtual void OnAccept(int nErrorCode);
    virtual void OnConnect(int nErrorCode);
    virtual void OnClose(int nErrorCode);
    // The server's certificate failed the check for lpszReason; TRUE goes on with the
    // connection. The certificate is named by its SHA-256 fingerprint. Refuses by default.
    virtual BOOL OnUntrustedCertificate(LPCTSTR lpszReason, LPCTSTR lpszFingerprint);

    // For the blocking calls of CSocket: runs the thread's message loop until the handle can be
    // read (data, the peer's close, or a connection to accept). This socket's own events are
    // held back meanwhile and come afterwards.
    enum WaitResult { WAIT_READY, WAIT_CANCELLED, WAIT_CLOSED, WAIT_DESTROYED };
    WaitResult WaitReadable();
    // Ends a WaitReadable of this socket that is running (WAIT_CANCELLED).
    void CancelWait();

private:
    class Notifier;  // the event-loop watch of the handle and its event state
    // The handle's notifier, the opening check of every member that uses the handle: null, with
    // WSAENOTSOCK, when the handle is closed.
    Notifier* OpenNotifier() const;
    // As OpenNotifier, and null with WSAENOTCONN while the TLS handshake still runs: nothing is
    // read or written before it has ended.
    Notifier* ConnectedNotifier() const;
    int ReceiveTls(CTlsSession& tls, void* lpBuf, int nBufLen);
    std::shared_ptr<Notifier> m_pNotifier;
    std::shared_ptr<bool> m_pAlive;  // false once destroyed; seen by a wait that outlives it
    void Attach(SOCKET hSocket, long lEvent, bool bConnected);
    friend int connect(SOCKET, const SOCKADDR*, int);
};
