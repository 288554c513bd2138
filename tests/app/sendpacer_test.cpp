// The pace of sending: 5 lines at once, then one for every interval that has passed.
#include "app/sendpacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Step {
    unsigned long long nNow;   // milliseconds on the test's clock
    int nTakes;                // tokens asked for at that time
    int nGranted;              // tokens given
    unsigned long long nWait;  // WaitTime afterwards
};

void RunSteps(CSendPacer& pacer, const std::vector<Step>& steps) {
    for (const Step& step : steps) {
        SCOPED_TRACE(step.nNow);
        int nGranted = 0;
        for (int i = 0; i < step.nTakes; ++i) {
            nGranted += pacer.Take(step.nNow) ? 1 : 0;
        }
        EXPECT_EQ(nGranted, step.nGranted);
        EXPECT_EQ(pacer.WaitTime(step.nNow), step.nWait);
    }
}

TEST(SendPacer, BurstThenOneEveryInterval) {
    CSendPacer pacer;
    RunSteps(pacer, {
                        {1000, 7, 5, 2000},  // the burst, then nothing
                        {2999, 1, 0, 1},     // just before the first refill
                        {3000, 2, 1, 2000},  // one back after 2 s
                        {4000, 1, 0, 1000},
                        {9000, 3, 3, 2000},  // three intervals later: three back
                    });
}

TEST(SendPacer, RefillStopsAtTheBurst) {
    CSendPacer pacer;
    RunSteps(pacer,
             {
                 {0, 5, 5, 2000}, {100000, 7, 5, 2000},  // a long pause gives back five, not fifty
             });
}

TEST(SendPacer, PartlyUsedBucketRefillsFromItsFirstTake) {
    CSendPacer pacer;
    RunSteps(pacer, {
                        {0, 2, 2, 0},
                        {1500, 3, 3, 500},  // three tokens left, none back yet
                        {2000, 2, 1, 2000},
                    });
}

TEST(SendPacer, ResetFillsTheBucket) {
    CSendPacer pacer;
    RunSteps(pacer, {{0, 5, 5, 2000}});
    pacer.Reset();
    RunSteps(pacer, {{10, 6, 5, 2000}});
}

TEST(SendPacer, IntervalZeroNeverHoldsALine) {
    CSendPacer pacer(0);
    RunSteps(pacer, {{0, 100, 100, 0}});
    pacer.SetInterval(500);
    RunSteps(pacer, {{0, 6, 5, 500}, {500, 1, 1, 500}});
}

}  // namespace
