#pragma once
// Turns a buff row's deactivation kind into its end rule. One static table, complete over the
// kinds: each names its class and maker, or none. The content check refuses at load every row
// whose kind has no maker (Never needs none); an unchecked row reaching Create gets a rule that
// passes at once and one error line per row and battle, never an exception in the frame.

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "battle/buffs/buff_services.h"
#include "battle/buffs/deactivation.h"
#include "data/tables/card_buff.h"

namespace ORV::Battle::Talents::Effects {

class IBuff;

class DeactivationFactory {
public:
    using Kind = ServerData::CardBuff::ConfStruct::DeactivationInfoE;
    using Maker = std::unique_ptr<Deactivations::IDeactivation> (*)(const ServerData::CardBuff::ConfStruct&, IBuff&,
                                                                     const BuffServices&);
    struct Entry {
        Kind Value;
        std::string_view Name;
        std::string_view Class;  // empty: no class
        Maker Make;
    };

    explicit DeactivationFactory(const BuffServices& services) : _services(services) {}

    static std::span<const Entry> Table();
    static const Entry* Find(Kind kind);
    // The load error of a row's deactivation, or none when the fight can build it.
    static std::optional<std::string> Refusal(const ServerData::CardBuff::ConfStruct& conf);
    static std::string KindName(Kind kind);

    std::unique_ptr<Deactivations::IDeactivation> Create(const ServerData::CardBuff& row, IBuff& buff) const;

private:
    const BuffServices& _services;
    mutable std::set<std::int32_t> _loggedRows;
};

}  // namespace ORV::Battle::Talents::Effects
