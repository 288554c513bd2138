// The one clock of time-based rules (pacing, timeouts): milliseconds of a monotonic clock. A test
// may put a clock of its own in place, so such rules can be checked without waiting.
#pragma once

using AfxClockFunction = unsigned long long (*)();

// Milliseconds since an arbitrary start; never goes back.
unsigned long long AfxGetTickCount64();
// Puts pfn in place of the system's monotonic clock; nullptr restores it.
void AfxSetClock(AfxClockFunction pfn);
