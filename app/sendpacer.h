// The pace of sending: a token bucket of kBurst tokens, one coming back every interval. A line
// goes out when it can take a token; the time is given by the caller, so the rule itself holds
// no clock. An interval of 0 turns pacing off.
#pragma once

#include "framework/base/Types.h"

class CSendPacer {
public:
    static constexpr int kBurst = 5;
    static constexpr unsigned long long kIntervalMs = 2000;

    explicit CSendPacer(unsigned long long nIntervalMs = kIntervalMs);

    void SetInterval(unsigned long long nIntervalMs);
    // Takes a token at nNow; FALSE when none is left.
    BOOL Take(unsigned long long nNow);
    // Milliseconds from nNow until a token is there (0 when one is).
    unsigned long long WaitTime(unsigned long long nNow);
    // The bucket full again, as at the start of a connection.
    void Reset();

private:
    void Refill(unsigned long long nNow);

    unsigned long long m_nIntervalMs;
    int m_nTokens = kBurst;
    BOOL m_bFull = TRUE;              // no refill is running: m_nSince means nothing
    unsigned long long m_nSince = 0;  // when the refill of the next token began
};
