/*
 * Turns one content element into a live effect by way of a constexpr table that pairs a kind with
 * a maker function. Refusal judges the element first, both by its table entry and by a few of its
 * values, and Create builds only what passes, logging the row otherwise. KindName supplies the
 * text for those messages. Warnings stands apart: it lists values that still build but do nothing
 * or get replaced, and Create does not consult it. The table is shared and constant; the set of
 * rows already logged belongs to each factory.
 */
#include "battle/buffs/effect_factory.h"

#include <array>
#include <cmath>

#include "battle/buffs/effects.h"
#include "battle/buffs/impacts.h"
#include "battle/buffs/unit_changes.h"
#include "data/tables/card_buff.h"
#include "platform/log/log.h"

namespace ORV::Battle::Talents::Effects {
namespace {

using Item = ServerData::EffectsChoiceItem;
using Kind = Item::EffectInfosE;
using namespace Impacts;
using namespace Modifiers;
using namespace Custom;

// One instantiation per kind gives the table plain function pointers with the same signature. The
// effect receives the record by reference and classes such as HealImpactEffect keep that
// reference, so the content data has to outlive the effect.
template <Kind K, class Effect>
std::unique_ptr<IEffect> Make(const Item& item, IBuff& buff, const BuffServices& services) {
    const auto* info = item.Effects.template As<K>();
    // With no record of this kind in the item there is nothing to build from; Create sees the null
    // and logs the row just as it does for a refused one.
    if (info == nullptr) return nullptr;
    return std::make_unique<Effect>(*info, buff, services);
}

// Lets the table give kinds by number. In each row below the number must match the kind named in
// its Make, because Find goes by the number while Make reads the record of the named kind.
constexpr Kind K(std::int32_t value) { return static_cast<Kind>(value); }

// The rows run from 0 to 26. The size is written out, so an extra row fails to compile, but a
// dropped one leaves a value-initialised entry at the end: kind 0, empty names and no maker.
// Change the count together with the rows.
constexpr std::array<EffectFactory::Entry, 27> Kinds{{
    {K(0), "Nothing", "", nullptr},
    {K(1), "DamageImpact", "DamageImpactEffect", &Make<Kind::DamageImpact, DamageImpactEffect>},
    {K(2), "DamageAoeImpact", "DamageAoeImpactEffect", &Make<Kind::DamageAoeImpact, DamageAoeImpactEffect>},
    {K(3), "HealImpact", "HealImpactEffect", &Make<Kind::HealImpact, HealImpactEffect>},
    {K(4), "SpawnUnitsImpact", "SpawnUnitsImpactEffect", &Make<Kind::SpawnUnitsImpact, SpawnUnitsImpactEffect>},
    {K(5), "TeleportImpact", "TeleportImpactEffect", &Make<Kind::TeleportImpact, TeleportImpactEffect>},
    {K(6), "DeactivateEffectGroupImpact", "DeactivateEffectGroupImpactEffect",
     &Make<Kind::DeactivateEffectGroupImpact, DeactivateEffectGroupImpactEffect>},
    {K(7), "AddFxBySubunitsImpact", "AddFxBySubunitsImpactEffect",
     &Make<Kind::AddFxBySubunitsImpact, AddFxBySubunitsImpactEffect>},
    {K(8), "SetCasterNextBulletDestinationImpact", "SetCasterNextBulletDestinationImpactEffect",
     &Make<Kind::SetCasterNextBulletDestinationImpact, SetCasterNextBulletDestinationImpactEffect>},
    {K(9), "SetCasterNextBulletPredictionImpact", "SetCasterNextBulletPredictionImpactEffect",
     &Make<Kind::SetCasterNextBulletPredictionImpact, SetCasterNextBulletPredictionImpactEffect>},
    {K(10), "BreakStationaryNextRoundImpact", "BreakStationaryNextRoundImpactEffect",
     &Make<Kind::BreakStationaryNextRoundImpact, BreakStationaryNextRoundImpactEffect>},
    {K(11), "ApplyBuffsAfterTime", "ApplyBuffsAfterTimeEffect",
     &Make<Kind::ApplyBuffsAfterTime, ApplyBuffsAfterTimeEffect>},
    {K(12), "ApplyBuffsOnDeactivate", "ApplyBuffsOnDeactivateEffect",
     &Make<Kind::ApplyBuffsOnDeactivate, ApplyBuffsOnDeactivateEffect>},
    {K(13), "ApplyBuffsOnHealth", "ApplyBuffsOnHealthEffect", &Make<Kind::ApplyBuffsOnHealth, ApplyBuffsOnHealthEffect>},
    {K(14), "IgnoreBuffGroupFilter", "IgnoreBuffGroupFilterEffect",
     &Make<Kind::IgnoreBuffGroupFilter, IgnoreBuffGroupFilterEffect>},
    {K(15), "ParamValuesModifier", "ParamValuesModifierEffect",
     &Make<Kind::ParamValuesModifier, ParamValuesModifierEffect>},
    {K(16), "IncomeDamageModifier", "IncomeDamageModifierEffect",
     &Make<Kind::IncomeDamageModifier, IncomeDamageModifierEffect>},
    {K(17), "DisableChannel", "DisableChannelEffect", &Make<Kind::DisableChannel, DisableChannelEffect>},
    {K(18), "Charm", "CharmEffect", &Make<Kind::Charm, CharmEffect>},
    {K(19), "ChangeBullet", "ChangeBulletEffect", &Make<Kind::ChangeBullet, ChangeBulletEffect>},
    {K(20), "RunOnMoving", "RunOnMovingEffect", &Make<Kind::RunOnMoving, RunOnMovingEffect>},
    {K(21), "DamageModifier", "DamageModifierEffect", &Make<Kind::DamageModifier, DamageModifierEffect>},
    {K(22), "SpeedModifier", "SpeedModifierEffect", &Make<Kind::SpeedModifier, SpeedModifierEffect>},
    {K(23), "Ghostly", "GhostlyEffect", &Make<Kind::Ghostly, GhostlyEffect>},
    {K(24), "MoveLine", "MoveLineEffect", &Make<Kind::MoveLine, MoveLineEffect>},
    {K(25), "Robogolem", "RobogolemEffect", &Make<Kind::Robogolem, RobogolemEffect>},
    {K(26), "SwitchUnits", "SwitchUnitsEffect", &Make<Kind::SwitchUnits, SwitchUnitsEffect>},
}};

}  // namespace

// The span looks straight into static storage, so callers may keep it and must not expect a copy.
std::span<const EffectFactory::Entry> EffectFactory::Table() { return Kinds; }

// Scans from the front, so the first row with a matching value wins. The pointer leads into the
// static table and needs no release.
const EffectFactory::Entry* EffectFactory::Find(Kind kind) {
    for (const Entry& entry : Kinds) {
        if (entry.Value == kind) return &entry;
    }
    // A value read from content may lie outside the table, so callers have to handle null.
    return nullptr;
}

// A kind outside the table is shown as its number, so 40 gives "40" and the message still tells
// which value was met.
std::string EffectFactory::KindName(Kind kind) {
    const Entry* entry = Find(kind);
    return entry != nullptr ? std::string(entry->Name) : std::to_string(static_cast<std::int32_t>(kind));
}

// Stops at the first problem and returns its text. A kind without a table row and a kind with a
// null maker, such as Nothing, get the same answer.
std::optional<std::string> EffectFactory::Refusal(const Item& item) {
    const Entry* entry = Find(item.EffectInfosType());
    if (entry == nullptr || entry->Make == nullptr) return "No effect for " + KindName(item.EffectInfosType());
    // Only two kinds can be refused for their values; asking the others costs casts per buff.
    const Kind kind = item.EffectInfosType();
    // A value check added below for another kind must also be let through here, or it is never
    // reached.
    if (kind != Kind::ParamValuesModifier && kind != Kind::TeleportImpact) return std::nullopt;
    if (const auto* params = item.EffectsAsParamValuesModifier()) {
        using Type = ServerData::EffectRecords::ParamValuesItem::ModifierParamTypesE;
        // Null items pass because ParamValuesModifierEffect skips them as well when it sums.
        for (const auto& entryItem : params->Items) {
            if (entryItem == nullptr) continue;
            auto type = entryItem->ParamType;
            // These are the three types GetParamValues has a case for. Its switch ignores the
            // others, so a type added there has to be added here too.
            if (type != Type::HP && type != Type::Damage && type != Type::Speed) {
                const char* name = type == Type::None ? "None" : nullptr;
                return "Unsupported ModifierParamTypesE: " +
                       (name != nullptr ? std::string(name) : std::to_string(static_cast<std::int32_t>(type))) + ".";
            }
        }
    }
    if (const auto* teleport = item.EffectsAsTeleportImpact()) {
        // The fight draws no cell for a selection it cannot read.
        auto kind = teleport->SelectType.HeldKind();
        // An empty selection and a number above 5 are both refused; 5 itself is still accepted.
        if (!kind || static_cast<std::int32_t>(*kind) > 5) {
            return "Unsupported SelectCellsTypesE(" + teleport->SelectCellTypesChoice() + ")";
        }
    }
    return std::nullopt;
}

// An element holds one kind, so one branch at most adds lines, in the order of its checks. Kinds
// without a branch return an empty list.
std::vector<std::string> EffectFactory::Warnings(const Item& item) {
    std::vector<std::string> lines;
    // Adds one line for each NaN or infinite field, so a record with two bad fields gives two
    // lines.
    auto finite = [&](float value, const char* name) {
        if (!std::isfinite(value)) lines.push_back(std::string(name) + " is not finite; the fight reads it as its safe value.");
    };
    if (const auto* damage = item.EffectsAsDamageImpact()) {
        finite(damage->DamagePercent, "DamagePercent");
        finite(damage->HpPercent, "HpPercent");
    } else if (const auto* area = item.EffectsAsDamageAoeImpact()) {
        finite(area->DamagePercent, "DamagePercent");
        finite(area->HpPercent, "HpPercent");
        finite(area->Radius, "Radius");
    } else if (const auto* teleport = item.EffectsAsTeleportImpact()) {
        finite(teleport->Offset, "Offset");
        // Three of the selection forms carry a Cells list. For other forms the pointer stays null,
        // which keeps a selection without a list from being reported as an empty one.
        const std::vector<std::shared_ptr<const ServerData::CoordsInfo>>* cells =
            teleport->SelectTypeAsAbsolute() != nullptr     ? &teleport->SelectTypeAsAbsolute()->Cells
            : teleport->SelectTypeAsFromTarget() != nullptr ? &teleport->SelectTypeAsFromTarget()->Cells
            : teleport->SelectTypeAsFromCaster() != nullptr ? &teleport->SelectTypeAsFromCaster()->Cells
                                                            : nullptr;
        if (cells != nullptr && cells->empty()) lines.emplace_back("Empty Cells: the teleport does nothing.");
    } else if (const auto* prediction = item.EffectsAsSetCasterNextBulletPredictionImpact()) {
        finite(prediction->AttackDelay, "AttackDelay");
        finite(prediction->CheckDist, "CheckDist");
    } else if (const auto* run = item.EffectsAsRunOnMoving()) {
        finite(run->AccelerateDuration, "AccelerateDuration");
        finite(run->Modifier, "Modifier");
    } else if (const auto* factor = item.EffectsAsDamageModifier()) {
        finite(factor->Modifier, "Modifier");
    } else if (const auto* swap = item.EffectsAsSwitchUnits()) {
        // Zero and negative counts are both reported, for example "UnitsCount 0 swaps nothing."
        if (swap->UnitsCount <= 0) lines.emplace_back("UnitsCount " + std::to_string(swap->UnitsCount) + " swaps nothing.");
    }
    return lines;
}

std::unique_ptr<IEffect> EffectFactory::Create(const Item& item, IBuff& buff) const {
    const Entry* entry = Find(item.EffectInfosType());
    // Runs for each effect created, even from rows checked at load, which is why Refusal returns
    // early for the kinds that have no value checks.
    bool refused = Refusal(item).has_value();
    std::unique_ptr<IEffect> effect;
    if (!refused && entry != nullptr && entry->Make != nullptr) effect = entry->Make(item, buff, _services);
    if (effect) return effect;
    const ServerData::CardBuff& row = buff.Card();
    // The insert succeeds only the first time an id is seen, so a row with three bad elements
    // writes one line, about the first of them. The set is mutable because Create is const.
    if (_loggedRows.insert(row.Id).second) {
        // Refusal is asked again for its text. The fallback covers the case where it had no
        // objection but the maker returned null.
        Platform::Log::Error("#battle# cardBuff " + std::to_string(row.Id) + " \"" + row.Title + "\": " +
                             Refusal(item).value_or("No effect for " + KindName(item.EffectInfosType())));
    }
    return nullptr;
}

}  // namespace ORV::Battle::Talents::Effects
