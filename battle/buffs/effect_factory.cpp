#include "battle/buffs/effect_factory.h"

#include <array>

#include "battle/buffs/effects.h"
#include "data/tables/card_buff.h"
#include "platform/log/log.h"

namespace ORV::Battle::Talents::Effects {
namespace {

using Item = ServerData::EffectsChoiceItem;
using Kind = Item::EffectInfosE;
using namespace Impacts;
using namespace Modifiers;
using namespace Custom;

template <Kind K, class Effect>
std::unique_ptr<IEffect> Make(const Item& item, IBuff& buff, const BuffServices& services) {
    const auto* info = item.Effects.template As<K>();
    if (info == nullptr) return nullptr;
    return std::make_unique<Effect>(*info, buff, services);
}

constexpr Kind K(std::int32_t value) { return static_cast<Kind>(value); }

constexpr std::array<EffectFactory::Entry, 27> Kinds{{
    {K(0), "Nothing", "", nullptr},
    {K(1), "DamageImpact", "", nullptr},
    {K(2), "DamageAoeImpact", "", nullptr},
    {K(3), "HealImpact", "HealImpactEffect", &Make<Kind::HealImpact, HealImpactEffect>},
    {K(4), "SpawnUnitsImpact", "SpawnUnitsImpactEffect", &Make<Kind::SpawnUnitsImpact, SpawnUnitsImpactEffect>},
    {K(5), "TeleportImpact", "", nullptr},
    {K(6), "DeactivateEffectGroupImpact", "", nullptr},
    {K(7), "AddFxBySubunitsImpact", "AddFxBySubunitsImpactEffect",
     &Make<Kind::AddFxBySubunitsImpact, AddFxBySubunitsImpactEffect>},
    {K(8), "SetCasterNextBulletDestinationImpact", "", nullptr},
    {K(9), "SetCasterNextBulletPredictionImpact", "", nullptr},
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
    {K(18), "Charm", "", nullptr},
    {K(19), "ChangeBullet", "", nullptr},
    {K(20), "RunOnMoving", "", nullptr},
    {K(21), "DamageModifier", "", nullptr},
    {K(22), "SpeedModifier", "SpeedModifierEffect", &Make<Kind::SpeedModifier, SpeedModifierEffect>},
    {K(23), "Ghostly", "GhostlyEffect", &Make<Kind::Ghostly, GhostlyEffect>},
    {K(24), "MoveLine", "MoveLineEffect", &Make<Kind::MoveLine, MoveLineEffect>},
    {K(25), "Robogolem", "", nullptr},
    {K(26), "SwitchUnits", "", nullptr},
}};

}  // namespace

std::span<const EffectFactory::Entry> EffectFactory::Table() { return Kinds; }

const EffectFactory::Entry* EffectFactory::Find(Kind kind) {
    for (const Entry& entry : Kinds) {
        if (entry.Value == kind) return &entry;
    }
    return nullptr;
}

std::string EffectFactory::KindName(Kind kind) {
    const Entry* entry = Find(kind);
    return entry != nullptr ? std::string(entry->Name) : std::to_string(static_cast<std::int32_t>(kind));
}

std::optional<std::string> EffectFactory::Refusal(const Item& item) {
    const Entry* entry = Find(item.EffectInfosType());
    if (entry == nullptr || entry->Make == nullptr) return "No effect for " + KindName(item.EffectInfosType());
    if (const auto* params = item.EffectsAsParamValuesModifier()) {
        using Type = ServerData::EffectRecords::ParamValuesItem::ModifierParamTypesE;
        for (const auto& entryItem : params->Items) {
            if (entryItem == nullptr) continue;
            auto type = entryItem->ParamType;
            if (type != Type::HP && type != Type::Damage && type != Type::Speed) {
                const char* name = type == Type::None ? "None" : nullptr;
                return "Unsupported ModifierParamTypesE: " +
                       (name != nullptr ? std::string(name) : std::to_string(static_cast<std::int32_t>(type))) + ".";
            }
        }
    }
    return std::nullopt;
}

std::unique_ptr<IEffect> EffectFactory::Create(const Item& item, IBuff& buff) const {
    const Entry* entry = Find(item.EffectInfosType());
    bool refused = Refusal(item).has_value();
    std::unique_ptr<IEffect> effect;
    if (!refused && entry != nullptr && entry->Make != nullptr) effect = entry->Make(item, buff, _services);
    if (effect) return effect;
    const ServerData::CardBuff& row = buff.Card();
    if (_loggedRows.insert(row.Id).second) {
        Platform::Log::Error("#battle# cardBuff " + std::to_string(row.Id) + " \"" + row.Title + "\": " +
                             Refusal(item).value_or("No effect for " + KindName(item.EffectInfosType())));
    }
    return nullptr;
}

}  // namespace ORV::Battle::Talents::Effects
