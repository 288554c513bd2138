#include "framework/net/SocketNotifier.h"

#include <QCoreApplication>

#include "framework/net/PosixSocket.h"
#include "framework/net/WinSockErrors.h"

namespace {

// Most receives a wake-up of the read watch delivers before the event loop runs again.
constexpr int kMaxChunksPerWake = 128;

}  // namespace

QSocketNotifier* CAsyncSocket::Notifier::Make(QSocketNotifier::Type type,
                                              void (Notifier::*handler)()) {
    auto* n = new QSocketNotifier(static_cast<qintptr>(fd), type);
    n->setEnabled(false);
    QObject::connect(n, &QSocketNotifier::activated, n, [weak = self, handler] {
        if (std::shared_ptr<Notifier> keep = weak.lock()) {
            ((*keep).*handler)();
        }
    });
    return n;
}

void CAsyncSocket::Notifier::Update() {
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

void CAsyncSocket::Notifier::DeliverClose(int error) {
    if ((events & FD_CLOSE) != 0 && !closeDelivered) {
        closeDelivered = true;
        owner->OnClose(error);
    }
}

void CAsyncSocket::Notifier::OnReadable() {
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
        } else if (r < 0 && !AfxNet::WouldBlock(r)) {
            eof = true;
            DeliverClose(AfxNet::WinSockError(static_cast<int>(-r)));
        } else {
            closeWatchParked = true;
        }
    }
    --dispatching;
    Update();
}

void CAsyncSocket::Notifier::OnWritable() {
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
            owner->OnConnect(error == 0 ? 0 : AfxNet::WinSockError(error));
        }
    } else if (connected && writeArmed && (events & FD_WRITE) != 0) {
        writeArmed = false;
        Update();
        owner->OnSend(0);
    }
    --dispatching;
    Update();
}

void CAsyncSocket::Notifier::Detach() {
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
