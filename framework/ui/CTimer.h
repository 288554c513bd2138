// A timer of the message loop: calls its handler once, or every interval, while the loop runs
// (modal loops included). Stopping it, or destroying it, cancels a call not yet made.
#pragma once

#include <functional>
#include <memory>

#include "framework/base/Types.h"

class CTimer {
public:
    explicit CTimer(std::function<void()> handler);
    ~CTimer();
    CTimer(const CTimer&) = delete;
    CTimer& operator=(const CTimer&) = delete;

    // (Re)starts the timer: the handler runs after nMilliseconds, and again every nMilliseconds
    // when bRepeat is set.
    void Start(UINT nMilliseconds, BOOL bRepeat = FALSE);
    void Stop();
    BOOL IsActive() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
};
