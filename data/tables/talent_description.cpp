/*
 * Fills the placeholders of a talent's description by evaluating its formulas one after another on
 * a copy of the text.
 */
#include "data/tables/talent_description.h"

#include <cmath>
#include <stdexcept>

#include "core/env/formula_manager.h"
#include "data/tables/card_talents.h"

namespace ServerData {

std::string FillTalentDescription(const CardTalents& talent, const ORV::Project::FormulaManager& formulas,
                                  std::int32_t level, std::int32_t hp, std::int32_t damage) {
    const ORV::Project::FormulaManager::Variables variables{
        {"level", static_cast<double>(level)}, {"hp", static_cast<double>(hp)}, {"damage", static_cast<double>(damage)}};
    std::string text = talent.Description;
    for (const auto& item : talent.Formuls) {
        float value = 0;
        try {
            value = formulas.Calc(item->Formula, variables);
        } catch (const std::runtime_error&) {
            continue;  // the content check reports it at load
        }
        const double cut = std::trunc(static_cast<double>(value));
        // The cast to long long is defined only within its range, which ends near 9.22e18; NaN,
        // infinity and larger values show as "0". So 12.9 gives "12" and 1e19 gives "0".
        const std::string shown =
            std::isfinite(cut) && std::fabs(cut) < 9.2e18 ? std::to_string(static_cast<long long>(cut)) : "0";
        const std::string placeholder = "{" + item->ItemName + "}";
        // The search resumes behind the inserted number, so each step moves forward and the loop
        // ends.
        for (std::size_t at = text.find(placeholder); at != std::string::npos;
             at = text.find(placeholder, at + shown.size())) {
            text.replace(at, placeholder.size(), shown);
        }
    }
    return text;
}

}  // namespace ServerData
