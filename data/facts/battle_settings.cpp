/*
 * Loads the battle settings from JSON, writes them back out as JSON and finds the field layout of
 * a fight mode. ForEachTemplate holds the single list of effect template links, which ReadFields
 * and Dump both walk, so their keys cannot drift apart. The nested records have readers of their
 * own, and the one for fight modes throws on a field size out of range.
 */
#include "data/facts/battle_settings.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <utility>

#include "data/facts/fact_enums.h"
#include "data/facts/fact_json.h"

namespace ORV::Data {
namespace {

// S is deduced as const or non-const, so one list serves both Dump and ReadFields. A link added to
// the class but not here is neither read nor dumped.
template <class S, class F>
void ForEachTemplate(S& s, F&& f) {
    f("FxMoney", s.FxMoney);
    f("FxDisabled", s.FxDisabled);
    f("CellBuffIndicator", s.CellBuffIndicator);
    f("BuffIndicatorPrefab", s.BuffIndicatorPrefab);
    f("FxEnemyAppearStationary", s.FxEnemyAppearStationary);
    f("FxEnemyAppearNew", s.FxEnemyAppearNew);
    f("MortalDeathEffectPrefab", s.MortalDeathEffectPrefab);
    f("DamageEffectPrefab", s.DamageEffectPrefab);
    f("DeathEffectFrontPrefab", s.DeathEffectFrontPrefab);
    f("DeathEffectBackPrefab", s.DeathEffectBackPrefab);
    f("CastleDamageEffectPrefab", s.CastleDamageEffectPrefab);
    f("PingEffectPrefab", s.PingEffectPrefab);
    f("DamageValueLabelPrefab", s.DamageValueLabelPrefab);
}

}  // namespace

void BattleSettings::SmileInfo::Read(const nlohmann::json& fields) {
    Facts::ReadField(fields, "PlateImage", PlateImage);
    Facts::ReadField(fields, "Animation", Animation);
}

void BattleSettings::FightModeInfo::Read(const nlohmann::json& fields) {
    FactJson::ReadEnum(fields, "FightMode", FightMode, FactEnums::FightModeNames);
    Facts::ReadField(fields, "Rows", Rows);
    Facts::ReadField(fields, "Cols", Cols);
    Facts::ReadField(fields, "FieldScale", FieldScale);
    // The grid holds Rows x Cols slots: a field beyond this is a typo, not a battle.
    for (auto [name, value] : {std::pair{"Rows", Rows}, std::pair{"Cols", Cols}}) {
        // Both bounds are allowed: 0 and 64 pass, while Rows = 65 throws "FightModeInfos.Rows: 65
        // is outside 0..64".
        if (value < 0 || value > MaxFieldSide) {
            throw std::runtime_error(std::string("FightModeInfos.") + name + ": " + std::to_string(value) + " is outside 0.." +
                                    std::to_string(MaxFieldSide));
        }
    }
}

// The result points into FightModeInfos, so it must not be kept across another ReadFields.
const BattleSettings::FightModeInfo* BattleSettings::GetFightModeInfo(Battle::Logic::FightMode mode) const {
    for (const auto& info : FightModeInfos) {
        if (info.FightMode == mode) return &info;
    }
    return nullptr;
}

void BattleSettings::ReadFields(const nlohmann::json& fields) {
    ForEachTemplate(*this, [&](std::string_view name, TemplateLink& link) { Facts::ReadField(fields, name, link); });
    Facts::ReadField(fields, "StartTouchDistance", StartTouchDistance);
    Facts::ReadField(fields, "FightFinishWindowDelay", FightFinishWindowDelay);
    FactJson::ReadRecords(fields, "Smiles", Smiles);
    FactJson::ReadRecords(fields, "FightModeInfos", FightModeInfos);
}

nlohmann::json BattleSettings::Dump() const {
    nlohmann::json out = nlohmann::json::object();
    ForEachTemplate(*this, [&](std::string_view name, const TemplateLink& link) { out[std::string(name)] = nlohmann::json(link); });
    out["StartTouchDistance"] = StartTouchDistance;
    out["FightFinishWindowDelay"] = FightFinishWindowDelay;
    // Started as an explicit array so that an empty list dumps as [] and not as null.
    nlohmann::json smiles = nlohmann::json::array();
    for (const auto& smile : Smiles) {
        smiles.push_back({{"PlateImage", nlohmann::json(smile.PlateImage)}, {"Animation", nlohmann::json(smile.Animation)}});
    }
    out["Smiles"] = std::move(smiles);
    nlohmann::json modes = nlohmann::json::array();
    for (const auto& mode : FightModeInfos) {
        // The mode is written as its number, not as a name from FightModeNames.
        modes.push_back({{"FightMode", static_cast<int>(mode.FightMode)},
                         {"Rows", mode.Rows},
                         {"Cols", mode.Cols},
                         {"FieldScale", mode.FieldScale}});
    }
    out["FightModeInfos"] = std::move(modes);
    return out;
}

}  // namespace ORV::Data
