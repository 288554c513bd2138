/*
 * Builds blocking calls from the non-blocking ones of CAsyncSocket: Accept and Receive try, wait
 * in BlockUntilReadable on WSAEWOULDBLOCK, and try again. The m_bBlocking flag spans the wait, so
 * a handler run by the message loop cannot start a second one.
 */
#include "framework/net/CSocket.h"

IMPLEMENT_DYNAMIC(CSocket, CAsyncSocket)

CSocket::CSocket() = default;

CSocket::~CSocket() {
    CancelBlockingCall();
}

BOOL CSocket::BlockUntilReadable() {
    m_bBlocking = TRUE;
    const WaitResult result = WaitReadable();
    // Must be tested before m_bBlocking is cleared, because that write would touch freed memory.
    if (result == WAIT_DESTROYED) {
        // Destroyed meanwhile: nothing of this object may be touched any more.
        WSASetLastError(WSAEINTR);
        return FALSE;
    }
    m_bBlocking = FALSE;
    switch (result) {
        case WAIT_READY:
            return TRUE;
        case WAIT_CANCELLED:
            WSASetLastError(WSAEINTR);
            return FALSE;
        default:
            WSASetLastError(WSAENOTSOCK);
            return FALSE;
    }
}

BOOL CSocket::Accept(CAsyncSocket& rConnectedSocket, SOCKADDR* lpSockAddr, int* lpSockAddrLen) {
    if (m_bBlocking) {
        WSASetLastError(WSAEINPROGRESS);
        return FALSE;
    }
    // Being readable is no guarantee, as the connection may be gone again, so the accept is
    // repeated until it succeeds or fails otherwise.
    for (;;) {
        if (CAsyncSocket::Accept(rConnectedSocket, lpSockAddr, lpSockAddrLen)) {
            return TRUE;
        }
        if (GetLastError() != WSAEWOULDBLOCK) {
            return FALSE;
        }
        if (!BlockUntilReadable()) {
            return FALSE;
        }
    }
}

int CSocket::Receive(void* lpBuf, int nBufLen, int nFlags) {
    if (m_bBlocking) {
        WSASetLastError(WSAEINPROGRESS);
        return SOCKET_ERROR;
    }
    for (;;) {
        const int n = CAsyncSocket::Receive(lpBuf, nBufLen, nFlags);
        // Data, a close (0) and real errors return at once; only WSAEWOULDBLOCK leads to a wait.
        if (n != SOCKET_ERROR || GetLastError() != WSAEWOULDBLOCK) {
            return n;
        }
        if (!BlockUntilReadable()) {
            return SOCKET_ERROR;
        }
    }
}

void CSocket::CancelBlockingCall() {
    if (m_bBlocking) {
        CancelWait();
    }
}
