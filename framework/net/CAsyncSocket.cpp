#include "framework/net/CAsyncSocket.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <cstring>
#include <unordered_map>

#include "framework/net/PosixSocket.h"

namespace {

thread_local int t_lastError = 0;

// Most receives a wake-up of the read watch delivers before the event loop runs again.
constexpr int kMaxChunksPerWake = 128;

int MapErrno(int error) {
    switch (error) {
        case EWOULDBLOCK:
            return WSAEWOULDBLOCK;
        case EINPROGRESS:
            return WSAEINPROGRESS;
        case EALREADY:
            return WSAEALREADY;
        case EINTR:
            return WSAEINTR;
        case EBADF:
        case ENOTSOCK:
            return WSAENOTSOCK;
        case EACCES:
        case EPERM:
            return WSAEACCES;
        case EFAULT:
            return WSAEFAULT;
        case EMFILE:
        case ENFILE:
            return WSAEMFILE;
        case EMSGSIZE:
            return WSAEMSGSIZE;
        case ENOPROTOOPT:
            return WSAENOPROTOOPT;
        case EOPNOTSUPP:
            return WSAEOPNOTSUPP;
        case EAFNOSUPPORT:
            return WSAEAFNOSUPPORT;
        case EADDRINUSE:
            return WSAEADDRINUSE;
        case EADDRNOTAVAIL:
            return WSAEADDRNOTAVAIL;
        case ENETDOWN:
            return WSAENETDOWN;
        case ENETUNREACH:
            return WSAENETUNREACH;
        case ECONNABORTED:
            return WSAECONNABORTED;
        case ECONNRESET:
        case EPIPE:
            return WSAECONNRESET;
        case ENOBUFS:
        case ENOMEM:
            return WSAENOBUFS;
        case EISCONN:
            return WSAEISCONN;
        case ENOTCONN:
            return WSAENOTCONN;
        case ESHUTDOWN:
            return WSAESHUTDOWN;
        case ETIMEDOUT:
            return WSAETIMEDOUT;
        case ECONNREFUSED:
            return WSAECONNREFUSED;
        case EHOSTUNREACH:
        case EHOSTDOWN:
            return WSAEHOSTUNREACH;
        default:
            return WSAEINVAL;
    }
}

// Records the Windows Sockets code of a failed POSIX call (given as -errno).
int Fail(long negativeErrno) {
    WSASetLastError(MapErrno(static_cast<int>(-negativeErrno)));
    return SOCKET_ERROR;
}

bool WouldBlock(long negativeErrno) {
    return negativeErrno == -EAGAIN || negativeErrno == -EWOULDBLOCK;
}

}  // namespace

// The watch of one handle: two notifiers of the event loop, switched on and off so that the
// loop wakes only for events that are selected and due, and the state that the Windows Sockets
// rules of event delivery need.
struct CAsyncSocket::Notifier {
    enum class LastReceive { None, Full, Partial, Zero, Failed };

    CAsyncSocket* owner = nullptr;  // null once the handle is closed
    SOCKET fd = INVALID_SOCKET;
    std::weak_ptr<Notifier> self;

    long events = 0;
    bool connecting = false;  // a non-blocking connect is under way
    bool connected = false;   // a connection exists (made or accepted)
    bool listening = false;
    bool writeArmed = false;        // FD_WRITE is due once the handle is writable
    bool readArmed = true;          // FD_READ re-enabled by a receive
    bool acceptArmed = true;        // FD_ACCEPT re-enabled by an accept
    bool closeWatchParked = false;  // FD_CLOSE alone selected while data waits unread
    bool eof = false;               // a receive has seen the peer's close
    bool closeDelivered = false;
    LastReceive lastReceive = LastReceive::None;

    int suspended = 0;    // a blocking call of the socket waits
    int dispatching = 0;  // depth of event handlers running for this handle
    bool waitReady = false;
    bool waitCancelled = false;

    QSocketNotifier* read = nullptr;
    QSocketNotifier* write = nullptr;
    QSocketNotifier* waiter = nullptr;

    static std::unordered_map<SOCKET, Notifier*>& Registry() {
        static std::unordered_map<SOCKET, Notifier*> registry;
        return registry;
    }
    static Notifier* Find(SOCKET s) {
        auto it = Registry().find(s);
        return it != Registry().end() ? it->second : nullptr;
    }

    bool WantRead() const {
        if (suspended > 0) {
            return false;
        }
        if (listening) {
            return (events & FD_ACCEPT) != 0 && acceptArmed;
        }
        if (!connected || eof) {
            return false;
        }
        return ((events & FD_READ) != 0 && readArmed) ||
               ((events & FD_CLOSE) != 0 && !closeDelivered && !closeWatchParked);
    }

    bool WantWrite() const {
        return suspended == 0 &&
               (connecting || (connected && (events & FD_WRITE) != 0 && writeArmed));
    }

    QSocketNotifier* Make(QSocketNotifier::Type type, void (Notifier::*handler)()) {
        auto* n = new QSocketNotifier(static_cast<qintptr>(fd), type);
        n->setEnabled(false);
        QObject::connect(n, &QSocketNotifier::activated, n, [weak = self, handler] {
            if (std::shared_ptr<Notifier> keep = weak.lock()) {
                ((*keep).*handler)();
            }
        });
        return n;
    }

    // Switches the watches to what is selected and due; cheap when nothing changes.
    void Update() {
        if (owner == nullptr || QCoreApplication::instance() == nullptr) {
            return;
        }
        const bool wantRead = WantRead();
        if (read == nullptr && wantRead) {
            read = Make(QSocketNotifier::Read, &Notifier::OnReadable);
        }
        if (read != nullptr && read->isEnabled() != wantRead) {
            read->setEnabled(wantRead);
        }
        const bool wantWrite = WantWrite();
        if (write == nullptr && wantWrite) {
            write = Make(QSocketNotifier::Write, &Notifier::OnWritable);
        }
        if (write != nullptr && write->isEnabled() != wantWrite) {
            write->setEnabled(wantWrite);
        }
    }

    void DeliverClose(int error) {
        if ((events & FD_CLOSE) != 0 && !closeDelivered) {
            closeDelivered = true;
            owner->OnClose(error);
        }
    }

    void OnReadable() {
        std::shared_ptr<Notifier> keep = self.lock();
        if (owner == nullptr) {
            return;
        }
        ++dispatching;
        if (listening) {
            if ((events & FD_ACCEPT) != 0 && acceptArmed) {
                acceptArmed = false;
                owner->OnAccept(0);
            }
        } else if ((events & FD_READ) != 0 && readArmed) {
            // Each OnReceive reads one chunk; keep going while the last one filled its buffer,
            // which tells that more data is likely waiting, instead of waking up again for it.
            for (int i = 0; i < kMaxChunksPerWake; ++i) {
                readArmed = false;
                lastReceive = LastReceive::None;
                owner->OnReceive(0);
                if (owner == nullptr) {
                    break;  // closed or destroyed by the handler
                }
                if (eof) {
                    DeliverClose(0);
                    break;
                }
                if (lastReceive != LastReceive::Full || !readArmed || (events & FD_READ) == 0 ||
                    suspended > 0) {
                    break;
                }
            }
        } else if ((events & FD_CLOSE) != 0 && !closeDelivered && connected) {
            char c;
            const long r = AfxPosix::Recv(fd, &c, 1, true, false, true);
            if (r == 0) {
                eof = true;
                DeliverClose(0);
            } else if (r < 0 && !WouldBlock(r)) {
                eof = true;
                DeliverClose(MapErrno(static_cast<int>(-r)));
            } else {
                closeWatchParked = true;
            }
        }
        --dispatching;
        Update();
    }

    void OnWritable() {
        std::shared_ptr<Notifier> keep = self.lock();
        if (owner == nullptr) {
            return;
        }
        ++dispatching;
        if (connecting) {
            const int error = AfxPosix::PendingError(fd);
            connecting = false;
            if (error == 0) {
                connected = true;
                writeArmed = true;
            }
            Update();
            if ((events & FD_CONNECT) != 0) {
                owner->OnConnect(error == 0 ? 0 : MapErrno(error));
            }
        } else if (connected && writeArmed && (events & FD_WRITE) != 0) {
            writeArmed = false;
            Update();
            owner->OnSend(0);
        }
        --dispatching;
        Update();
    }

    // The handle is being closed: no event is delivered any more.
    void Detach() {
        owner = nullptr;
        auto it = Registry().find(fd);
        if (it != Registry().end() && it->second == this) {
            Registry().erase(it);
        }
        for (QSocketNotifier** pn : {&read, &write}) {
            QSocketNotifier* n = *pn;
            *pn = nullptr;
            if (n == nullptr) {
                continue;
            }
            n->setEnabled(false);
            // A handler of this watch may be running: the notifier goes when it has returned.
            if (dispatching > 0 && QCoreApplication::instance() != nullptr) {
                n->deleteLater();
            } else {
                delete n;
            }
        }
        if (waiter != nullptr) {
            waiter->setEnabled(false);  // the waiting call deletes it
        }
    }
};

IMPLEMENT_DYNAMIC(CAsyncSocket, CObject)

CAsyncSocket::CAsyncSocket() : m_pAlive(std::make_shared<bool>(true)) {}

CAsyncSocket::~CAsyncSocket() {
    *m_pAlive = false;
    if (m_hSocket != INVALID_SOCKET) {
        CAsyncSocket::Close();
    }
}

void CAsyncSocket::Attach(SOCKET hSocket, long lEvent, bool bConnected) {
    m_hSocket = hSocket;
    m_pNotifier = std::make_shared<Notifier>();
    m_pNotifier->self = m_pNotifier;
    m_pNotifier->owner = this;
    m_pNotifier->fd = hSocket;
    m_pNotifier->events = lEvent;
    m_pNotifier->connected = bConnected;
    m_pNotifier->writeArmed = bConnected;
    Notifier::Registry()[hSocket] = m_pNotifier.get();
    m_pNotifier->Update();
}

BOOL CAsyncSocket::Socket(int nSocketType, long lEvent, int nProtocolType, int nAddressFormat) {
    if (m_hSocket != INVALID_SOCKET) {
        WSASetLastError(WSAEINVAL);
        return FALSE;
    }
    if (nSocketType != SOCK_STREAM || nAddressFormat != PF_INET || nProtocolType != 0) {
        WSASetLastError(WSAEAFNOSUPPORT);
        return FALSE;
    }
    const int fd = AfxPosix::StreamSocket();
    if (fd < 0) {
        Fail(fd);
        return FALSE;
    }
    Attach(fd, 0, false);
    return AsyncSelect(lEvent);
}

BOOL CAsyncSocket::AsyncSelect(long lEvent) {
    Notifier* n = m_pNotifier.get();
    if (m_hSocket == INVALID_SOCKET || n == nullptr) {
        WSASetLastError(WSAENOTSOCK);
        return FALSE;
    }
    n->events = lEvent;
    // As with Windows Sockets, selecting an event whose condition already holds delivers it.
    n->readArmed = true;
    n->acceptArmed = true;
    n->closeWatchParked = false;
    if ((lEvent & FD_WRITE) != 0 && n->connected) {
        n->writeArmed = true;
    }
    n->Update();
    return TRUE;
}

BOOL CAsyncSocket::Connect(LPCTSTR lpszHostAddress, UINT nHostPort) {
    alignas(8) unsigned char address[AfxPosix::kIPv4AddressSize];
    if (lpszHostAddress == nullptr || !AfxPosix::ResolveIPv4(lpszHostAddress, nHostPort, address)) {
        WSASetLastError(WSAEINVAL);
        return FALSE;
    }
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
    n->acceptArmed = true;
    n->Update();
    const int fd = AfxPosix::Accept(m_hSocket);
    if (fd < 0) {
        Fail(fd);
        return FALSE;
    }
    if (rConnectedSocket.m_hSocket != INVALID_SOCKET) {
        rConnectedSocket.Close();
    }
    // The accepted socket keeps the events of the listening one.
    rConnectedSocket.Attach(fd, n->events, true);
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
    n->listening = true;
    n->acceptArmed = true;
    n->Update();
    return TRUE;
}

BOOL CAsyncSocket::GetSockName(CString& rSocketAddress, UINT& rSocketPort) {
    if (m_hSocket == INVALID_SOCKET) {
        WSASetLastError(WSAENOTSOCK);
        return FALSE;
    }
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
    const long r = AfxPosix::Send(m_hSocket, lpBuf, nBufLen, (nFlags & MSG_OOB) != 0);
    if (r >= 0) {
        return static_cast<int>(r);
    }
    if (WouldBlock(r)) {
        n->writeArmed = true;  // FD_WRITE follows when space returns
        n->Update();
    } else if (r == -EPIPE && !n->connected) {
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
    n->readArmed = true;
    n->closeWatchParked = false;
    const long r = AfxPosix::Recv(m_hSocket, lpBuf, nBufLen, (nFlags & MSG_PEEK) != 0,
                                  (nFlags & MSG_OOB) != 0, false);
    if (r < 0) {
        n->lastReceive = Notifier::LastReceive::Failed;
        n->Update();
        return Fail(r);
    }
    if (r == 0) {
        n->lastReceive = Notifier::LastReceive::Zero;
        if (nBufLen > 0 && n->connected) {
            n->eof = true;
        }
    } else {
        n->lastReceive =
            r == nBufLen ? Notifier::LastReceive::Full : Notifier::LastReceive::Partial;
    }
    n->Update();
    return static_cast<int>(r);
}

BOOL CAsyncSocket::SetSockOpt(int nOptionName, const void* lpOptionValue, int nOptionLen,
                              int nLevel) {
    if (m_hSocket == INVALID_SOCKET) {
        WSASetLastError(WSAENOTSOCK);
        return FALSE;
    }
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
        int posixName = 0;
        switch (nOptionName) {
            case SO_SNDBUF:
                posixName = AfxPosix::OptionSendBuffer();
                break;
            case SO_RCVBUF:
                posixName = AfxPosix::OptionReceiveBuffer();
                break;
            case SO_REUSEADDR:
                posixName = AfxPosix::OptionReuseAddress();
                break;
            case SO_KEEPALIVE:
                posixName = AfxPosix::OptionKeepAlive();
                break;
            default:
                WSASetLastError(WSAENOPROTOOPT);
                return FALSE;
        }
        int value = 0;
        std::memcpy(&value, lpOptionValue, sizeof(value));
        r = AfxPosix::SetIntOption(m_hSocket, AfxPosix::LevelSocket(), posixName, value);
    }
    if (r < 0) {
        Fail(r);
        return FALSE;
    }
    return TRUE;
}

BOOL CAsyncSocket::IOCtl(long lCommand, DWORD* lpArgument) {
    return ioctlsocket(m_hSocket, lCommand, lpArgument) != SOCKET_ERROR;
}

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
    return t_lastError;
}

CAsyncSocket::WaitResult CAsyncSocket::WaitReadable() {
    std::shared_ptr<Notifier> n = m_pNotifier;
    if (m_hSocket == INVALID_SOCKET || n == nullptr) {
        WSASetLastError(WSAENOTSOCK);
        return WAIT_CLOSED;
    }
    if (QCoreApplication::instance() == nullptr) {
        AfxPosix::WaitReadable(m_hSocket);  // no event loop to keep running
        return WAIT_READY;
    }
    const std::shared_ptr<bool> alive = m_pAlive;
    n->waitReady = false;
    n->waitCancelled = false;
    ++n->suspended;
    n->Update();
    auto* waiter = new QSocketNotifier(static_cast<qintptr>(m_hSocket), QSocketNotifier::Read);
    n->waiter = waiter;
    Notifier* raw = n.get();
    QObject::connect(waiter, &QSocketNotifier::activated, waiter, [raw, waiter] {
        raw->waitReady = true;
        waiter->setEnabled(false);
    });
    while (!n->waitReady && !n->waitCancelled && n->owner != nullptr) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    n->waiter = nullptr;
    delete waiter;
    --n->suspended;
    if (!*alive) {
        return WAIT_DESTROYED;
    }
    if (n->owner == nullptr) {
        return WAIT_CLOSED;
    }
    n->Update();
    return n->waitCancelled ? WAIT_CANCELLED : WAIT_READY;
}

void CAsyncSocket::CancelWait() {
    if (m_pNotifier != nullptr) {
        m_pNotifier->waitCancelled = true;
    }
}

void CAsyncSocket::OnReceive(int) {}
void CAsyncSocket::OnSend(int) {}
void CAsyncSocket::OnOutOfBandData(int) {}
void CAsyncSocket::OnAccept(int) {}
void CAsyncSocket::OnConnect(int) {}
void CAsyncSocket::OnClose(int) {}

int connect(SOCKET s, const SOCKADDR* name, int namelen) {
    CAsyncSocket::Notifier* n = CAsyncSocket::Notifier::Find(s);
    const int r = AfxPosix::Connect(s, name, namelen);
    if (r == 0) {
        if (n != nullptr) {
            n->connected = true;
            n->writeArmed = true;
            n->Update();
        }
        return 0;
    }
    if (r == -EINPROGRESS) {
        // Under way: the outcome comes as FD_CONNECT.
        if (n != nullptr) {
            n->connecting = true;
            n->Update();
        }
        WSASetLastError(WSAEWOULDBLOCK);
        return SOCKET_ERROR;
    }
    return Fail(r);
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
    const int r = AfxPosix::SetNonBlocking(s, *argp != 0);
    return r < 0 ? Fail(r) : 0;
}

int WSAGetLastError() {
    return t_lastError;
}

void WSASetLastError(int iError) {
    t_lastError = iError;
}

BOOL AfxSocketInit(void*) {
    AfxPosix::IgnoreBrokenPipe();
    return TRUE;
}
