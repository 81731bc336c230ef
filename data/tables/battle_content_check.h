#pragma once
// The data-level check of the battle's content: references to missing rows, empty lists the
// battle indexes, negative counts and durations, records without a variant, and talent formulas
// that fail when evaluated once. It knows no battle types; the battle's own content check takes
// this list, adds its kind rules and refuses rows from it, so nothing is reported twice.

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace ORV::Project {
class FormulaManager;
}

namespace ORV::Data {

class ContentSource;

struct ContentProblem {
    std::string Table;
    std::int32_t Row = 0;
    std::string Field;
    std::string Text;
    // An unknown union tag, which the store has logged while reading the row.
    bool LoggedByStore = false;
    bool operator==(const ContentProblem&) const = default;
};

// The problems of the loaded buffs and talents, in table order, then row order of the table.
std::vector<ContentProblem> CheckBattleContent(ContentSource& storage, const Project::FormulaManager& formulas);
// One error line per problem the store has not logged yet, each line once.
void LogContentProblems(const std::vector<ContentProblem>& problems);
// The same, leaving out and adding to the lines of earlier calls, so a second check of the
// same store logs only what is new.
void LogContentProblems(const std::vector<ContentProblem>& problems, std::set<std::string, std::less<>>& logged);

}  // namespace ORV::Data
