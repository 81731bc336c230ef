#pragma once
// The placement reactions of a squad: a unit whose card reacts to the units of its column plays
// its "accompanied" animation sequence while another unit of the squad stands in its column and
// its "alone" one otherwise. The squad placement applies it after every change of the squad.

#include <vector>

namespace ORV::Battle::Grid {

class SquadUnit;

class SquadBehaviourManager {
public:
    // Units without a card or a view are skipped; the sequences' frame counts are not needed.
    void Apply(const std::vector<SquadUnit*>& squad) const;
};

}  // namespace ORV::Battle::Grid
