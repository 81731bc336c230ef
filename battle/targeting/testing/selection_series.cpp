/*
 * Runs a fixed script of target selections on a small hand-placed battlefield and records the
 * answers in a form that can be compared or digested. The constructor builds one content record
 * for each filter and sort kind plus a predicate list. Place then fills a field, and Run walks
 * casters, filters and sorts through the target manager before it asks for each unit's attack
 * target. Place has to come before Run. Shuffled sorts draw from the random sequence of the
 * field's context, so repeated runs on the same services continue that sequence instead of
 * restarting it.
 */
#include "battle/targeting/testing/selection_series.h"

#include "battle/units/battle_unit.h"
#include "data/content/test_amf.h"

namespace ORV::Battle::Testing {

namespace {

using namespace ORV::Data::Testing;
using FilterE = ServerData::TargetFilters::TargetFilterE;
using SortE = ServerData::TargetSorts::TargetSortE;

Amf Cell(std::int32_t row, std::int32_t col) { return Obj({{"row", row}, {"col", col}}); }

// Looks a unit up by its UniqId, skipping handles that no longer resolve. An id that is not on the
// field does not fail: the caller gets field.At(0) instead, so a mistyped id shows up as odd
// results.
Logic::BattleUnit& Unit(TargetField& field, std::int32_t id) {
    for (const Logic::UnitHandle handle : field.Manager.Units) {
        Logic::BattleUnit* unit = field.Manager.Get(handle);
        if (unit != nullptr && unit->UniqId == id) return *unit;
    }
    return field.At(0);
}

}  // namespace

SelectionServices::SelectionServices(float slotHeight, float verticalOffset)
    : Field(slotHeight),
      Factory(Field.Manager),
      Predicates(Factory),
      Targets(Field.Manager, Predicates, Field.Slots, Field.Context, verticalOffset) {
    // The factory needs the target manager, which needs the predicates, which need the factory.
    // The cycle is closed here, once all of them exist. The stored pointer refers to a member of
    // this object, so the object must stay at its address while the factory is in use.
    Factory.SetSelector(&Targets);
}

SelectionServices::SelectionServices(Logic::BattleContext& context, float slotHeight, float verticalOffset)
    : Field(context, slotHeight),
      Factory(Field.Manager),
      Predicates(Factory),
      Targets(Field.Manager, Predicates, Field.Slots, Field.Context, verticalOffset) {
    Factory.SetSelector(&Targets);
}

// Order matters: the same steps or ids in another order compare unequal. The sizes are checked
// first so that both loops can index the other result within its bounds.
bool SeriesResult::operator==(const SeriesResult& other) const {
    if (Steps.size() != other.Steps.size() || Attacks.size() != other.Attacks.size()) return false;
    for (std::size_t i = 0; i < Steps.size(); ++i) {
        const auto& a = Steps[i];
        const auto& b = other.Steps[i];
        if (a.Caster != b.Caster || a.Filter != b.Filter || a.Sort != b.Sort || a.Ids != b.Ids) return false;
    }
    for (std::size_t i = 0; i < Attacks.size(); ++i) {
        const auto& a = Attacks[i];
        const auto& b = other.Attacks[i];
        // The distance is compared without a tolerance, because clients have to agree exactly and
        // not just closely.
        if (a.Unit != b.Unit || a.Target != b.Target || a.NextAttackDistance != b.NextAttackDistance) return false;
    }
    return true;
}

SelectionSeries::SelectionSeries() {
    // The position in this array is the enum value: FilterRecord and Run index by the number of
    // the kind. A new kind needs its entry at the matching place and a larger FilterKinds. Cell
    // (9,9) holds no unit, which covers a listed cell that selects nobody.
    const Amf filters[] = {
        Obj({{"choice", "All"}}),
        Obj({{"choice", "Cells"}, {"cells", List({Cell(1, 2), Cell(5, 2), Cell(2, 2), Cell(4, 3), Cell(9, 9)})}}),
        Obj({{"choice", "RelativeCells"}, {"cells", List({Cell(1, 0), Cell(2, 0), Cell(0, 1), Cell(-2, 0)})},
             {"mirror", Flag(true)}}),
        Obj({{"choice", "Columns"}, {"cols", List({0, 1, -1})}}),
        Obj({{"choice", "Rows"}, {"rows", List({1, 2, -2, -1})}}),
        Obj({{"choice", "Near"}, {"distance", 3}}),
        Obj({{"choice", "Far"}, {"distance", 3}}),
        Obj({{"choice", "NearColumn"}, {"distance", 4}}),
        Obj({{"choice", "FarColumn"}, {"distance", 2}}),
        Obj({{"choice", "Attack"}}),
        Obj({{"choice", "NewCollisions"}}),
        Obj({{"choice", "Interactor"}}),
    };
    for (const Amf& filter : filters) _filters.push_back(ServerData::TargetFilters::Create(nullptr, filter));
    // Indexed by enum value like the filters, so the order here has to follow TargetSortE and the
    // length has to equal SortKinds.
    const Amf sorts[] = {
        Obj({{"choice", "None"}}),
        Obj({{"choice", "Near"}}),
        Obj({{"choice", "Far"}}),
        Obj({{"choice", "Distance"}, {"ascending", Flag(true)}}),
        Obj({{"choice", "Hp"}, {"ascending", Flag(false)}}),
        Obj({{"choice", "Shuffle"}}),
    };
    for (const Amf& sort : sorts) _sorts.push_back(ServerData::TargetSorts::Create(nullptr, sort));
    // Units of a card type other than buildings, or any enemy: two kinds with log texts.
    _check.push_back(ServerData::Predicate::Create(
        nullptr, Obj({{"conditions", List({Obj({{"condition", Obj({{"choice", "Relative"}, {"Value", "Enemy"}})}}),
                                            Obj({{"condition", Obj({{"choice", "Type"}, {"Value", "Building"}})},
                                                 {"invert", Flag(true)}})})},
                      {"checkType", "Or"}})));
}

void SelectionSeries::Place(TargetField& field) {
    struct Row {
        std::int32_t Id;
        Logic::Team Side;
        Logic::Coords Cell;
        std::int32_t Hp;
    };
    // Equal distances and equal hit points on purpose: ties must keep candidate order.
    const Row rows[] = {
        {1, Logic::Team::Blue, {0, 2}, 100}, {2, Logic::Team::Blue, {1, 2}, 40},  {3, Logic::Team::Blue, {2, 1}, 100},
        {4, Logic::Team::Blue, {1, 3}, 40},  {5, Logic::Team::Blue, {3, 2}, 0},   {6, Logic::Team::Red, {7, 2}, 100},
        {7, Logic::Team::Red, {5, 2}, 60},   {8, Logic::Team::Red, {4, 3}, 60},   {9, Logic::Team::Red, {6, 1}, 20},
        {10, Logic::Team::Red, {2, 2}, 100}, {11, Logic::Team::Red, {5, 4}, 5},
    };
    const float h = field.View.SlotHeight();
    // One card shared by units 1, 6 and 8. The other units are placed with no card at all, so the
    // series also covers candidates whose card is null.
    const ServerData::Cards& reach = field.Card(ServerData::CardType::Unit, 1.5f, 3);
    for (const Row& r : rows) {
        const bool melee = r.Id == 1 || r.Id == 6 || r.Id == 8;
        // The height follows from the row, so with a slot height of 2 unit 7 in row 5 stands at y
        // = 10. Owners split at id 6, in step with the teams.
        field.Add({.Id = r.Id, .Team = r.Side, .Cell = r.Cell, .Y = static_cast<float>(r.Cell.Row) * h, .Hp = r.Hp,
                   .Card = melee ? &reach : nullptr, .OwnerId = r.Id < 6 ? 1 : 2});
    }
    // Blue units head for row 7 and Red units for row 0, each within its own column.
    for (const Logic::UnitHandle handle : field.Manager.Units) {
        Logic::BattleUnit& unit = *field.Manager.Get(handle);
        unit.LogicTargetCoords = {unit.Team == Logic::Team::Blue ? 7 : 0, unit.LogicCoords.Col};
    }
    // Handles are taken from units already on the field, so this has to follow the loop that adds
    // them. Unit 1 collides with one enemy (10) and one friend (2), and unit 6 with a friend (9).
    Unit(field, 1).NewCollisions = {Unit(field, 10).Self, Unit(field, 2).Self};
    Unit(field, 6).NewCollisions = {Unit(field, 9).Self};
}

// There is no range check: the kind's number must be below FilterKinds.
const ServerData::TargetFilters& SelectionSeries::FilterRecord(FilterE kind) const {
    return *_filters[static_cast<std::size_t>(kind)];
}

const ServerData::TargetSorts& SelectionSeries::SortRecord(SortE kind) const {
    return *_sorts[static_cast<std::size_t>(kind)];
}

// The nesting order is part of the result. Each shuffle takes its draws where the previous one
// stopped, so swapping loops would change the shuffled answers as well as the order of the steps.
SeriesResult SelectionSeries::Run(SelectionServices& services, bool needLogs) const {
    SeriesResult result;
    TargetField& field = services.Field;
    Logic::UnitList targets;
    for (const std::int32_t casterId : {BlueCaster, RedCaster}) {
        const Logic::BattleUnit& caster = Unit(field, casterId);
        // The interactor is a unit of the other team: 8 for the Blue caster, 3 for the Red one.
        const Logic::BuffContext context{.LogicCoords = caster.LogicCoords, .LogicPosition = caster.LogicPosition,
                                         .Interactor = Unit(field, casterId == BlueCaster ? 8 : 3).Self};
        // Whether to log is decided by the target manager for each call and arrives as an
        // argument, so needLogs is not captured here.
        auto check = [&](const Logic::BattleUnit& target, bool logs) {
            return services.Targets.CheckTarget(Check(), caster, target, &context, logs);
        };
        for (std::int32_t f = 0; f < FilterKinds; ++f) {
            for (std::int32_t s = 0; s < SortKinds; ++s) {
                const auto filter = static_cast<FilterE>(f);
                const auto sort = static_cast<SortE>(s);
                services.Targets.SetTargets(filter, &FilterRecord(filter), check, sort, &SortRecord(sort), 3, caster,
                                            &context, targets, needLogs);
                result.Steps.push_back({casterId, filter, sort, TargetField::Ids(targets)});
            }
        }
    }
    for (const Logic::UnitHandle handle : field.Manager.Units) {
        Logic::BattleUnit& unit = *field.Manager.Get(handle);
        // Updates the unit itself, so its target and distance are read afterwards. A missing
        // target is recorded as 0, which cannot be mistaken for a unit because ids start at 1.
        services.Targets.SetAttackTarget(unit);
        const Logic::BattleUnit* target = field.Manager.Get(unit.AttackTarget);
        result.Attacks.push_back({unit.UniqId, target != nullptr ? target->UniqId : 0, unit.NextAttackDistance});
    }
    return result;
}

void SelectionSeries::Write(const SeriesResult& result, Digest::StateDigest& digest) {
    digest.BeginSection("Selections");
    digest.Count("Steps", result.Steps.size());
    for (std::size_t i = 0; i < result.Steps.size(); ++i) {
        const SeriesStep& step = result.Steps[i];
        digest.Push("Steps", i);
        digest.Int("Caster", step.Caster);
        digest.Int("Filter", static_cast<std::int32_t>(step.Filter));
        digest.Int("Sort", static_cast<std::int32_t>(step.Sort));
        // The length goes in ahead of the ids, so that lists of different lengths are told apart
        // by their count before any id is compared.
        digest.Count("Ids", step.Ids.size());
        for (const std::int32_t id : step.Ids) digest.Int("Id", id);
        digest.Pop();
    }
    digest.Count("Attacks", result.Attacks.size());
    for (std::size_t i = 0; i < result.Attacks.size(); ++i) {
        digest.Push("Attacks", i);
        digest.Int("Unit", result.Attacks[i].Unit);
        digest.Int("Target", result.Attacks[i].Target);
        digest.Float("NextAttackDistance", result.Attacks[i].NextAttackDistance);
        digest.Pop();
    }
}

}  // namespace ORV::Battle::Testing
