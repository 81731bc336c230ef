#pragma once
// Small blocks kept for reuse, per thread. What the main loop makes and drops in every frame
// (routine frames, promise states and their continuations) costs no heap allocation once the
// pool has warmed up. Blocks of up to MaxPooledBlock bytes come from size classes of 16 bytes;
// larger ones go straight to the heap. A block may be freed on another thread than the one
// that took it: it joins that thread's lists. Builds with AddressSanitizer skip the pool, so
// that a use after free is still caught.

#include <cstddef>
#include <new>

namespace Platform::Memory {

inline constexpr std::size_t MaxPooledBlock = 1024;
// Blocks a thread keeps per size class; beyond that, freed blocks go back to the heap.
inline constexpr std::size_t MaxKeptBlocks = 4096;

// Never returns null (throws std::bad_alloc, as operator new does). Blocks are aligned as
// operator new aligns them.
void* AllocateBlock(std::size_t size);
// `size` is the size the block was asked for.
void FreeBlock(void* block, std::size_t size) noexcept;

// Before a burst whose peak the pool has not seen yet: the calling thread keeps at least `count`
// free blocks of every size class up to `size` bytes (capped at MaxKeptBlocks), so the burst
// takes them instead of the heap. Does nothing in builds that skip the pool.
void ReserveBlocks(std::size_t size, std::size_t count);

// False in builds that skip the pool.
bool Pooling();
// The blocks the calling thread keeps for reuse now (for tests and benchmarks).
std::size_t KeptBlocks();

// A standard allocator over the pool, for std::allocate_shared and the like.
template <class T>
struct PoolAllocator {
    using value_type = T;
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "the pool aligns as operator new does");

    PoolAllocator() noexcept = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) { return static_cast<T*>(AllocateBlock(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { FreeBlock(p, n * sizeof(T)); }

    template <class U>
    bool operator==(const PoolAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace Platform::Memory
