/*
 * Turns the readiness of one handle into calls of its owner's OnReceive, OnSend, OnAccept,
 * OnConnect and OnClose. Transitions change the state flags and call Update, which switches a read
 * and a write watch to what WantRead and WantWrite answer; a watch that fires goes through
 * Dispatch to OnReadable or OnWritable. An owner's handler may close or destroy the socket: Detach
 * then clears m_owner, while a shared pointer held by the caller keeps this object alive. Code
 * that goes on after a handler must therefore test m_owner first. A TLS handshake uses the same
 * two watches between the connection and FD_CONNECT.
 */
#include "framework/net/SocketNotifier.h"

#include <QCoreApplication>
#include <QTimer>
#include <cerrno>

#include "framework/net/PosixSocket.h"
#include "framework/net/WinSockErrors.h"

namespace {

// Most receives a wake-up of the read watch delivers before the event loop runs again.
constexpr int kMaxChunksPerWake = 128;

}  // namespace

std::shared_ptr<CAsyncSocket::Notifier> CAsyncSocket::Notifier::Create(CAsyncSocket* owner,
                                                                       SOCKET fd, long lEvent,
                                                                       bool bConnected) {
    std::shared_ptr<Notifier> n(new Notifier);
    // Needed before Update: Make copies m_self into the watch's callback, and an empty one would
    // drop every activation.
    n->m_self = n;
    n->m_owner = owner;
    n->m_fd = fd;
    n->m_events = lEvent;
    n->m_connected = bConnected;
    n->m_writeArmed = bConnected;  // FD_WRITE once after being accepted
    n->Update();
    return n;
}

// Transitions

void CAsyncSocket::Notifier::Selected(long lEvent) {
    m_events = lEvent;
    m_readArmed = true;
    m_acceptArmed = true;
    m_closeWatchParked = false;
    // FD_CLOSE is not renewed here: m_closeDelivered stays set, so it comes once per handle.
    if ((lEvent & FD_WRITE) != 0 && m_connected) {
        m_writeArmed = true;
    }
    Update();
}

// Three outcomes: 0 for a plain connection made at once, -EINPROGRESS when OnConnect will tell the
// result if selected, and any other -errno, which leaves the state as it was.
int CAsyncSocket::Notifier::Connect(const SOCKADDR* name, int namelen) {
    const int r = AfxPosix::Connect(m_fd, name, namelen);
    if (r == 0) {
        ConnectionMade();
        if (m_tls != nullptr) {
            return -EINPROGRESS;  // the handshake follows; FD_CONNECT comes after it
        }
    } else if (r == -EINPROGRESS) {
        m_connecting = true;  // the write watch gives the outcome
        Update();
    }
    return r;
}

void CAsyncSocket::Notifier::ListenStarted() {
    m_listening = true;
    m_acceptArmed = true;
    Update();
}

void CAsyncSocket::Notifier::AcceptTaken() {
    m_acceptArmed = true;
    Update();
}

void CAsyncSocket::Notifier::SendWouldBlock() {
    m_writeArmed = true;
    Update();
}

// Comparing r with the buffer size guides DeliverReceives: 512 bytes into a buffer of 512 are Full
// and suggest more, 300 are Partial. A zero-length receive also returns 0, so only a buffer with
// room makes 0 the end of the stream.
void CAsyncSocket::Notifier::Received(long r, int nBufLen) {
    m_readArmed = true;
    m_closeWatchParked = false;
    if (r < 0) {
        m_lastReceive = LastReceive::Failed;
    } else if (r == 0) {
        m_lastReceive = LastReceive::Zero;
        if (nBufLen > 0 && m_connected) {
            m_eof = true;
        }
    } else {
        m_lastReceive = r == nBufLen ? LastReceive::Full : LastReceive::Partial;
    }
    Update();
}

void CAsyncSocket::Notifier::ConnectionMade() {
    m_connecting = false;
    // m_connected stays false during the handshake, which keeps FD_READ, FD_WRITE and FD_CLOSE
    // back until HandshakeDone sets it.
    if (m_tls != nullptr && !m_tlsReady) {
        StartHandshake();
        return;
    }
    m_connected = true;
    m_writeArmed = true;  // FD_WRITE once after connecting
    Update();
}

// The blocking wait

CAsyncSocket::WaitResult CAsyncSocket::Notifier::WaitReadable(std::shared_ptr<bool> alive) {
    // Handlers run by the loop below may destroy the socket and its reference to this object; the
    // members are still used after that.
    std::shared_ptr<Notifier> keep = m_self.lock();
    if (QCoreApplication::instance() == nullptr) {
        AfxPosix::WaitReadable(m_fd);  // no event loop to keep running
        return WAIT_READY;
    }
    m_waitReady = false;
    m_waitCancelled = false;
    // Raised before Update, so that both regular watches go off and only the waiter reacts to the
    // handle.
    ++m_suspended;
    Update();
    auto* waiter = new QSocketNotifier(static_cast<qintptr>(m_fd), QSocketNotifier::Read);
    m_waiter = waiter;
    QObject::connect(waiter, &QSocketNotifier::activated, waiter, [this, waiter] {
        m_waitReady = true;
        // The handle stays readable until someone reads, so an enabled waiter would fire again and
        // again.
        waiter->setEnabled(false);
    });
    // Detach ends the wait too, by clearing m_owner.
    while (!m_waitReady && !m_waitCancelled && m_owner != nullptr) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    m_waiter = nullptr;
    delete waiter;
    --m_suspended;
    // Tested before m_owner, which may be null for a destroyed socket as well; the caller must
    // then leave its socket alone.
    if (!*alive) {
        return WAIT_DESTROYED;
    }
    if (m_owner == nullptr) {
        return WAIT_CLOSED;
    }
    Update();
    return m_waitCancelled ? WAIT_CANCELLED : WAIT_READY;
}

// Delivery

bool CAsyncSocket::Notifier::WantRead() const {
    // While Handshake::Asking is set, neither watch is wanted, here or in WantWrite.
    if (m_suspended > 0) {
        return false;
    }
    if (m_handshake != Handshake::None) {
        return m_handshake == Handshake::WantRead;
    }
    if (m_listening) {
        return (m_events & FD_ACCEPT) != 0 && m_acceptArmed;
    }
    // A handle at the end of its stream stays readable for good, so a watch left on would wake the
    // loop without pause.
    if (!m_connected || m_eof) {
        return false;
    }
    // The peer's close shows as readability, so FD_CLOSE alone keeps the watch on. If OnReceive
    // read nothing, m_readArmed is false and the next wake-up goes to ProbeClose, which parks the
    // watch when data waits.
    return ((m_events & FD_READ) != 0 && m_readArmed) ||
           ((m_events & FD_CLOSE) != 0 && !m_closeDelivered && !m_closeWatchParked);
}

bool CAsyncSocket::Notifier::WantWrite() const {
    if (m_handshake != Handshake::None) {
        return m_suspended == 0 && m_handshake == Handshake::WantWrite;
    }
    // A connect under way is watched even without FD_CONNECT selected, since m_connected depends
    // on its outcome. Once connected, a handle is writable most of the time, so m_writeArmed
    // limits FD_WRITE to one call per arming.
    return m_suspended == 0 &&
           (m_connecting || (m_connected && (m_events & FD_WRITE) != 0 && m_writeArmed));
}

QSocketNotifier* CAsyncSocket::Notifier::Make(QSocketNotifier::Type type,
                                              void (Notifier::*handler)()) {
    auto* n = new QSocketNotifier(static_cast<qintptr>(m_fd), type);
    n->setEnabled(false);
    // The weak pointer lets the object go while a watch exists; the locked one keeps it through
    // the whole Dispatch, even if the handler destroys the socket.
    QObject::connect(n, &QSocketNotifier::activated, n, [weak = m_self, handler] {
        if (std::shared_ptr<Notifier> keep = weak.lock()) {
            keep->Dispatch(handler);
        }
    });
    return n;
}

void CAsyncSocket::Notifier::Dispatch(void (Notifier::*handler)()) {
    if (m_owner == nullptr) {
        return;
    }
    // The depth tells Detach that a watch may be in the middle of its signal and must not be
    // deleted on the spot.
    ++m_dispatching;
    (this->*handler)();
    --m_dispatching;
    Update();
}

void CAsyncSocket::Notifier::Update() {
    if (m_owner == nullptr || QCoreApplication::instance() == nullptr) {
        return;
    }
    const bool wantRead = WantRead();
    if (m_read == nullptr && wantRead) {
        m_read = Make(QSocketNotifier::Read, &Notifier::OnReadable);
    }
    if (m_read != nullptr && m_read->isEnabled() != wantRead) {
        m_read->setEnabled(wantRead);
    }
    const bool wantWrite = WantWrite();
    if (m_write == nullptr && wantWrite) {
        m_write = Make(QSocketNotifier::Write, &Notifier::OnWritable);
    }
    if (m_write != nullptr && m_write->isEnabled() != wantWrite) {
        m_write->setEnabled(wantWrite);
    }
    // Bytes already taken from the handle do not make it readable, so without this the owner could
    // wait forever for data that is here.
    if (!m_heldDataScheduled && wantRead && HoldsData()) {
        ScheduleHeldData();
    }
}

void CAsyncSocket::Notifier::DeliverClose(int error) {
    if ((m_events & FD_CLOSE) != 0 && !m_closeDelivered) {
        // Set before the call, so that nothing the handler does can bring a second OnClose.
        m_closeDelivered = true;
        m_owner->OnClose(error);
    }
}

void CAsyncSocket::Notifier::OnReadable() {
    if (m_handshake != Handshake::None) {
        ContinueHandshake();
    } else if (m_listening) {
        if ((m_events & FD_ACCEPT) != 0 && m_acceptArmed) {
            // AcceptTaken sets this again. An owner that does not accept is not called over and
            // over for the same waiting connection.
            m_acceptArmed = false;
            m_owner->OnAccept(0);
        }
    } else if ((m_events & FD_READ) != 0 && m_readArmed) {
        DeliverReceives();
    } else if ((m_events & FD_CLOSE) != 0 && !m_closeDelivered && m_connected) {
        ProbeClose();
    }
}

// Each OnReceive reads one chunk; keep going while the last one filled its buffer, which tells
// that more data is likely waiting, instead of waking up again for it.
void CAsyncSocket::Notifier::DeliverReceives() {
    // With 2500 bytes waiting and receives of 1024, one wake-up calls OnReceive three times: 1024,
    // 1024, then 452, which is Partial and ends the loop. At the limit the watch is still on, so
    // the rest follows after other events.
    for (int i = 0; i < kMaxChunksPerWake; ++i) {
        // Only a receive inside OnReceive arms this again, so a handler that reads nothing ends
        // the loop.
        m_readArmed = false;
        m_lastReceive = LastReceive::None;
        m_owner->OnReceive(0);
        if (m_owner == nullptr) {
            return;  // closed or destroyed by the handler
        }
        if (m_eof) {
            DeliverClose(0);
            return;
        }
        if (m_lastReceive != LastReceive::Full || !m_readArmed || (m_events & FD_READ) == 0 ||
            m_suspended > 0) {
            return;
        }
    }
}

// FD_CLOSE selected without FD_READ: a peek tells the peer's close from data waiting unread,
// which parks the watch until a receive or a selection.
void CAsyncSocket::Notifier::ProbeClose() {
    // The close, if any, lies behind bytes that the owner has not read yet.
    if (m_readAhead.HoldsData()) {
        m_closeWatchParked = true;
        return;
    }
    char c;
    // Peeking leaves the byte for the owner, and not waiting matters when the handle is in
    // blocking mode.
    const long r = AfxPosix::Recv(m_fd, &c, 1, true, false, true);
    if (r == 0) {
        m_eof = true;
        DeliverClose(0);
    } else if (r < 0 && !AfxNet::WouldBlock(r)) {
        m_eof = true;
        DeliverClose(AfxNet::WinSockError(static_cast<int>(-r)));
    } else {
        m_closeWatchParked = true;
    }
}

void CAsyncSocket::Notifier::OnWritable() {
    if (m_handshake != Handshake::None) {
        ContinueHandshake();
    } else if (m_connecting) {
        // Read once and kept, because reading clears it; 0 means that the connection stands.
        const int error = AfxPosix::PendingError(m_fd);
        if (error == 0) {
            ConnectionMade();
            if (m_tls != nullptr) {
                return;  // FD_CONNECT once the handshake has ended
            }
        } else {
            m_connecting = false;
            Update();
        }
        if ((m_events & FD_CONNECT) != 0) {
            m_owner->OnConnect(error == 0 ? 0 : AfxNet::WinSockError(error));
        }
    } else if (m_connected && m_writeArmed && (m_events & FD_WRITE) != 0) {
        m_writeArmed = false;
        // Switches the watch off before the handler, so that a message loop run inside OnSend is
        // not woken for the same free space.
        Update();
        m_owner->OnSend(0);
    }
}

// Must run while the handle is still open, since the TLS shutdown writes to it. Clearing m_owner
// first makes Dispatch and Update do nothing from here on.
void CAsyncSocket::Notifier::Detach() {
    m_owner = nullptr;
    m_readAhead.Clear();
    if (m_handshakeTimer != nullptr) {
        m_handshakeTimer->Stop();
    }
    if (m_tls != nullptr) {
        if (m_tlsReady) {
            // close_notify goes out only if there is room for it now; closing never waits.
            AfxPosix::SetNonBlocking(m_fd, true);
            m_tls->Shutdown();
        }
        m_tls.reset();
        m_tlsReady = false;
    }
    for (QSocketNotifier** pn : {&m_read, &m_write}) {
        QSocketNotifier* n = *pn;
        *pn = nullptr;
        if (n == nullptr) {
            continue;
        }
        n->setEnabled(false);
        // A handler of this watch may be running: the notifier goes when it has returned.
        if (m_dispatching > 0 && QCoreApplication::instance() != nullptr) {
            n->deleteLater();
        } else {
            delete n;
        }
    }
    if (m_waiter != nullptr) {
        m_waiter->setEnabled(false);  // the waiting call deletes it
    }
}

// The running Connect calls of this thread, innermost first.

CAsyncSocket::Notifier::ConnectScope*& CAsyncSocket::Notifier::ConnectScope::Innermost() {
    // One list per thread, linked through m_outer. Scopes must end in the reverse order of their
    // making, which they do as local variables.
    thread_local ConnectScope* innermost = nullptr;
    return innermost;
}

CAsyncSocket::Notifier::ConnectScope::ConnectScope(CAsyncSocket& socket)
    : m_socket(socket), m_alive(socket.m_pAlive), m_outer(Innermost()) {
    Innermost() = this;
}

CAsyncSocket::Notifier::ConnectScope::~ConnectScope() {
    Innermost() = m_outer;
}

CAsyncSocket::Notifier* CAsyncSocket::Notifier::ConnectScope::Find(SOCKET fd) {
    const ConnectScope* scope = Innermost();
    // The flag is shared with the socket and outlives it, so it is tested before m_socket, which
    // may refer to a destroyed object.
    if (scope == nullptr || !*scope->m_alive || scope->m_socket.m_hSocket != fd) {
        return nullptr;
    }
    return scope->m_socket.m_pNotifier.get();
}

// TLS

bool CAsyncSocket::Notifier::UseTls(const std::string& strHost, unsigned nTimeoutMs) {
    // ConnectionMade looks at m_tls to choose between a handshake and a plain connection, so the
    // session must exist before the connect. After a failed Create it is null and a connect would
    // go on as plain TCP: the caller must heed false.
    if (m_connecting || m_connected || m_listening) {
        return false;
    }
    m_tls = CTlsSession::Create(static_cast<int>(m_fd), strHost);
    m_nHandshakeTimeoutMs = nTimeoutMs;
    return m_tls != nullptr;
}

// The first step runs from the event loop, so FD_CONNECT never comes inside Connect.
void CAsyncSocket::Notifier::StartHandshake() {
    // A handle just connected is writable, so the write watch fires on a coming pass of the loop
    // and ContinueHandshake takes the first step.
    m_handshake = Handshake::WantWrite;
    // The time-out is handled from the event loop, after the timer's call has returned: its
    // handler may close the socket, which takes the timer with it.
    m_handshakeTimer = std::make_unique<CTimer>([weak = m_self] {
        QTimer::singleShot(0, [weak] {
            if (std::shared_ptr<Notifier> keep = weak.lock()) {
                keep->Dispatch(&Notifier::HandshakeTimedOut);
            }
        });
    });
    // Started once, so the time covers the whole handshake and not each step.
    m_handshakeTimer->Start(m_nHandshakeTimeoutMs);
    Update();
}

namespace {

// The FD_CONNECT code of each way a handshake fails.
struct FailureCode {
    CTlsSession::Failure failure;
    int nCode;
};

constexpr FailureCode kFailureCodes[] = {
    {CTlsSession::FAIL_NOT_TLS, TLS_ERR_NOT_TLS},
    {CTlsSession::FAIL_ALERT, TLS_ERR_ALERT},
    {CTlsSession::FAIL_CLOSED, TLS_ERR_CLOSED},
};

int CodeOf(CTlsSession::Failure failure) {
    for (const FailureCode& entry : kFailureCodes) {
        if (entry.failure == failure) {
            return entry.nCode;
        }
    }
    // A failure without an entry, such as FAIL_OTHER, gets the general code.
    return TLS_ERR_FAILED;
}

}  // namespace

void CAsyncSocket::Notifier::ContinueHandshake() {
    switch (m_tls->Handshake()) {
        case CTlsSession::STEP_WANT_READ:
            m_handshake = Handshake::WantRead;
            break;
        case CTlsSession::STEP_WANT_WRITE:
            m_handshake = Handshake::WantWrite;
            break;
        case CTlsSession::STEP_DONE:
            HandshakeDone();
            return;
        case CTlsSession::STEP_FAILED:
            // Stored before the owner hears of the failure, so that OnConnect can already read the
            // text.
            m_strTlsFailure = m_tls->FailureText();
            HandshakeFailed(CodeOf(m_tls->HandshakeFailure()));
            return;
    }
    Update();
}

// A certificate that failed the check is put to the owner, which may ask the user; the watches
// rest meanwhile.
void CAsyncSocket::Notifier::HandshakeDone() {
    // Stopped before the question, so that the user may take any time to answer. A time-out
    // already queued finds Handshake::Asking and does nothing.
    m_handshakeTimer->Stop();
    const std::string strReason = m_tls->VerifyError();
    if (!strReason.empty()) {
        m_handshake = Handshake::Asking;
        Update();
        const std::string strFingerprint = m_tls->Fingerprint();
        const BOOL bAccepted =
            m_owner->OnUntrustedCertificate(strReason.c_str(), strFingerprint.c_str());
        // Detach has also released m_tls by then, so nothing below may run.
        if (m_owner == nullptr) {
            return;  // closed while it asked
        }
        if (!bAccepted) {
            m_strTlsFailure = strReason;
            HandshakeFailed(TLS_ERR_REFUSED);
            return;
        }
    }
    // The state is complete before OnConnect, whose handler may send or receive through the
    // session at once.
    m_handshake = Handshake::None;
    m_tlsReady = true;
    m_connected = true;
    m_writeArmed = true;  // FD_WRITE once after connecting
    Update();
    if ((m_events & FD_CONNECT) != 0) {
        m_owner->OnConnect(0);
    }
}

void CAsyncSocket::Notifier::HandshakeFailed(int nCode) {
    m_handshakeTimer->Stop();
    // m_connected was never set, so no read, write or close event follows the failure.
    m_handshake = Handshake::None;
    Update();
    if ((m_events & FD_CONNECT) != 0) {
        m_owner->OnConnect(nCode);
    }
}

void CAsyncSocket::Notifier::HandshakeTimedOut() {
    // This call was queued, so the handshake may have ended since the timer ran out.
    if (m_handshake == Handshake::WantRead || m_handshake == Handshake::WantWrite) {
        m_strTlsFailure.clear();
        HandshakeFailed(TLS_ERR_TIMEOUT);
    }
}

bool CAsyncSocket::Notifier::HoldsData() const {
    // m_tlsReady is true only while m_tls exists, which makes the second call valid.
    return m_readAhead.HoldsData() || (m_tlsReady && m_tls->HasPending());
}

void CAsyncSocket::Notifier::ScheduleHeldData() {
    m_heldDataScheduled = true;
    QTimer::singleShot(0, [weak = m_self] {
        std::shared_ptr<Notifier> keep = weak.lock();
        if (keep == nullptr) {
            return;
        }
        // Cleared before Dispatch, whose closing Update can then schedule another round if bytes
        // remain.
        keep->m_heldDataScheduled = false;
        // Since scheduling, the owner may have closed the handle, changed its selection or read
        // everything.
        if (keep->m_owner != nullptr && keep->WantRead() && keep->HoldsData()) {
            keep->Dispatch(&Notifier::OnReadable);
        }
    });
}
