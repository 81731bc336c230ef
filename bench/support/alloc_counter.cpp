/*
 * Replaces global operator new and delete to count the allocations that go through them and, while
 * tracking is on, to sum the bytes in use and keep their peak. The forms of new end in one malloc
 * call and the forms of delete in Release, so the two sides match. The state is atomic because
 * several threads may allocate at once.
 */
#include "bench/support/alloc_counter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::uint64_t> g_allocations{0};
std::atomic<bool> g_tracking{false};
// Signed: blocks from before the start may be freed while tracking.
std::atomic<std::int64_t> g_live{0};
std::atomic<std::int64_t> g_peak{0};

void CountIn(void* p) {
    const auto size = static_cast<std::int64_t>(malloc_usable_size(p));
    std::int64_t live = g_live.fetch_add(size, std::memory_order_relaxed) + size;
    std::int64_t peak = g_peak.load(std::memory_order_relaxed);
    // A failed exchange reloads `peak`, so the loop ends once this value is stored or another
    // thread has stored one at least as high.
    while (live > peak && !g_peak.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
    }
}

void Release(void* p) {
    if (p == nullptr) return;
    if (g_tracking.load(std::memory_order_relaxed)) {
        // The size has to be read before the block is freed.
        g_live.fetch_sub(static_cast<std::int64_t>(malloc_usable_size(p)), std::memory_order_relaxed);
    }
    std::free(p);
}
}  // namespace

namespace Bench {
std::uint64_t AllocationCount() { return g_allocations.load(std::memory_order_relaxed); }

void StartTrackingBytes() {
    g_live.store(0, std::memory_order_relaxed);
    g_peak.store(0, std::memory_order_relaxed);
    g_tracking.store(true, std::memory_order_relaxed);
}

std::int64_t StopTrackingBytes() {
    g_tracking.store(false, std::memory_order_relaxed);
    return g_peak.load(std::memory_order_relaxed);
}
}  // namespace Bench

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure here, so an empty request asks
    // for one byte.
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        if (g_tracking.load(std::memory_order_relaxed)) CountIn(p);
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
