/*
 * Hands out blocks from the memory current on this thread and keeps returned ones on a list per
 * size class. Allocate writes a header in front of each object, and Free steps back to it to find
 * the owner. Free therefore works whichever memory is current by then, or with none.
 */
#include "battle/buffs/buff_memory.h"

#include <new>

namespace ORV::Battle::Talents::Effects {
namespace {

// Before every block: where it goes back to. Sixteen bytes keep the object as aligned as the
// global heap's own blocks.
struct alignas(16) Header {
    BuffMemory* Owner;
    std::size_t Class;
};
static_assert(sizeof(Header) == 16);

thread_local BuffMemory* current = nullptr;

}  // namespace

BuffMemory::Scope::Scope(BuffMemory* memory) : _previous(current) { current = memory; }
BuffMemory::Scope::~Scope() { current = _previous; }

BuffMemory::~BuffMemory() {
    for (auto& blocks : _free) {
        for (void* block : blocks) ::operator delete(block);
    }
}

void* BuffMemory::Allocate(std::size_t size) {
    BuffMemory* memory = current;
    // Rounds up to 16-byte classes: 40 bytes give class 3, a 48-byte block. Class 31, 496 bytes,
    // is the largest kept; 497 bytes go to the global heap.
    const std::size_t cls = (size + Step - 1) / Step;
    if (memory == nullptr || cls >= Classes) {
        auto* header = static_cast<Header*>(::operator new(sizeof(Header) + size));
        header->Owner = nullptr;
        header->Class = 0;
        return header + 1;
    }
    auto& blocks = memory->_free[cls];
    void* block = nullptr;
    if (!blocks.empty()) {
        block = blocks.back();
        blocks.pop_back();
    } else {
        // Sized for the whole class, not the request, so any later object of that class fits.
        block = ::operator new(sizeof(Header) + cls * Step);
    }
    auto* header = static_cast<Header*>(block);
    header->Owner = memory;
    header->Class = cls;
    ++memory->_inUse;
    return header + 1;
}

void BuffMemory::Free(void* object) {
    if (object == nullptr) return;
    Header* header = static_cast<Header*>(object) - 1;
    BuffMemory* memory = header->Owner;
    if (memory == nullptr) {
        ::operator delete(header);
        return;
    }
    --memory->_inUse;
    memory->_free[header->Class].push_back(header);
}

}  // namespace ORV::Battle::Talents::Effects
