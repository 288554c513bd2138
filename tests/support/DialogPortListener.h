// A listening socket on 127.0.0.1 with a port that the Connect dialog accepts (1..32766; the
// system hands out ephemeral ports from 32768 up).
#pragma once

#include "tests/support/LoopbackPeer.h"

class DialogPortListener {
public:
    DialogPortListener();
    ~DialogPortListener();
    DialogPortListener(const DialogPortListener&) = delete;
    DialogPortListener& operator=(const DialogPortListener&) = delete;

    bool IsListening() const { return m_fd >= 0; }
    int Port() const { return m_nPort; }
    // A connection that waits or arrives within timeoutMs, non-blocking; a closed peer if none.
    LoopbackPeer Accept(int timeoutMs = 5000);

private:
    int m_fd = -1;
    int m_nPort = 0;
};
