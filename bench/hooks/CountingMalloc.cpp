#include "bench/hooks/CountingMalloc.h"

#include <cstddef>

// The C library's allocator under its own names.
extern "C" void* __libc_malloc(std::size_t size);
extern "C" void* __libc_calloc(std::size_t count, std::size_t size);
extern "C" void* __libc_realloc(void* pointer, std::size_t size);

namespace {

// Static thread-local storage of the program: reading it allocates nothing.
thread_local bool tl_bCounting = false;
thread_local long long tl_nAllocations = 0;

void Count() {
    if (tl_bCounting) {
        ++tl_nAllocations;
    }
}

}  // namespace

extern "C" void* malloc(std::size_t size) {
    Count();
    return __libc_malloc(size);
}

extern "C" void* calloc(std::size_t count, std::size_t size) {
    Count();
    return __libc_calloc(count, size);
}

extern "C" void* realloc(void* pointer, std::size_t size) {
    Count();
    return __libc_realloc(pointer, size);
}

namespace CountingMalloc {

void Start() {
    tl_nAllocations = 0;
    tl_bCounting = true;
}

long long Stop() {
    tl_bCounting = false;
    return tl_nAllocations;
}

}  // namespace CountingMalloc
