#pragma once
// A talent's player-facing description with its formula placeholders ({name}) filled for one
// card level, as the card popup shows it.

#include <cstdint>
#include <string>

namespace ORV::Project {
class FormulaManager;
}

namespace ServerData {

class CardTalents;

// Each formula item in list order is evaluated with "level", "hp" and "damage", cut toward zero
// and written over every occurrence of its placeholder; a later item sees the earlier items'
// text. A formula the evaluator rejects leaves its placeholder as it is.
std::string FillTalentDescription(const CardTalents& talent, const ORV::Project::FormulaManager& formulas,
                                  std::int32_t level, std::int32_t hp, std::int32_t damage);

}  // namespace ServerData
