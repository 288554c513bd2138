// Notices a link that died without a close (a suspended laptop, a changed network): on a
// welcomed connection, a silence of kSilenceMs gets a PING; when nothing at all arrives within
// kAnswerMs after it, the link counts as dead. Any received byte counts as an answer.
#pragma once

#include <functional>
#include <memory>

#include "framework/base/CString.h"

class CTimer;

class CLinkWatch {
public:
    // The two times, in milliseconds.
    static constexpr unsigned kSilenceMs = 240 * 1000;
    static constexpr unsigned kAnswerMs = 60 * 1000;
    // "SILENCE,ANSWER" in milliseconds, in place of the two times (for tests only).
    static constexpr const char* kTimesVariable = "TOLMAVEN_LINK_TIMES_MS";

    // sendPing gets the PING line to send; onDead runs once the link counts as dead.
    CLinkWatch(std::function<void(const CString&)> sendPing, std::function<void()> onDead);
    ~CLinkWatch();
    CLinkWatch(const CLinkWatch&) = delete;
    CLinkWatch& operator=(const CLinkWatch&) = delete;

    // Watching begins: the connection was welcomed.
    void Start();
    // Something was received.
    void Heard();
    void Stop();
    BOOL IsWatching() const { return m_nState != kOff; }

    // The times in force: the constants, or those of kTimesVariable when it holds two numbers.
    static void GetTimes(unsigned& nSilenceMs, unsigned& nAnswerMs);

private:
    enum State { kOff, kListening, kPinged };

    void OnTimer();
    void Wait(unsigned long long nMs);

    std::function<void(const CString&)> m_sendPing;
    std::function<void()> m_onDead;
    std::unique_ptr<CTimer> m_pTimer;  // made at the first Start, once the toolkit runs
    State m_nState = kOff;
    unsigned long long m_nLastHeard = 0;  // AfxGetTickCount64 of the last byte, or of Start
    unsigned long long m_nPinged = 0;     // when the PING went out
    unsigned m_nSilenceMs = kSilenceMs;
    unsigned m_nAnswerMs = kAnswerMs;
};
