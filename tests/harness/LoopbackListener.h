// A listening TCP socket on the loopback address, and the other ways tests come by a loopback
// connection or port; plain POSIX sockets.
#pragma once

#include "tests/harness/LoopbackPeer.h"

// Which port a listener takes: one of the system's choice, or one that the Connect dialog
// accepts (1..32766; the system hands out ephemeral ports from 32768 up).
enum class ListenPort { Any, DialogField };

// A listening socket on 127.0.0.1.
class LoopbackListener {
public:
    // receiveBuffer > 0 sets SO_RCVBUF, which the accepted connections inherit.
    explicit LoopbackListener(int receiveBuffer = 0);
    explicit LoopbackListener(ListenPort port, int receiveBuffer = 0);
    ~LoopbackListener();
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    bool IsListening() const { return m_port != 0; }
    unsigned Port() const { return m_port; }
    // Accepts a connection that is waiting or arrives within timeoutMs (-1: no limit); a
    // closed peer if none. Usable from a helper thread.
    LoopbackPeer Accept(int timeoutMs = 5000);

private:
    int m_fd = -1;
    unsigned m_port = 0;
};

// Connects to 127.0.0.1:port (a blocking connect; loopback completes through the backlog).
LoopbackPeer ConnectLoopback(unsigned port);

// A loopback port on which nothing listens (bound once and released).
unsigned UnusedLoopbackPort();

// Whether a socket could listen on 127.0.0.1:port now (it is closed again at once).
bool CanListenOnLoopback(unsigned port);

// A random port that the Connect dialog accepts, below the ephemeral ports, where nothing else
// of the system picks one by chance; nothing is bound. Each process draws its own sequence.
unsigned RandomDialogFieldPort();
