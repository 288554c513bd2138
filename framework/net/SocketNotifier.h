// The event-loop watch of one socket handle and its event state, private to the framework's
// socket files. Two notifiers of the toolkit's event loop are switched on and off so that the
// loop wakes only for events that are selected and due. The state changes only through the
// named transitions below, each one a rule of Windows Sockets' event delivery; CAsyncSocket
// calls them as it makes the matching call on the handle.
#pragma once

#include <QSocketNotifier>
#include <memory>
#include <string>

#include "framework/net/CAsyncSocket.h"
#include "framework/net/ReadAhead.h"
#include "framework/net/TlsSession.h"
#include "framework/ui/CTimer.h"

class CAsyncSocket::Notifier {
public:
    // The watch of a handle just created or accepted, with the events of lEvent selected.
    static std::shared_ptr<Notifier> Create(CAsyncSocket* owner, SOCKET fd, long lEvent,
                                            bool bConnected);
    Notifier(const Notifier&) = delete;
    Notifier& operator=(const Notifier&) = delete;

    long Events() const { return m_events; }
    bool IsConnected() const { return m_connected; }

    // AsyncSelect: exactly lEvent is delivered from now on; as with Windows Sockets, an event
    // whose condition already holds is delivered again.
    void Selected(long lEvent);
    // The Windows Sockets connect on this handle: a connection made at once, or one under way
    // whose outcome comes as FD_CONNECT. Returns the POSIX result (0 or -errno).
    int Connect(const SOCKADDR* name, int namelen);
    // The handle listens: FD_ACCEPT is due when a connection waits.
    void ListenStarted();
    // Accept is taking a connection: FD_ACCEPT is due again for the next one.
    void AcceptTaken();
    // A send would have blocked: FD_WRITE follows when space returns.
    void SendWouldBlock();
    // A receive into a buffer of nBufLen bytes returned r (bytes, or -errno): FD_READ is due
    // again; 0 bytes from a connection is the peer's close.
    void Received(long r, int nBufLen);

    // The bytes a plain connection's receives read ahead of the caller.
    CReadAhead& ReadAhead() { return m_readAhead; }

    // A blocking call of the socket waits, running the message loop, until the handle can be
    // read; the socket's own events are held back meanwhile. alive turns false when the socket
    // is destroyed during the wait.
    WaitResult WaitReadable(std::shared_ptr<bool> alive);
    void CancelWait() { m_waitCancelled = true; }

    // The handle is being closed: no event is delivered any more.
    void Detach();

    // TLS: set before the connect, the connection's FD_CONNECT comes once the handshake has
    // ended (with a TLS_ERR_ code when it failed); the handshake may take nTimeoutMs at most.
    bool UseTls(const std::string& strHost, unsigned nTimeoutMs);
    // The session of a connection whose handshake is done, else null (always for plain TCP).
    CTlsSession* Tls() const { return m_tlsReady ? m_tls.get() : nullptr; }
    bool IsTlsPending() const { return m_tls != nullptr && !m_tlsReady; }
    const std::string& TlsFailureText() const { return m_strTlsFailure; }
    // A TLS read waits for the handle to be writable: FD_WRITE is due, whose send lets it on.
    void TlsReadWantsWrite() { SendWouldBlock(); }

    // The connect call of Connect's ConnectHelper reaches the state of the socket's handle
    // through this scope, which Connect holds while ConnectHelper runs.
    class ConnectScope {
    public:
        explicit ConnectScope(CAsyncSocket& socket);
        ~ConnectScope();
        ConnectScope(const ConnectScope&) = delete;
        ConnectScope& operator=(const ConnectScope&) = delete;
        // The notifier of the innermost running Connect when its handle is fd, else null.
        static Notifier* Find(SOCKET fd);

    private:
        static ConnectScope*& Innermost();

        CAsyncSocket& m_socket;
        std::shared_ptr<bool> m_alive;  // the socket may be destroyed while ConnectHelper runs
        ConnectScope* m_outer;
    };

private:
    enum class LastReceive { None, Full, Partial, Zero, Failed };

    Notifier() = default;

    bool WantRead() const;
    bool WantWrite() const;
    // A disabled notifier of the handle whose activation calls handler.
    QSocketNotifier* Make(QSocketNotifier::Type type, void (Notifier::*handler)());
    // Runs a watch's handler while the handle is open, counted as dispatching, then updates the
    // watches to what is due after it.
    void Dispatch(void (Notifier::*handler)());
    // Switches the watches to what is selected and due; cheap when nothing changes.
    void Update();
    void ConnectionMade();
    // FD_CLOSE, once, when selected.
    void DeliverClose(int error);
    // The handle can be read: FD_ACCEPT, FD_READ (several chunks while they fill their
    // buffers), or FD_CLOSE alone.
    void OnReadable();
    void DeliverReceives();
    void ProbeClose();
    // The handle can be written: FD_CONNECT with the outcome of a connect, or FD_WRITE.
    void OnWritable();

    // The TLS handshake: steps on the handle's readiness, the certificate's check, the end.
    void StartHandshake();
    void ContinueHandshake();
    void HandshakeDone();
    void HandshakeFailed(int nCode);
    void HandshakeTimedOut();
    // Data read ahead, or held inside TLS, cannot wake the read watch: a receive is delivered
    // from the event loop instead.
    bool HoldsData() const;
    void ScheduleHeldData();

    CAsyncSocket* m_owner = nullptr;  // null once the handle is closed
    SOCKET m_fd = INVALID_SOCKET;
    std::weak_ptr<Notifier> m_self;

    long m_events = 0;
    bool m_connecting = false;  // a non-blocking connect is under way
    bool m_connected = false;   // a connection exists (made or accepted)
    bool m_listening = false;
    bool m_writeArmed = false;        // FD_WRITE is due once the handle is writable
    bool m_readArmed = true;          // FD_READ re-enabled by a receive
    bool m_acceptArmed = true;        // FD_ACCEPT re-enabled by an accept
    bool m_closeWatchParked = false;  // FD_CLOSE alone selected while data waits unread
    bool m_eof = false;               // a receive has seen the peer's close
    bool m_closeDelivered = false;
    CReadAhead m_readAhead;
    LastReceive m_lastReceive = LastReceive::None;

    int m_suspended = 0;    // a blocking call of the socket waits
    int m_dispatching = 0;  // depth of event handlers running for this handle
    bool m_waitReady = false;
    bool m_waitCancelled = false;

    enum class Handshake { None, WantRead, WantWrite, Asking };
    std::unique_ptr<CTlsSession> m_tls;
    bool m_tlsReady = false;
    Handshake m_handshake = Handshake::None;
    unsigned m_nHandshakeTimeoutMs = 0;
    std::unique_ptr<CTimer> m_handshakeTimer;
    bool m_heldDataScheduled = false;
    std::string m_strTlsFailure;

    QSocketNotifier* m_read = nullptr;
    QSocketNotifier* m_write = nullptr;
    QSocketNotifier* m_waiter = nullptr;
};
