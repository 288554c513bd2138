/*
 * Tokens are counted only when asked for: Take and WaitTime first let Refill credit the intervals
 * that have passed since m_nSince.
 */
#include "app/sendpacer.h"

CSendPacer::CSendPacer(unsigned long long nIntervalMs) : m_nIntervalMs(nIntervalMs) {}

void CSendPacer::SetInterval(unsigned long long nIntervalMs) {
    m_nIntervalMs = nIntervalMs;
    Reset();
}

void CSendPacer::Reset() {
    m_nTokens = kBurst;
    m_bFull = TRUE;
}

void CSendPacer::Refill(unsigned long long nNow) {
    if (m_bFull || m_nIntervalMs == 0) {
        return;
    }
    // A time before m_nSince counts as no time passed; the unsigned difference would otherwise
    // wrap to a huge number.
    const unsigned long long nElapsed = nNow > m_nSince ? nNow - m_nSince : 0;
    const unsigned long long nBack = nElapsed / m_nIntervalMs;
    if (nBack >= static_cast<unsigned long long>(kBurst - m_nTokens)) {
        Reset();
        return;
    }
    m_nTokens += static_cast<int>(nBack);
    // Moves on by whole intervals only, so the remainder counts toward the next token: from an
    // empty bucket, 5000 ms at 2000 each give 2 tokens and leave 1000 ms.
    m_nSince += nBack * m_nIntervalMs;
}

BOOL CSendPacer::Take(unsigned long long nNow) {
    if (m_nIntervalMs == 0) {
        return TRUE;
    }
    Refill(nNow);
    if (m_nTokens == 0) {
        return FALSE;
    }
    if (m_bFull) {
        m_bFull = FALSE;
        m_nSince = nNow;  // the first token taken from a full bucket starts its refill
    }
    --m_nTokens;
    return TRUE;
}

unsigned long long CSendPacer::WaitTime(unsigned long long nNow) {
    if (m_nIntervalMs == 0) {
        return 0;
    }
    Refill(nNow);
    if (m_nTokens > 0) {
        return 0;
    }
    const unsigned long long nDue = m_nSince + m_nIntervalMs;
    return nDue > nNow ? nDue - nNow : 0;
}
