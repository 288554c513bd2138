#include "framework/base/AfxClock.h"

#include <chrono>

namespace {

AfxClockFunction g_pfnClock = nullptr;

unsigned long long SteadyMilliseconds() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<unsigned long long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

}  // namespace

unsigned long long AfxGetTickCount64() {
    return g_pfnClock != nullptr ? g_pfnClock() : SteadyMilliseconds();
}

void AfxSetClock(AfxClockFunction pfn) {
    g_pfnClock = pfn;
}
