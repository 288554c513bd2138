// The message loop's timer and the clock of time-based rules.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "framework/base/AfxClock.h"
#include "framework/ui/CTimer.h"

namespace {

// The fake time lives at namespace scope because AfxSetClock is given a plain function, which
// cannot capture a local.
unsigned long long g_fakeNow = 0;
unsigned long long FakeClock() {
    return g_fakeNow;
}

// Runs the loop until pred holds or nMilliseconds pass.
template <typename Pred>
bool RunUntil(Pred pred, int nMilliseconds = 5000) {
    QElapsedTimer elapsed;
    elapsed.start();
    while (!pred() && elapsed.elapsed() < nMilliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    // Asked once more after the loop, so a condition that came true in the last pass of events
    // counts even when the time has run out.
    return pred();
}

TEST(ClockTest, ATestClockReplacesTheSystemsAndIsRestored) {
    const unsigned long long before = AfxGetTickCount64();
    g_fakeNow = 42;
    AfxSetClock(&FakeClock);
    EXPECT_EQ(AfxGetTickCount64(), 42u);
    g_fakeNow = 2042;
    EXPECT_EQ(AfxGetTickCount64(), 2042u);
    // The replacement outlives the test body unless it is taken back here; later readings would
    // stay at 2042.
    AfxSetClock(nullptr);
    // Equal is allowed, as both readings can fall within the same tick.
    EXPECT_GE(AfxGetTickCount64(), before);
}

TEST(TimerTest, ASingleShotRunsOnceAndARepeatingOneUntilStopped) {
    int once = 0;
    CTimer single([&] { ++once; });
    single.Start(1);
    EXPECT_TRUE(single.IsActive());
    ASSERT_TRUE(RunUntil([&] { return once == 1; }));
    EXPECT_FALSE(single.IsActive());

    int ticks = 0;
    CTimer repeating([&] { ++ticks; });
    repeating.Start(1, TRUE);
    ASSERT_TRUE(RunUntil([&] { return ticks >= 3; }));
    repeating.Stop();
    const int stoppedAt = ticks;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(ticks, stoppedAt);
    // The loop has run many more passes by now, so a second call of the single-shot timer would
    // show here.
    EXPECT_EQ(once, 1);
}

TEST(TimerTest, DestroyingAStartedTimerCancelsItsCall) {
    int calls = 0;
    {
        CTimer timer([&] { ++calls; });
        // With a delay of 0 the call is due as soon as the loop runs, but the timer goes out of
        // scope before that.
        timer.Start(0);
    }
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 0);
}

}  // namespace
