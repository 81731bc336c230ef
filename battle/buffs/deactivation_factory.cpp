/*
 * Looks a row's kind up in one constant table and builds the end rule through the maker stored
 * there. Refusal and Create both go through Find, so the load check and the fight judge a kind by
 * the same entry. A maker answers null when the row carries no payload of its kind, and Create
 * treats that like a missing maker: it logs the row and hands out a rule that passes at once.
 */
#include "battle/buffs/deactivation_factory.h"

#include <array>
#include <limits>

#include "battle/buffs/deactivations.h"
#include "platform/log/log.h"

namespace ORV::Battle::Talents::Effects {
namespace {

using Conf = ServerData::CardBuff::ConfStruct;
using Kind = Conf::DeactivationInfoE;
using namespace Deactivations;

// K picks the payload to ask the row for and Rule the class built from it, so both must fit the
// kind of the table entry that holds this maker. Each Rule used here takes the same three
// constructor arguments.
template <Kind K, class Rule>
std::unique_ptr<IDeactivation> Make(const Conf& conf, IBuff& buff, const BuffServices& services) {
    const auto* info = conf.Deactivation.template As<K>();
    if (info == nullptr) return nullptr;
    return std::make_unique<Rule>(*info, buff, services);
}

// The size must follow the number of entries: one too large still compiles and pads the table with
// empty names and null makers. Find returns pointers into this array, which stay valid because it
// has static storage.
constexpr std::array<DeactivationFactory::Entry, 12> Kinds{{
    {Kind::ByDuration, "ByDuration", "ByDurationDeactivation", &Make<Kind::ByDuration, ByDurationDeactivation>},
    {Kind::OnActivation, "OnActivation", "OnActivationDeactivation", &Make<Kind::OnActivation, OnActivationDeactivation>},
    {Kind::ByReachedDistance, "ByReachedDistance", "ByReachedDistanceDeactivation",
     &Make<Kind::ByReachedDistance, ByReachedDistanceDeactivation>},
    {Kind::ByAttack, "ByAttack", "ByAttackDeactivation", &Make<Kind::ByAttack, ByAttackDeactivation>},
    {Kind::ColumnAccompanied, "ColumnAccompanied", "ColumnAccompaniedDeactivation",
     &Make<Kind::ColumnAccompanied, ColumnAccompaniedDeactivation>},
    {Kind::OnAttacked, "OnAttacked", "OnAttackedDeactivation", &Make<Kind::OnAttacked, OnAttackedDeactivation>},
    {Kind::StopMoving, "StopMoving", "StopMovingDeactivation", &Make<Kind::StopMoving, StopMovingDeactivation>},
    {Kind::OnStateChanged, "OnStateChanged", "OnStateChangedDeactivation",
     &Make<Kind::OnStateChanged, OnStateChangedDeactivation>},
    {Kind::OnCastleDamaged, "OnCastleDamaged", "OnCastleDamagedDeactivation",
     &Make<Kind::OnCastleDamaged, OnCastleDamagedDeactivation>},
    {Kind::EffectsNotActive, "EffectsNotActive", "EffectsNotActiveDeactivation",
     &Make<Kind::EffectsNotActive, EffectsNotActiveDeactivation>},
    {Kind::Auto, "Auto", "", nullptr},
    {Kind::Never, "Never", "", nullptr},
}};

}  // namespace

std::span<const DeactivationFactory::Entry> DeactivationFactory::Table() { return Kinds; }

const DeactivationFactory::Entry* DeactivationFactory::Find(Kind kind) {
    for (const Entry& entry : Kinds) {
        if (entry.Value == kind) return &entry;
    }
    return nullptr;
}

std::string DeactivationFactory::KindName(Kind kind) {
    const Entry* entry = Find(kind);
    return entry != nullptr ? std::string(entry->Name) : std::to_string(static_cast<std::int32_t>(kind));
}

std::optional<std::string> DeactivationFactory::Refusal(const Conf& conf) {
    Kind kind = conf.DeactivationInfoType();
    // Never has a null maker too, so it has to be let through before the maker test below. Auto
    // falls to that test and is refused by name, a kind outside the table by its number.
    if (kind == Kind::Never) return std::nullopt;
    const Entry* entry = Find(kind);
    if (entry == nullptr || entry->Make == nullptr) return "No buff deactivation for " + KindName(kind);
    return std::nullopt;
}

std::unique_ptr<IDeactivation> DeactivationFactory::Create(const ServerData::CardBuff& row, IBuff& buff) const {
    const Conf& conf = *row.Conf;
    const Entry* entry = Find(conf.DeactivationInfoType());
    std::unique_ptr<IDeactivation> rule;
    if (entry != nullptr && entry->Make != nullptr) rule = entry->Make(conf, buff, _services);
    if (rule) return rule;
    // insert reports true only for an id not yet in the set, so a row applied a hundred times
    // through this factory logs one line. The set is mutable because Create is const.
    if (_loggedRows.insert(row.Id).second) {
        Platform::Log::Error("#battle# cardBuff " + std::to_string(row.Id) + " \"" + row.Title +
                             "\": No buff deactivation for " + KindName(conf.DeactivationInfoType()));
    }
    // Any frame is at or above the lowest int32, so the first Check passes.
    return std::make_unique<DurationDeactivation>(std::numeric_limits<std::int32_t>::min());
}

}  // namespace ORV::Battle::Talents::Effects
