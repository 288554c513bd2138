// Disconnect's wait: the connection is closed once the QUIT handed to the socket has gone out
// to the network, or after kLimitMs when it cannot go out (a server that stopped reading).
#pragma once

#include <functional>
#include <memory>

#include "framework/base/Types.h"

class CTimer;
class QSocket;

class CQuitWait {
public:
    static constexpr unsigned kLimitMs = 2000;

    // close runs once, when the time has come to close.
    explicit CQuitWait(std::function<void()> close);
    ~CQuitWait();
    CQuitWait(const CQuitWait&) = delete;
    CQuitWait& operator=(const CQuitWait&) = delete;

    // The QUIT was the last string handed to pSocket; close runs at once when it has already
    // gone out or the connection has ended.
    void Begin(const QSocket* pSocket);
    // Nothing is closed any more: the socket is going anyway.
    void Cancel();
    BOOL IsWaiting() const { return m_pSocket != nullptr; }

private:
    void Check();

    std::function<void()> m_close;
    std::unique_ptr<CTimer> m_pTimer;  // made at the first Begin, once the toolkit runs
    const QSocket* m_pSocket = nullptr;
    unsigned long long m_nQuitNumber = 0;
    unsigned long long m_nDeadline = 0;
};
