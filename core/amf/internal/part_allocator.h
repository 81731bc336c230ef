#pragma once
// The memory of the parts of an array (`Amf::ArrayParts`, its dense list and keyed entries): a
// decoded array takes it from its decoder's arena while the decoder runs, so that a content
// table costs a handful of heap allocations instead of several per row; any later growth, and
// every array built in code, goes to the heap.

#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>

#include "core/amf/internal/node_arena.h"

namespace AmfData::Internal {

// Each part starts with the arena it came from (null for the heap), padded to keep alignment:
// parts hold pointers and sizes, which need no more than the arena gives.
inline constexpr std::size_t kPartHeader = NodeArena::kAlignment;
static_assert(kPartHeader >= sizeof(NodeArena*));

// The part in `block`, which starts with the header naming the arena it came from.
inline void* PartIn(void* block, NodeArena* arena) {
    std::memcpy(block, &arena, sizeof arena);
    return static_cast<std::byte*>(block) + kPartHeader;
}

// `size` bytes from the arena while its decoder runs, else from the heap (also when `arena` is
// null); ReleasePart gives either back. Aligned for any part. Inline, as every decoded array
// takes and gives back a few parts.
inline void* AllocatePart(NodeArena* arena, std::size_t size) {
    if (arena != nullptr && !arena->Open()) arena = nullptr;
    void* block =
        arena != nullptr ? arena->Allocate(kPartHeader + size) : ::operator new(kPartHeader + size);
    return PartIn(block, arena);
}

// The arena a part came from; null for the heap.
inline NodeArena* PartArena(const void* part) noexcept {
    NodeArena* arena = nullptr;
    std::memcpy(&arena, static_cast<const std::byte*>(part) - kPartHeader, sizeof arena);
    return arena;
}

[[gnu::noinline]] inline void ReleasePartWhole(void* part) noexcept {
    NodeArena* arena = PartArena(part);
    if (arena != nullptr) {
        arena->ReleaseNode();
    } else {
        ::operator delete(static_cast<std::byte*>(part) - kPartHeader);
    }
}

// Most parts given back are a decoded array's, while its release gathers the count-offs of its
// arena: that case is a few steps inline, and the rest goes out of line.
[[gnu::always_inline]] inline void ReleasePart(void* part) noexcept {
    if (part == nullptr) return;
    NodeArena* arena = PartArena(part);
    if (arena != nullptr && arena->TryReleaseInBatch()) return;
    ReleasePartWhole(part);
}

// Allocator of the containers inside array parts. It travels with the storage it handed out
// (moves and swaps take it along), and copies of a container start on the heap.
template <class T>
class PartAllocator {
public:
    using value_type = T;
    using propagate_on_container_move_assignment = std::true_type;
    using propagate_on_container_swap = std::true_type;
    using propagate_on_container_copy_assignment = std::false_type;
    using is_always_equal = std::false_type;

    PartAllocator() noexcept = default;
    explicit PartAllocator(NodeArena* arena) noexcept : _arena(arena) {}
    template <class U>
    PartAllocator(const PartAllocator<U>& other) noexcept : _arena(other.Arena()) {}

    T* allocate(std::size_t count) {
        static_assert(alignof(T) <= kPartHeader);
        return static_cast<T*>(AllocatePart(_arena, count * sizeof(T)));
    }
    void deallocate(T* at, std::size_t) noexcept { ReleasePart(at); }

    PartAllocator select_on_container_copy_construction() const noexcept { return PartAllocator(); }

    NodeArena* Arena() const noexcept { return _arena; }
    // Any instance releases what another handed out, so all compare equal.
    template <class U>
    bool operator==(const PartAllocator<U>&) const noexcept {
        return true;
    }

private:
    NodeArena* _arena = nullptr;
};

}  // namespace AmfData::Internal
