#pragma once
// The battle's check of loaded content: the data-level problem list, plus every buff element and
// deactivation against the effect and deactivation tables. A row with a kind the fight cannot
// build is refused (for the fight a refused row is a missing one); bad values only warn. Each
// problem is one error line, reported once.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "data/tables/battle_content_check.h"

namespace ORV::Battle::Talents::Effects {

struct BattleContentReport {
    std::vector<Data::ContentProblem> Problems;  // the data-level list, as given
    std::vector<std::string> Errors;             // the kind errors this check adds
    std::vector<std::string> Warnings;           // values the fight reads as safe ones
    std::set<std::int32_t> RefusedBuffs;
    bool HasErrors() const { return !Errors.empty() || !RefusedBuffs.empty(); }
};

// Checks without logging.
BattleContentReport CheckBuffKinds(Data::ContentSource& storage, std::vector<Data::ContentProblem> problems);
// Checks and logs every line once.
BattleContentReport BattleContentCheck(Data::ContentSource& storage, const Project::FormulaManager& formulas);

}  // namespace ORV::Battle::Talents::Effects
