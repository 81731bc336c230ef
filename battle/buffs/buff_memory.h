#pragma once
// The memory of one battle's effects and end rules: blocks in size classes, kept for reuse when
// their object goes, so that a buff's start and end allocate nothing once a battle has warmed
// up. The makers keep the EffectFactory and DeactivationFactory signatures (unique_ptr with the
// plain deleter): objects derived from BuffMemoryObject take their block from the memory made
// current by a Scope (the global heap when there is none, or for a large object), and give it
// back to the memory it came from. A BuffMemory outlives every object made in it (the
// BuffPool that owns it frees its buffs first).

#include <array>
#include <cstddef>
#include <vector>

namespace ORV::Battle::Talents::Effects {

class BuffMemory {
public:
    BuffMemory() = default;
    ~BuffMemory();
    BuffMemory(const BuffMemory&) = delete;
    BuffMemory& operator=(const BuffMemory&) = delete;

    // Makes `memory` (may be null) current on this thread until the scope ends.
    class Scope {
    public:
        explicit Scope(BuffMemory* memory);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        BuffMemory* _previous;
    };

    static void* Allocate(std::size_t size);
    static void Free(void* object);
    // Blocks given out and not yet back.
    std::size_t InUse() const { return _inUse; }

private:
    static constexpr std::size_t Step = 16;
    static constexpr std::size_t Classes = 32;  // blocks up to 512 bytes

    std::array<std::vector<void*>, Classes> _free{};
    std::size_t _inUse = 0;
};

// The base of everything a buff makes per application: effects and end rules.
class BuffMemoryObject {
public:
    static void* operator new(std::size_t size) { return BuffMemory::Allocate(size); }
    static void operator delete(void* object) { BuffMemory::Free(object); }
};

}  // namespace ORV::Battle::Talents::Effects
