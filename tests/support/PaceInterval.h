// Sets the time between paced lines of the application's send path for one test, and puts the
// usual pace back afterwards: 0 for tests of other rules that send many lines at once.
#pragma once

#include "app/sendpacer.h"
#include "app/tolmaven.h"

class PaceInterval {
public:
    explicit PaceInterval(unsigned long long nIntervalMs) {
        theApp.m_sendPath.SetPaceInterval(nIntervalMs);
    }
    ~PaceInterval() { theApp.m_sendPath.SetPaceInterval(CSendPacer::kIntervalMs); }
    PaceInterval(const PaceInterval&) = delete;
    PaceInterval& operator=(const PaceInterval&) = delete;
};
