#pragma once
// Turns each element of a buff row's effects list into its effect. One static table, complete
// over the kinds: each names its class and maker, or none (Nothing, and the kinds this engine
// does not run yet). The content check refuses at load every row with an element the fight
// cannot build; an unchecked one reaching Create gets no effect and one error line per row and
// battle, never an exception in the frame.

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "battle/buffs/buff_services.h"
#include "battle/buffs/effect.h"
#include "data/tables/buff_effects.h"

namespace ORV::Battle::Talents::Effects {

class EffectFactory {
public:
    using Kind = ServerData::EffectsChoiceItem::EffectInfosE;
    using Maker = std::unique_ptr<IEffect> (*)(const ServerData::EffectsChoiceItem&, IBuff&, const BuffServices&);
    struct Entry {
        Kind Value;
        std::string_view Name;
        std::string_view Class;  // empty: no class here
        Maker Make;
    };

    explicit EffectFactory(const BuffServices& services) : _services(services) {}

    static std::span<const Entry> Table();
    static const Entry* Find(Kind kind);
    static std::string KindName(Kind kind);
    // The load error of one element, or none when the fight can build it.
    static std::optional<std::string> Refusal(const ServerData::EffectsChoiceItem& item);
    // Values the fight reads as safe ones at cast (non-finite amounts, an empty cell list...).
    static std::vector<std::string> Warnings(const ServerData::EffectsChoiceItem& item);

    // The effect, or null for an element the fight cannot build.
    std::unique_ptr<IEffect> Create(const ServerData::EffectsChoiceItem& item, IBuff& buff) const;

private:
    const BuffServices& _services;
    mutable std::set<std::int32_t> _loggedRows;
};

}  // namespace ORV::Battle::Talents::Effects
