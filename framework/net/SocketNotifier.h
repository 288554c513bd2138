// The event-loop watch of one socket handle, private to the framework's socket files: two
// notifiers of the toolkit's event loop, switched on and off so that the loop wakes only for
// events that are selected and due, and the state that Windows Sockets' rules of event
// delivery need.
#pragma once

#include <QSocketNotifier>
#include <memory>
#include <unordered_map>

#include "framework/net/CAsyncSocket.h"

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

    // A disabled notifier of the handle whose activation calls handler.
    QSocketNotifier* Make(QSocketNotifier::Type type, void (Notifier::*handler)());
    // Switches the watches to what is selected and due; cheap when nothing changes.
    void Update();
    // FD_CLOSE, once, when selected.
    void DeliverClose(int error);
    // The handle can be read: FD_ACCEPT, FD_READ (several chunks while they fill their
    // buffers), or FD_CLOSE alone.
    void OnReadable();
    // The handle can be written: FD_CONNECT with the outcome of a connect, or FD_WRITE.
    void OnWritable();
    // The handle is being closed: no event is delivered any more.
    void Detach();
};
