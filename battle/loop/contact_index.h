#pragma once
// The units that count for collisions (open to talents), by column in order of logic y, and the
// place of every unit in the unit list, so that a colliding unit's contacts come from its own
// column's stretch of y and its contact list is brought up to date without searching it. A cast
// may move units or change their channels, so the frame loop rebuilds it after one.

#include <cstdint>
#include <vector>

#include "battle/units/unit_handle.h"

namespace ORV::Battle::Logic {

class BattleManager;
class BattleUnit;

class ContactIndex {
public:
    void Build(const BattleManager& manager);
    // The list indices of the units other than `index` in its column closer along y than
    // `reach`, in list order.
    void Contacts(std::size_t index, const BattleUnit& unit, float reach, std::vector<std::uint32_t>& out) const;
    // Gives the unit's `Collisions` what the walk over the whole list would leave: the known
    // contacts that still touch (and those not in the list) in their order, then the new
    // contacts in list order, which also become `NewCollisions`.
    void UpdateCollisions(std::size_t index, BattleUnit& unit, const std::vector<std::uint32_t>& contacts);

private:
    struct Entry {
        std::int32_t Col;
        float Y;
        std::uint32_t Index;
    };
    // The list index of a unit, or none.
    std::int64_t ListIndex(UnitHandle handle) const;

    const BattleManager* _manager = nullptr;
    std::vector<Entry> _entries;
    std::vector<std::uint32_t> _bySlot;
    // Marks by list index for one update: a contact, and a contact already known.
    std::vector<std::uint32_t> _contactMark;
    std::vector<std::uint32_t> _knownMark;
    std::uint32_t _stamp = 0;
    std::vector<UnitHandle> _kept;
};

}  // namespace ORV::Battle::Logic
