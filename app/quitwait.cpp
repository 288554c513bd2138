/*
 * Polls the socket from a timer until its sent count reaches the number noted in Begin, the
 * connection ends or the deadline passes, then calls the close callback.
 */
#include "app/quitwait.h"

#include "framework/base/AfxClock.h"
#include "framework/ui/CTimer.h"
#include "net/socket.h"

namespace {

// How often the socket's queue is looked at meanwhile.
constexpr unsigned kPollMs = 20;

}  // namespace

CQuitWait::CQuitWait(std::function<void()> close) : m_close(std::move(close)) {}

CQuitWait::~CQuitWait() = default;

void CQuitWait::Begin(const QSocket* pSocket) {
    if (m_pTimer == nullptr) {
        m_pTimer = std::make_unique<CTimer>([this] { Check(); });
    }
    m_pSocket = pSocket;
    m_nQuitNumber = pSocket->GetQueuedCount();
    m_nDeadline = AfxGetTickCount64() + kLimitMs;
    m_pTimer->Start(kPollMs, TRUE);
    Check();
}

void CQuitWait::Cancel() {
    m_pSocket = nullptr;
    if (m_pTimer != nullptr) {
        m_pTimer->Stop();
    }
}

void CQuitWait::Check() {
    if (m_pSocket == nullptr) {
        return;
    }
    const BOOL bGone = m_pSocket->GetSentCount() >= m_nQuitNumber ||
                       m_pSocket->GetStatus() != CONNECTED || AfxGetTickCount64() >= m_nDeadline;
    if (bGone) {
        // Cancel comes first: m_close may delete the socket that m_pSocket points to, and the
        // cleared pointer keeps a later Check from closing twice.
        Cancel();
        m_close();
    }
}
