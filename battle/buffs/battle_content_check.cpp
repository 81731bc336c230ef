/*
 * Works out which buff rows the fight must refuse. Rows named by a kind problem in the data-level
 * list are taken first, then the cardBuff table is walked and its effect elements and end rules
 * are put to the factories. Everything lands in one report, which BattleContentCheck also logs.
 */
#include "battle/buffs/battle_content_check.h"

#include "battle/buffs/deactivation_factory.h"
#include "battle/buffs/effect_factory.h"
#include "data/content/content_source.h"
#include "data/tables/card_buff.h"
#include "platform/log/log.h"

namespace ORV::Battle::Talents::Effects {
namespace {

// Matches on the wording of the problem, so changing the "no variant" prefix where it is written
// would make this return false.
bool IsKindProblem(const Data::ContentProblem& problem) {
    return problem.Table == "cardBuff" && problem.Text.starts_with("no variant");
}

// Row 12 titled Burn with element Effects[0] gives: #battle# cardBuff 12 "Burn" Effects[0]: text.
// An empty element is left out.
std::string Line(const ServerData::CardBuff& row, const std::string& element, const std::string& text) {
    std::string line = "#battle# cardBuff " + std::to_string(row.Id) + " \"" + row.Title + "\"";
    if (!element.empty()) line += " " + element;
    return line + ": " + text;
}

}  // namespace

BattleContentReport CheckBuffKinds(Data::ContentSource& storage, std::vector<Data::ContentProblem> problems) {
    BattleContentReport report;
    for (const auto& problem : problems) {
        if (IsKindProblem(problem)) report.RefusedBuffs.insert(problem.Row);
    }
    report.Problems = std::move(problems);
    const auto* table = storage.Table<ServerData::CardBuff>();
    if (table == nullptr) return report;
    for (const ServerData::CardBuff& row : *table) {
        const auto& conf = *row.Conf;
        for (std::size_t i = 0; i < conf.Effects.size(); ++i) {
            const auto& item = conf.Effects[i];
            if (item == nullptr) continue;
            // An element without a record is on the data-level list already.
            if (!item->Effects.HasRecord()) {
                report.RefusedBuffs.insert(row.Id);
                continue;
            }
            for (const std::string& text : EffectFactory::Warnings(*item)) {
                report.Warnings.push_back(Line(row, "Effects[" + std::to_string(i) + "]", text));
            }
            // One refused element refuses the whole row, yet the loop goes on so that later
            // elements are reported too.
            if (auto text = EffectFactory::Refusal(*item)) {
                report.Errors.push_back(Line(row, "Effects[" + std::to_string(i) + "]", *text));
                report.RefusedBuffs.insert(row.Id);
            }
        }
        using Kind = ServerData::CardBuff::ConfStruct::DeactivationInfoE;
        // An end rule without its record refuses the row with no error line added, like an effect
        // above. A Never rule needs no record and goes on to the factory's check.
        if (conf.DeactivationInfoType() != Kind::Never && !conf.Deactivation.HasRecord()) {
            report.RefusedBuffs.insert(row.Id);
        } else if (auto text = DeactivationFactory::Refusal(conf)) {
            report.Errors.push_back(Line(row, "", *text));
            report.RefusedBuffs.insert(row.Id);
        }
    }
    return report;
}

BattleContentReport BattleContentCheck(Data::ContentSource& storage, const Project::FormulaManager& formulas) {
    BattleContentReport report = CheckBuffKinds(storage, Data::CheckBattleContent(storage, formulas));
    Data::LogContentProblems(report.Problems);
    for (const std::string& line : report.Errors) Platform::Log::Error(line);
    for (const std::string& line : report.Warnings) Platform::Log::Warning(line);
    return report;
}

}  // namespace ORV::Battle::Talents::Effects
