#include "battle/grid/squad_behaviour_manager.h"

#include <algorithm>

#include "battle/grid/squad_unit.h"
#include "data/tables/cards.h"

namespace ORV::Battle::Grid {

void SquadBehaviourManager::Apply(const std::vector<SquadUnit*>& squad) const {
    for (SquadUnit* unit : squad) {
        if (unit == nullptr || unit->Card == nullptr || unit->View == nullptr) continue;
        const auto* react = unit->Card->PlacementBehaviourAsBehaviourReactColumnUnits();
        if (react == nullptr) continue;
        const bool accompanied = std::any_of(squad.begin(), squad.end(), [unit](const SquadUnit* other) {
            return other != nullptr && other != unit && other->Coords.Col == unit->Coords.Col;
        });
        (void)unit->View->ApplyAnimSequence(accompanied ? react->AccompaniedSequence : react->AloneSequence);
    }
}

}  // namespace ORV::Battle::Grid
