/*
 * Keeps freed small blocks in per-thread linked lists, one list per size class, and hands the
 * latest freed one out first. AllocateBlock and FreeBlock both derive the list from the size they
 * are given, so the two sizes must fall in the same class. The lists are thread-local and need no
 * lock. AddressSanitizer builds compile plain heap calls instead.
 */
#include "platform/memory/block_pool.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
#define PLATFORM_BLOCK_POOL_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PLATFORM_BLOCK_POOL_OFF 1
#endif
#endif

namespace Platform::Memory {

#if defined(PLATFORM_BLOCK_POOL_OFF)

void* AllocateBlock(std::size_t size) { return ::operator new(size); }
void FreeBlock(void* block, std::size_t) noexcept { ::operator delete(block); }
void ReserveBlocks(std::size_t, std::size_t) {}
bool Pooling() { return false; }
std::size_t KeptBlocks() { return 0; }

#else

namespace {

constexpr std::size_t Granule = 16;
constexpr std::size_t Classes = MaxPooledBlock / Granule;

struct Free {
    // The link is stored in the free block's own first bytes, so the lists need no extra memory.
    Free* Next;
};

// Set once the thread's cache is gone: what is freed later in the thread's exit goes to the heap.
thread_local bool t_cacheGone = false;

struct Cache {
    Free* Heads[Classes] = {};
    std::uint32_t Counts[Classes] = {};

    ~Cache() {
        // Set before the lists are emptied; from here on the pool functions test the flag first
        // and leave the dying cache alone.
        t_cacheGone = true;
        for (Free*& head : Heads) {
            while (head != nullptr) ::operator delete(std::exchange(head, head->Next));
        }
    }
};

thread_local Cache t_cache;

// Sizes 1 to 16 give class 0, 17 gives 1 and 1024 gives 63. Zero is handled apart because size - 1
// would wrap around.
std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / Granule; }

}  // namespace

void* AllocateBlock(std::size_t size) {
    if (size > MaxPooledBlock || t_cacheGone) return ::operator new(size);
    const std::size_t c = ClassOf(size);
    Cache& cache = t_cache;
    if (Free* block = cache.Heads[c]) {
        cache.Heads[c] = block->Next;
        --cache.Counts[c];
        return block;
    }
    // Allocates the full class size, not the requested one: a block first asked for with 33 bytes
    // gets 48 and can later serve a request for 48.
    return ::operator new((c + 1) * Granule);
}

void FreeBlock(void* block, std::size_t size) noexcept {
    if (block == nullptr) return;
    if (size > MaxPooledBlock || t_cacheGone) {
        ::operator delete(block);
        return;
    }
    const std::size_t c = ClassOf(size);
    Cache& cache = t_cache;
    if (cache.Counts[c] >= MaxKeptBlocks) {
        ::operator delete(block);
        return;
    }
    // Overwrites the start of the block with the link, so the caller's contents are lost from here
    // on.
    cache.Heads[c] = new (block) Free{cache.Heads[c]};
    ++cache.Counts[c];
}

void ReserveBlocks(std::size_t size, std::size_t count) {
    if (t_cacheGone) return;
    Cache& cache = t_cache;
    // Capping the size keeps the class index inside the arrays.
    const std::size_t last = ClassOf(std::min(size, MaxPooledBlock));
    const std::size_t wanted = std::min(count, MaxKeptBlocks);
    for (std::size_t c = 0; c <= last; ++c) {
        while (cache.Counts[c] < wanted) {
            // If the heap throws here, the list and its count still agree, and the blocks already
            // added stay.
            cache.Heads[c] = new (::operator new((c + 1) * Granule)) Free{cache.Heads[c]};
            ++cache.Counts[c];
        }
    }
}

bool Pooling() { return true; }

std::size_t KeptBlocks() {
    if (t_cacheGone) return 0;
    std::size_t kept = 0;
    for (std::uint32_t count : t_cache.Counts) kept += count;
    return kept;
}

#endif

}  // namespace Platform::Memory
