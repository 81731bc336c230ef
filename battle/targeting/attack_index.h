#pragma once
// The units a frame's attack searches can reach, indexed once before the units' state steps:
// by team and column, in order of logic y, so that a unit's search looks only at the columns of
// its attack band and the stretch of its sight, and still gives the answer of the walk over the
// whole unit list (the nearest target with the earlier unit on a tie, and the walking distance
// of the last unit in sight in list order). Valid only while no unit moves, is hurt or changes
// its channels, which holds through the state steps.

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "battle/units/unit_handle.h"


namespace ServerData {
class Cards;
}

namespace ORV::Battle::Logic {

class BattleManager;
class BattleUnit;

// What an attack search asks, worked out from the searching unit once.
struct AttackSight {
    std::int32_t Team = 0;
    std::int32_t Col = 0;
    std::int32_t Band = 0;
    float Y = 0;
    // The far ends of sight and of reach along y.
    float Sight = 0;
    float Reach = 0;
    // Attack distance times slot height, taken off the distance to the last unit in sight.
    float Stop = 0;
};

class AttackIndex {
public:
    void Build(const BattleManager& manager);
    // The target (or null) and the walking distance, which is absent when nobody is in sight
    // (the castle then sets it).
    std::pair<BattleUnit*, std::optional<float>> FilterAttack(const AttackSight& sight) const;

private:
    struct Entry {
        std::int32_t Team;
        std::int32_t Col;
        float Y;
        std::int32_t Index;
        BattleUnit* Unit;
    };
    struct Group {
        std::int32_t Team;
        std::int32_t Col;
        std::uint32_t Begin;
        std::uint32_t End;
    };
    static bool Listed(const Entry& a, const Entry& b);
    // Of two entries, the one later in the unit list.
    std::uint32_t Later(std::uint32_t a, std::uint32_t b) const;
    // The entry latest in the unit list among those in [begin, end).
    std::uint32_t LastInList(std::uint32_t begin, std::uint32_t end) const;

    std::vector<Entry> _entries;
    // The list and who could be attacked when the entries were made.
    std::vector<UnitHandle> _units;
    std::vector<char> _eligible;
    std::vector<std::pair<const ServerData::Cards*, bool>> _ignoring;
    std::vector<Group> _groups;
    // _lastIndex[k][i]: the entry latest in the unit list among the 2^k entries from i.
    std::vector<std::vector<std::uint32_t>> _lastIndex;
};

}  // namespace ORV::Battle::Logic
