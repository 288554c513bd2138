// Socket with blocking calls that keep dispatching the thread's messages while they wait.
// While one blocking call of a socket waits, another fails at once with WSAEINPROGRESS, and
// the socket's own events are held back until the wait ends.
#pragma once

#include "framework/net/CAsyncSocket.h"

class CSocket : public CAsyncSocket {
    DECLARE_DYNAMIC(CSocket)

public:
    CSocket();
    ~CSocket() override;

    // Waits, running the message loop, while no connection is waiting to be accepted.
    BOOL Accept(CAsyncSocket& rConnectedSocket, SOCKADDR* lpSockAddr = nullptr,
                int* lpSockAddrLen = nullptr) override;
    // Waits, running the message loop, while nothing has arrived; 0 when the peer has closed.
    int Receive(void* lpBuf, int nBufLen, int nFlags = 0) override;
    // Ends the blocking call that waits (it fails with WSAEINTR).
    void CancelBlockingCall();

private:
    // Waits for the handle to become readable; FALSE with the last error set when the wait
    // ended otherwise (cancelled, closed, or the socket destroyed: then the caller returns at
    // once without touching it).
    BOOL BlockUntilReadable();

    BOOL m_bBlocking = FALSE;
};
