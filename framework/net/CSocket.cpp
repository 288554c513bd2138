#include "framework/net/CSocket.h"

IMPLEMENT_DYNAMIC(CSocket, CAsyncSocket)

CSocket::CSocket() = default;
CSocket::~CSocket() = default;
BOOL CSocket::Accept(CAsyncSocket&, SOCKADDR*, int*) {
    return FALSE;
}
int CSocket::Receive(void*, int, int) {
    return SOCKET_ERROR;
}
void CSocket::CancelBlockingCall() {}
