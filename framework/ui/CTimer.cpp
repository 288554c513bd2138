/*
 * Calls a stored function from the Qt event loop, once or repeatedly, through a QTimer owned by
 * m_pImpl; destroying the object ends the calls.
 */
#include "framework/ui/CTimer.h"

#include <QTimer>

struct CTimer::Impl {
    QTimer timer;
};

CTimer::CTimer(std::function<void()> handler) : m_pImpl(std::make_unique<Impl>()) {
    m_pImpl->timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_pImpl->timer, &QTimer::timeout, [handler = std::move(handler)] {
        if (handler) {
            handler();
        }
    });
}

CTimer::~CTimer() = default;

void CTimer::Start(UINT nMilliseconds, BOOL bRepeat) {
    m_pImpl->timer.setSingleShot(!bRepeat);
    // Starting a timer that is already running restarts its interval.
    m_pImpl->timer.start(static_cast<int>(nMilliseconds));
}

void CTimer::Stop() {
    m_pImpl->timer.stop();
}

BOOL CTimer::IsActive() const {
    return m_pImpl->timer.isActive();
}
