#include "net/socket.h"

IMPLEMENT_DYNAMIC(QSocket, CSocket)

QSocket::QSocket(BOOL)
    : m_nStatus(UNOPENED),
      m_lstReceived(10),
      m_lstSend(10),
      m_pNotifyWnd(nullptr),
      m_nNotifyMsg(0) {}
QSocket::~QSocket() = default;
BOOL QSocket::SetNotify(CWnd*, UINT) {
    return FALSE;
}
void QSocket::SendString(const CString&) {}
CString QSocket::ReadLine() {
    return CString();
}
BOOL QSocket::Listen(int) {
    return FALSE;
}
void QSocket::SetLinger() {}
void QSocket::OnReceive(int) {}
void QSocket::OnSend(int) {}
void QSocket::OnAccept(int) {}
void QSocket::OnConnect(int) {}
void QSocket::OnClose(int) {}
BOOL QSocket::ConnectHelper(const SOCKADDR*, int) {
    return FALSE;
}
