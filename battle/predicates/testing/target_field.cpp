/*
 * Sets up a battle field for tests and places units on it directly, without a running fight. One
 * constructor makes and fills its own context, the other works on a context passed in. Added units
 * live in the manager's arena and are listed in Units by handle.
 */
#include "battle/predicates/testing/target_field.h"

#include <utility>

namespace ORV::Battle::Testing {

namespace {

// Fills the context before reading its size, so the view is built with the filled value.
Logic::FieldSize FilledSize(Logic::BattleContext& context) {
    context.Fill(SampleFill(Logic::FightMode::Duel, 7));
    return context.FieldSize;
}

}  // namespace

TargetField::TargetField(float slotHeight, Logic::BattleRules rules)
    : _ownContext(std::make_unique<Logic::BattleContext>(std::move(rules), Clock)),
      Context(*_ownContext),
      View(FilledSize(Context), Platform::Math::Vector3{0, 0, 0}, 1.0f, slotHeight),
      Slots(Context, View, Indicators, [](const std::function<void(const Logic::Coords&)>&) {},
            [](std::int32_t) -> const ServerData::Cards* { return nullptr; }) {
    _default = &Card();
}

// Reads the field size without filling the context, so the caller must have filled it.
TargetField::TargetField(Logic::BattleContext& context, float slotHeight)
    : Context(context),
      View(Context.FieldSize, Platform::Math::Vector3{0, 0, 0}, 1.0f, slotHeight),
      Slots(Context, View, Indicators, [](const std::function<void(const Logic::Coords&)>&) {},
            [](std::int32_t) -> const ServerData::Cards* { return nullptr; }) {
    _default = &Card();
}

// Ids run from 100 by the number of cards made: the constructor's default card gets 100, the next
// 101. Stored pointers keep returned references valid as the list grows.
const ServerData::Cards& TargetField::Card(ServerData::CardType type, float attackDistance, std::int32_t attackLines) {
    auto card = MakeUnitCard({.Id = static_cast<std::int32_t>(_cards.size()) + 100});
    card->CardType = type;
    card->AttackDistance = attackDistance;
    card->AttackLines = attackLines;
    _cards.push_back(card);
    return *card;
}

Logic::BattleUnit& TargetField::Add(const PlacedUnit& placed) {
    const ServerData::Cards& card = placed.Card != nullptr ? *placed.Card : *_default;
    auto holder = std::make_unique<BuffRowsHolder>();
    holder->Rows = placed.Buffs;
    Logic::BattleUnitParts parts;
    // A supplied view factory wins even when counting is on; the events sink still follows the
    // counting flag.
    if (Views) {
        parts.View = Views(card);
    } else if (_counting) {
        parts.View = std::make_unique<CountingUnitView>();
    } else {
        parts.View = std::make_unique<RecordingUnitView>();
    }
    parts.BuffHolder = std::move(holder);
    parts.Skeleton = [](const ServerData::Cards&, std::string_view) { return 0.5f; };
    parts.Events = _counting ? static_cast<Logic::IBattleUnitEvents*>(&_countingEvents) : &_events;
    Logic::UnitHandle handle = Manager.Arena.Add(std::make_unique<Logic::BattleUnit>(card, std::move(parts)));
    Logic::BattleUnit& unit = *Manager.Get(handle);
    unit.UniqId = placed.Id;
    unit.View().SetUniqId(placed.Id);
    unit.Team = placed.Team;
    unit.OriginalTeam = placed.Team;
    unit.OwnerId = placed.OwnerId;
    unit.Hp = placed.Hp;
    unit.LogicCoords = placed.Cell;
    unit.LogicTargetCoords = placed.Cell;
    // Column 3 with Y 2.5 gives {3, 2.5, 0}: the height comes from Y, not from the cell's row.
    unit.LogicPosition = {static_cast<float>(placed.Cell.Col), placed.Y, 0};
    // Red faces down the y axis, any other team up it.
    unit.LogicDirection = {0, placed.Team == Logic::Team::Red ? -1.0f : 1.0f, 0};
    Manager.Units.push_back(handle);
    return unit;
}

std::vector<std::int32_t> TargetField::Ids(const std::vector<Logic::BattleUnit*>& units) {
    std::vector<std::int32_t> ids;
    for (const Logic::BattleUnit* unit : units) ids.push_back(unit->UniqId);
    return ids;
}

}  // namespace ORV::Battle::Testing
