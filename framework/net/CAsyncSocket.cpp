/*
 * Implements the socket calls on top of AfxPosix, whose negative results Fail turns into the
 * Windows Sockets last error. Attach pairs a handle with a Notifier, which holds the event state,
 * and Close takes both away. Calls that affect events tell the Notifier their outcome, so it can
 * decide what to deliver next. Connect takes a detour through the virtual ConnectHelper and the
 * free function connect, which finds the Notifier again through a ConnectScope.
 */
#include "framework/net/CAsyncSocket.h"

#include <cerrno>
#include <cstring>

#include "framework/net/PosixSocket.h"
#include "framework/net/SocketNotifier.h"
#include "framework/net/WinSockErrors.h"

using AfxNet::Fail;
using AfxNet::WouldBlock;

IMPLEMENT_DYNAMIC(CAsyncSocket, CObject)

namespace {

// The integer SOL_SOCKET options and their POSIX names.
struct IntOption {
    int nOptionName;
    int (*posixName)();
};

// SO_LINGER is not in the table because its value is a structure, which SetSockOpt handles
// separately. Each row pairs the WinSock.h number with a function that returns the system's own.
constexpr IntOption kIntOptions[] = {
    {SO_SNDBUF, AfxPosix::OptionSendBuffer},
    {SO_RCVBUF, AfxPosix::OptionReceiveBuffer},
    {SO_REUSEADDR, AfxPosix::OptionReuseAddress},
    {SO_KEEPALIVE, AfxPosix::OptionKeepAlive},
};

// The POSIX name of an integer option, or -1 for one that is not mapped.
int PosixIntOption(int nOptionName) {
    for (const IntOption& option : kIntOptions) {
        if (option.nOptionName == nOptionName) {
            return option.posixName();
        }
    }
    return -1;
}

}  // namespace

// The flag is shared so that a wait still on the stack can read it after this object is gone.
CAsyncSocket::CAsyncSocket() : m_pAlive(std::make_shared<bool>(true)) {}

CAsyncSocket::~CAsyncSocket() {
    *m_pAlive = false;
    // Named explicitly because an override in a derived class can no longer run at this point.
    if (m_hSocket != INVALID_SOCKET) {
        CAsyncSocket::Close();
    }
}

// Overwrites the handle without closing an old one, so callers must make sure none is held: Socket
// refuses a second call, and Accept closes the target first.
void CAsyncSocket::Attach(SOCKET hSocket, long lEvent, bool bConnected) {
    m_hSocket = hSocket;
    m_pNotifier = Notifier::Create(this, hSocket, lEvent, bConnected);
}

BOOL CAsyncSocket::Socket(int nSocketType, long lEvent, int nProtocolType, int nAddressFormat) {
    if (m_hSocket != INVALID_SOCKET) {
        WSASetLastError(WSAEINVAL);
        return FALSE;
    }
    // Only TCP over IPv4 with the default protocol is supported.
    if (nSocketType != SOCK_STREAM || nAddressFormat != PF_INET || nProtocolType != 0) {
        WSASetLastError(WSAEAFNOSUPPORT);
        return FALSE;
    }
    const int fd = AfxPosix::StreamSocket();
    if (fd < 0) {
        Fail(fd);
        return FALSE;
    }
    // The Notifier starts with an empty mask, and AsyncSelect then sets the requested events by
    // the same route as later changes.
    Attach(fd, 0, false);
    return AsyncSelect(lEvent);
}

BOOL CAsyncSocket::AsyncSelect(long lEvent) {
    Notifier* n = m_pNotifier.get();
    if (m_hSocket == INVALID_SOCKET || n == nullptr) {
        WSASetLastError(WSAENOTSOCK);
        return FALSE;
    }
    n->Selected(lEvent);
    return TRUE;
}

BOOL CAsyncSocket::Connect(LPCTSTR lpszHostAddress, UINT nHostPort) {
    // Aligned because the raw bytes are passed on as a SOCKADDR.
    alignas(8) unsigned char address[AfxPosix::kIPv4AddressSize];
    if (lpszHostAddress == nullptr || !AfxPosix::ResolveIPv4(lpszHostAddress, nHostPort, address)) {
        WSASetLastError(WSAEINVAL);
        return FALSE;
    }
    // The connect that ConnectHelper makes on the handle reaches its event state through this.
    const Notifier::ConnectScope scope(*this);
    // FALSE with WSAEWOULDBLOCK is the normal result of an attempt that is under way, so callers
    // must check the last error before giving up.
    return ConnectHelper(reinterpret_cast<const SOCKADDR*>(address), AfxPosix::kIPv4AddressSize);
}

BOOL CAsyncSocket::ConnectHelper(const SOCKADDR* lpSockAddr, int nSockAddrLen) {
    return connect(m_hSocket, lpSockAddr, nSockAddrLen) != SOCKET_ERROR;
}

BOOL CAsyncSocket::Accept(CAsyncSocket& rConnectedSocket, SOCKADDR*, int* lpSockAddrLen) {
    Notifier* n = m_pNotifier.get();
    if (m_hSocket == INVALID_SOCKET || n == nullptr) {
        WSASetLastError(WSAENOTSOCK);
        return FALSE;
    }
    // Comes before the attempt, so that an accept that fails re-enables FD_ACCEPT as well.
    n->AcceptTaken();
    const int fd = AfxPosix::Accept(m_hSocket);
    if (fd < 0) {
        Fail(fd);
        return FALSE;
    }
    // The target's old connection is closed only once a new one has been accepted; a failed accept
    // leaves it as it was.
    if (rConnectedSocket.m_hSocket != INVALID_SOCKET) {
        rConnectedSocket.Close();
    }
    // The accepted socket keeps the events of the listening one.
    rConnectedSocket.Attach(fd, n->Events(), true);
    if (lpSockAddrLen != nullptr) {
        *lpSockAddrLen = 0;  // the peer's address is not reported
    }
    return TRUE;
}

BOOL CAsyncSocket::Bind(UINT nSocketPort, LPCTSTR lpszSocketAddress) {
    if (m_hSocket == INVALID_SOCKET) {
        WSASetLastError(WSAENOTSOCK);
        return FALSE;
    }
    const int r = AfxPosix::Bind(m_hSocket, lpszSocketAddress, nSocketPort);
    if (r < 0) {
        Fail(r);
        return FALSE;
    }
    return TRUE;
}

BOOL CAsyncSocket::Listen(int nConnectionBacklog) {
    Notifier* n = m_pNotifier.get();
    if (m_hSocket == INVALID_SOCKET || n == nullptr) {
        WSASetLastError(WSAENOTSOCK);
        return FALSE;
    }
    const int r = AfxPosix::Listen(m_hSocket, nConnectionBacklog);
    if (r < 0) {
        Fail(r);
        return FALSE;
    }
    // Reported only after the system call has succeeded, so a failed Listen leaves the event state
    // unchanged.
    n->ListenStarted();
    return TRUE;
}

BOOL CAsyncSocket::GetSockName(CString& rSocketAddress, UINT& rSocketPort) {
    if (m_hSocket == INVALID_SOCKET) {
        WSASetLastError(WSAENOTSOCK);
        return FALSE;
    }
    // Filled in locally first, so the caller's variables keep their values on failure.
    std::string dotted;
    unsigned port = 0;
    const int r = AfxPosix::GetSockName(m_hSocket, dotted, port);
    if (r < 0) {
        Fail(r);
        return FALSE;
    }
    rSocketAddress = CString(std::string_view(dotted));
    rSocketPort = port;
    return TRUE;
}

int CAsyncSocket::Send(const void* lpBuf, int nBufLen, int nFlags) {
    Notifier* n = m_pNotifier.get();
    if (m_hSocket == INVALID_SOCKET || n == nullptr) {
        WSASetLastError(WSAENOTSOCK);
        return SOCKET_ERROR;
    }
    // Until the handshake has ended, application data must not mix with it on the wire.
    if (n->IsTlsPending()) {
        WSASetLastError(WSAENOTCONN);
        return SOCKET_ERROR;
    }
    CTlsSession* tls = n->Tls();
    const long r = tls != nullptr
                       ? tls->Write(lpBuf, nBufLen)
                       : AfxPosix::Send(m_hSocket, lpBuf, nBufLen, (nFlags & MSG_OOB) != 0);
    if (r >= 0) {
        return static_cast<int>(r);
    }
    // A full send buffer is reported to the Notifier, which owes an FD_WRITE once space returns. A
    // broken pipe on a socket that is not connected becomes WSAENOTCONN, so the caller can tell it
    // from a lost connection.
    if (WouldBlock(r)) {
        n->SendWouldBlock();
    } else if (r == -EPIPE && !n->IsConnected()) {
        WSASetLastError(WSAENOTCONN);
        return SOCKET_ERROR;
    }
    return Fail(r);
}

int CAsyncSocket::Receive(void* lpBuf, int nBufLen, int nFlags) {
    Notifier* n = m_pNotifier.get();
    if (m_hSocket == INVALID_SOCKET || n == nullptr) {
        WSASetLastError(WSAENOTSOCK);
        return SOCKET_ERROR;
    }
    if (n->IsTlsPending()) {
        WSASetLastError(WSAENOTCONN);
        return SOCKET_ERROR;
    }
    if (CTlsSession* tls = n->Tls()) {
        return ReceiveTls(*tls, lpBuf, nBufLen);
    }
    const bool bPeek = (nFlags & MSG_PEEK) != 0;
    // Out-of-band data is read straight from the handle, while ordinary data passes through the
    // read-ahead buffer. Reading ordinary data around that buffer would lose the order of the
    // bytes it already holds.
    const long r = (nFlags & MSG_OOB) != 0
                       ? AfxPosix::Recv(m_hSocket, lpBuf, nBufLen, bPeek, true, false)
                       : n->ReadAhead().Receive(m_hSocket, lpBuf, nBufLen, bPeek);
    // Called for every result, including 0 and errors, because each Receive re-enables FD_READ.
    // The requested size goes along with the result.
    n->Received(r, nBufLen);
    return r < 0 ? Fail(r) : static_cast<int>(r);
}

// A TLS read may have to send protocol data before it can go on. The Notifier is then told to wait
// for the handle to become writable, since waiting for input alone could stall.
int CAsyncSocket::ReceiveTls(CTlsSession& tls, void* lpBuf, int nBufLen) {
    Notifier* n = m_pNotifier.get();
    bool bWantsWrite = false;
    const long r = tls.Read(lpBuf, nBufLen, bWantsWrite);
    n->Received(r, nBufLen);
    if (bWantsWrite) {
        n->TlsReadWantsWrite();
    }
    return r < 0 ? Fail(r) : static_cast<int>(r);
}

BOOL CAsyncSocket::UseTls(LPCTSTR lpszHost, UINT nHandshakeTimeoutMs) {
    Notifier* n = m_pNotifier.get();
    if (m_hSocket == INVALID_SOCKET || n == nullptr) {
        WSASetLastError(WSAENOTSOCK);
        return FALSE;
    }
    if (lpszHost == nullptr || !n->UseTls(lpszHost, nHandshakeTimeoutMs)) {
        WSASetLastError(WSAEINVAL);
        return FALSE;
    }
    return TRUE;
}

// The text lives in the Notifier, so it must be fetched before Close; afterwards the result is
// empty.
CString CAsyncSocket::GetTlsFailureText() const {
    const Notifier* n = m_pNotifier.get();
    return n != nullptr ? CString(std::string_view(n->TlsFailureText())) : CString();
}

BOOL CAsyncSocket::SetSockOpt(int nOptionName, const void* lpOptionValue, int nOptionLen,
                              int nLevel) {
    if (m_hSocket == INVALID_SOCKET) {
        WSASetLastError(WSAENOTSOCK);
        return FALSE;
    }
    // Four bytes is the size of an integer option; extra bytes are ignored for those.
    if (lpOptionValue == nullptr || nOptionLen < 4) {
        WSASetLastError(WSAEFAULT);
        return FALSE;
    }
    if (nLevel != SOL_SOCKET) {
        WSASetLastError(WSAENOPROTOOPT);
        return FALSE;
    }
    int r = 0;
    if (nOptionName == SO_LINGER) {
        LINGER value;
        std::memcpy(&value, lpOptionValue, sizeof(value));
        r = AfxPosix::SetLinger(m_hSocket, value.l_onoff != 0, value.l_linger);
    } else {
        const int posixName = PosixIntOption(nOptionName);
        if (posixName < 0) {
            WSASetLastError(WSAENOPROTOOPT);
            return FALSE;
        }
        int value = 0;
        // Copied byte by byte, because the caller's untyped pointer need not be aligned for an
        // int.
        std::memcpy(&value, lpOptionValue, sizeof(value));
        r = AfxPosix::SetIntOption(m_hSocket, AfxPosix::LevelSocket(), posixName, value);
    }
    if (r < 0) {
        Fail(r);
        return FALSE;
    }
    return TRUE;
}

// The Notifier is detached before the descriptor is closed: the system may reuse the number at
// once, and a remaining watch would then see another file's events. Detach is explicit because a
// running WaitReadable can keep the Notifier alive beyond the reset. A second call does nothing.
void CAsyncSocket::Close() {
    if (m_pNotifier != nullptr) {
        m_pNotifier->Detach();
        m_pNotifier.reset();
    }
    if (m_hSocket != INVALID_SOCKET) {
        AfxPosix::Close(m_hSocket);
        m_hSocket = INVALID_SOCKET;
    }
}

int CAsyncSocket::GetLastError() {
    return WSAGetLastError();
}

CAsyncSocket::WaitResult CAsyncSocket::WaitReadable() {
    // The local copy keeps the Notifier alive while the message loop runs, as a handler may close
    // or destroy this socket meanwhile. The alive flag tells the wait which of the two happened.
    std::shared_ptr<Notifier> n = m_pNotifier;
    if (m_hSocket == INVALID_SOCKET || n == nullptr) {
        WSASetLastError(WSAENOTSOCK);
        return WAIT_CLOSED;
    }
    return n->WaitReadable(m_pAlive);
}

void CAsyncSocket::CancelWait() {
    if (m_pNotifier != nullptr) {
        m_pNotifier->CancelWait();
    }
}

// The handlers do nothing by default, so a derived class overrides just the events it needs.
void CAsyncSocket::OnReceive(int) {}
void CAsyncSocket::OnSend(int) {}
void CAsyncSocket::OnOutOfBandData(int) {}
void CAsyncSocket::OnAccept(int) {}
void CAsyncSocket::OnConnect(int) {}
void CAsyncSocket::OnClose(int) {}
BOOL CAsyncSocket::OnUntrustedCertificate(LPCTSTR, LPCTSTR) {
    return FALSE;
}

int connect(SOCKET s, const SOCKADDR* name, int namelen) {
    // Inside CAsyncSocket::Connect the scope yields the Notifier, which then makes the attempt and
    // can track it. Any other caller's handle has no scope and is connected directly.
    CAsyncSocket::Notifier* n = CAsyncSocket::Notifier::ConnectScope::Find(s);
    const int r = n != nullptr ? n->Connect(name, namelen) : AfxPosix::Connect(s, name, namelen);
    if (r == -EINPROGRESS) {
        // Under way: the outcome comes as FD_CONNECT.
        WSASetLastError(WSAEWOULDBLOCK);
        return SOCKET_ERROR;
    }
    return r == 0 ? 0 : Fail(r);
}

int ioctlsocket(SOCKET s, long cmd, DWORD* argp) {
    if (s == INVALID_SOCKET) {
        WSASetLastError(WSAENOTSOCK);
        return SOCKET_ERROR;
    }
    if (cmd != FIONBIO || argp == nullptr) {
        WSASetLastError(WSAEINVAL);
        return SOCKET_ERROR;
    }
    // A nonzero argument makes the handle non-blocking, and zero makes it blocking.
    const int r = AfxPosix::SetNonBlocking(s, *argp != 0);
    return r < 0 ? Fail(r) : 0;
}

BOOL AfxSocketInit(void*) {
    // On POSIX a write to a closed connection raises SIGPIPE, which ends the process by default.
    // With the signal ignored the write fails with EPIPE instead, which Send handles.
    AfxPosix::IgnoreBrokenPipe();
    return TRUE;
}
