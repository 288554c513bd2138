/*
 * A timer and the tick clock drive a small state machine: Start listens, too long a silence sends
 * a PING and waits for its answer, and Heard goes back to listening. OnTimer compares the clock
 * with m_nLastHeard or m_nPinged before it acts. Start must come first, because it makes the timer
 * that Wait uses without a check.
 */
#include "app/linkwatch.h"

#include <cstdio>
#include <cstdlib>

#include "framework/base/AfxClock.h"
#include "framework/ui/CTimer.h"

CLinkWatch::CLinkWatch(std::function<void(const CString&)> sendPing, std::function<void()> onDead)
    : m_sendPing(std::move(sendPing)), m_onDead(std::move(onDead)) {}

CLinkWatch::~CLinkWatch() = default;

void CLinkWatch::GetTimes(unsigned& nSilenceMs, unsigned& nAnswerMs) {
    nSilenceMs = kSilenceMs;
    nAnswerMs = kAnswerMs;
    const char* pszTimes = std::getenv(kTimesVariable);
    unsigned nSilence = 0;
    unsigned nAnswer = 0;
    // Both numbers must be read and be above 0, or both constants stay: "5000,1000" gives 5 s and
    // 1 s, "5000" alone changes nothing.
    if (pszTimes != nullptr && std::sscanf(pszTimes, "%u,%u", &nSilence, &nAnswer) == 2 &&
        nSilence > 0 && nAnswer > 0) {
        nSilenceMs = nSilence;
        nAnswerMs = nAnswer;
    }
}

void CLinkWatch::Start() {
    GetTimes(m_nSilenceMs, m_nAnswerMs);
    if (m_pTimer == nullptr) {
        m_pTimer = std::make_unique<CTimer>([this] { OnTimer(); });
    }
    m_nState = kListening;
    m_nLastHeard = AfxGetTickCount64();
    Wait(m_nSilenceMs);
}

void CLinkWatch::Heard() {
    if (m_nState == kOff) {
        return;
    }
    m_nLastHeard = AfxGetTickCount64();
    if (m_nState == kPinged) {
        m_nState = kListening;
        Wait(m_nSilenceMs);
    }
}

void CLinkWatch::Stop() {
    m_nState = kOff;
    if (m_pTimer != nullptr) {
        m_pTimer->Stop();
    }
}

// The timer only wakes the watch; the clock decides. A byte heard meanwhile moves the end of
// the silence on, so the timer then waits for the rest of it.
void CLinkWatch::OnTimer() {
    const unsigned long long nNow = AfxGetTickCount64();
    if (m_nState == kListening) {
        const unsigned long long nSilent = nNow - m_nLastHeard;
        if (nSilent < m_nSilenceMs) {
            Wait(m_nSilenceMs - nSilent);
            return;
        }
        // State and timer are set before m_sendPing runs, so a Stop or Heard called from within it
        // is not overwritten afterwards.
        m_nState = kPinged;
        m_nPinged = nNow;
        Wait(m_nAnswerMs);
        CString strPing;
        strPing.Format("PING :%llu", nNow);
        m_sendPing(strPing);
    } else if (m_nState == kPinged) {
        const unsigned long long nWaited = nNow - m_nPinged;
        if (nWaited < m_nAnswerMs) {
            Wait(m_nAnswerMs - nWaited);
            return;
        }
        // Stopped first, so that m_onDead finds the watch off and may start it again.
        Stop();
        m_onDead();
    }
}

void CLinkWatch::Wait(unsigned long long nMs) {
    m_pTimer->Start(static_cast<unsigned>(nMs), FALSE);
}
