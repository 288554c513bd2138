// Counts the heap allocations that one thread makes: every malloc, calloc and realloc of the
// process goes through this program's own definitions, which forward to the C library's
// allocator. operator new of the C++ library and the toolkit's containers allocate through
// malloc, so they are counted too. Only the thread that started counting is counted, so a
// server thread of the benchmark does not add to the figure.
#pragma once

namespace CountingMalloc {

// Starts counting the calling thread's allocations from zero.
void Start();
// Stops counting and returns the allocations counted since Start.
long long Stop();

}  // namespace CountingMalloc
