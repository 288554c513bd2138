// Non-blocking TCP socket whose network events are delivered to virtual handlers on the
// user-interface thread (POSIX sockets watched by the toolkit's event loop).
#pragma once

#include "framework/base/CObject.h"
#include "framework/base/CString.h"
#include "framework/net/WinSock.h"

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
    BOOL SetSockOpt(int nOptionName, const void* lpOptionValue, int nOptionLen,
                    int nLevel = SOL_SOCKET);
    BOOL IOCtl(long lCommand, DWORD* lpArgument);
    virtual void Close();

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

private:
    struct Notifier;  // the event-loop watch of the handle
    Notifier* m_pNotifier = nullptr;
    friend struct Notifier;
};
