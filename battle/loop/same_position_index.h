#pragma once
// The units of each team and column in order of their projected points (logic y plus the walk
// still ahead), so that a unit's same-position count looks only at the units within reach of its
// own point. The frame loop builds it before the units' state steps and moves a unit within its
// column as soon as its step has changed its walking distance, since the units after it count
// with the new value.

#include <cstdint>
#include <vector>

#include "battle/units/unit_handle.h"

namespace ORV::Battle::Logic {

class BattleManager;
class BattleUnit;

// Where a unit ends up when it has walked its remaining distance.
float ProjectedPoint(const BattleUnit& unit);

class SamePositionIndex {
public:
    void Build(const BattleManager& manager);
    // `index`: the unit's place in the unit list the index was built from.
    std::int32_t Count(std::size_t index, const BattleUnit& unit) const;
    void Update(std::size_t index, const BattleUnit& unit);

private:
    struct Entry {
        std::int32_t Team;
        std::int32_t Col;
        float Point;
        float Next;
        std::uint32_t Index;
        const BattleUnit* Unit;
    };
    struct Group {
        std::uint32_t Begin;
        std::uint32_t End;
    };
    static bool Before(const Entry& a, const Entry& b);
    // Before, and by list index among equals.
    static bool Ordered(const Entry& a, const Entry& b);
    void Swap(std::uint32_t a, std::uint32_t b);

    std::vector<Entry> _entries;
    // The list the entries were made from.
    std::vector<UnitHandle> _units;
    std::vector<Group> _groups;
    // By list index: the entry's place and its group, or NoEntry for a unit not indexed.
    std::vector<std::uint32_t> _place;
    std::vector<std::uint32_t> _group;
};

}  // namespace ORV::Battle::Logic
