#include "core/amf/internal/part_allocator.h"

#include <cstring>
#include <new>

#include "core/amf/internal/node_arena.h"

namespace AmfData::Internal {
namespace {

// Each part starts with the arena it came from (null for the heap), padded to keep alignment.
constexpr std::size_t kHeader = alignof(std::max_align_t);
static_assert(kHeader >= sizeof(NodeArena*));

}  // namespace

void* AllocatePart(NodeArena* arena, std::size_t size) {
    if (arena != nullptr && !arena->Open()) arena = nullptr;
    void* block = arena != nullptr ? arena->Allocate(kHeader + size, kHeader) : ::operator new(kHeader + size);
    std::memcpy(block, &arena, sizeof arena);
    return static_cast<std::byte*>(block) + kHeader;
}

void ReleasePart(void* part) noexcept {
    if (part == nullptr) return;
    void* block = static_cast<std::byte*>(part) - kHeader;
    NodeArena* arena = nullptr;
    std::memcpy(&arena, block, sizeof arena);
    if (arena != nullptr) {
        arena->ReleaseNode();
    } else {
        ::operator delete(block);
    }
}

}  // namespace AmfData::Internal
