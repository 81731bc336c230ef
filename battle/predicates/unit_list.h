#pragma once
// A list of the battle's units for one call: candidates, selections, filter output. Only valid
// within the frame step that filled it; anything kept longer holds handles.

#include <vector>

namespace ORV::Battle::Logic {

class BattleUnit;

using UnitList = std::vector<BattleUnit*>;

}  // namespace ORV::Battle::Logic
