#include "framework/net/CAsyncSocket.h"

IMPLEMENT_DYNAMIC(CAsyncSocket, CObject)

CAsyncSocket::CAsyncSocket() = default;
CAsyncSocket::~CAsyncSocket() = default;
BOOL CAsyncSocket::Socket(int, long, int, int) {
    return FALSE;
}
BOOL CAsyncSocket::AsyncSelect(long) {
    return FALSE;
}
BOOL CAsyncSocket::Connect(LPCTSTR, UINT) {
    return FALSE;
}
BOOL CAsyncSocket::Accept(CAsyncSocket&, SOCKADDR*, int*) {
    return FALSE;
}
BOOL CAsyncSocket::Bind(UINT, LPCTSTR) {
    return FALSE;
}
BOOL CAsyncSocket::Listen(int) {
    return FALSE;
}
BOOL CAsyncSocket::GetSockName(CString&, UINT&) {
    return FALSE;
}
int CAsyncSocket::Send(const void*, int, int) {
    return SOCKET_ERROR;
}
int CAsyncSocket::Receive(void*, int, int) {
    return SOCKET_ERROR;
}
BOOL CAsyncSocket::SetSockOpt(int, const void*, int, int) {
    return FALSE;
}
BOOL CAsyncSocket::IOCtl(long, DWORD*) {
    return FALSE;
}
void CAsyncSocket::Close() {}
int CAsyncSocket::GetLastError() {
    return 0;
}
BOOL CAsyncSocket::ConnectHelper(const SOCKADDR*, int) {
    return FALSE;
}
void CAsyncSocket::OnReceive(int) {}
void CAsyncSocket::OnSend(int) {}
void CAsyncSocket::OnOutOfBandData(int) {}
void CAsyncSocket::OnAccept(int) {}
void CAsyncSocket::OnConnect(int) {}
void CAsyncSocket::OnClose(int) {}

BOOL AfxSocketInit(void*) {
    return TRUE;
}
