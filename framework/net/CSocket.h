// Socket with blocking calls that keep dispatching the thread's messages while they wait.
#pragma once

#include "framework/net/CAsyncSocket.h"

class CSocket : public CAsyncSocket {
    DECLARE_DYNAMIC(CSocket)

public:
    CSocket();
    ~CSocket() override;

    BOOL Accept(CAsyncSocket& rConnectedSocket, SOCKADDR* lpSockAddr = nullptr,
                int* lpSockAddrLen = nullptr) override;
    int Receive(void* lpBuf, int nBufLen, int nFlags = 0) override;
    void CancelBlockingCall();
    BOOL IsBlocking() const { return m_bBlocking; }

private:
    BOOL m_bBlocking = FALSE;
    BOOL m_bCancelled = FALSE;
};
