/*
 * Checks target selection on small hand-placed fields: attack targets and walking distances,
 * talent filters, counts and sorts, shared shuffles, and faulty input. Selection wires a field to
 * the real predicate and target services, and the larger fixtures add units to it. Units are
 * listed in the order they are added, which the expected ties and id lists depend on. No case
 * builds the attack index, so SetAttackTarget answers here from the walk over the list.
 */
#include "battle/targeting/battle_target_manager.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "battle/predicates/has_units_condition.h"
#include "battle/predicates/predicate_condition_factory.h"
#include "battle/predicates/predicate_manager.h"
#include "battle/predicates/testing/predicate_amf.h"
#include "battle/predicates/testing/target_field.h"
#include "data/content/test_amf.h"
#include "platform/log/log_capture.h"

namespace ORV::Battle::Logic {
namespace {

using namespace ORV::Data::Testing;
using Testing::PlacedUnit;
using Testing::TargetField;
using FilterE = ServerData::TargetFilters::TargetFilterE;
using SortE = ServerData::TargetSorts::TargetSortE;

// A field of slot height 2 with its selection services.
struct Selection {
    // The members are built in the order they are declared below, and each one takes those before
    // it, so that order must stay.
    explicit Selection(float slotHeight = 2.0f, float verticalOffset = 0.5f)
        : Field(slotHeight),
          Factory(Field.Manager),
          Predicates(Factory),
          Targets(Field.Manager, Predicates, Field.Slots, Field.Context, verticalOffset) {
        // Conditions need a selector and the selector needs the predicates made from this factory.
        // The circle is closed here, once all of them exist.
        Factory.SetSelector(&Targets);
    }
    TargetField Field;
    Talents::Predicates::PredicateConditionFactory Factory;
    Talents::Predicates::PredicateManager Predicates;
    BattleTargetManager Targets;
};

// Short form for the attack table; by default an enemy is alive and on the red team.
struct Enemy {
    std::int32_t Id;
    std::int32_t Col;
    float Y;
    std::int32_t Hp = 100;
    Team Side = Team::Red;
};

// A fresh field for each row, so no unit or walking distance carries over from the row before.
TEST(AttackTargeting, NearestInReachAndTheLastInSightSetTheWalk) {
    // The attacker stands at column 2, y 0, walking +y; reach is 0.75 rows x 2 = 1.5, sight 8 x 2.
    // The castle point is row 7 (y 14) plus half a slot: 15, minus the unscaled 0.75.
    struct Case {
        const char* Name;
        std::vector<Enemy> Enemies;
        std::int32_t Target;  // 0: none
        // With somebody in sight this is the distance to the last such enemy minus 1.5; otherwise
        // it is the castle's 14.25.
        float Next;
        std::int32_t Lines = 1;
        // Each unit stacked on the attacker's spot adds the fixture's 0.5 to its reach: two of
        // them make 1.5 into 2.5.
        std::int32_t Stacked = 0;
    };
    // The two sight rows sit on either side of the limit: 8 rows of height 2 end at 16, so an
    // enemy at 16 is seen and gives 16 - 1.5 = 14.5, while one at 16.5 leaves the castle's 14.25.
    const Case cases[] = {
        {"equal distances: the earlier wins", {{2, 2, 1}, {3, 2, 1}}, 2, 1.0f - 1.5f},
        {"in sight, out of reach", {{2, 2, 3}}, 0, 3.0f - 1.5f},
        {"nearer first, farther last", {{2, 2, 1}, {3, 2, 3}}, 2, 1.5f},
        {"farther first, nearer last", {{2, 2, 3}, {3, 2, 1}}, 3, -0.5f},
        {"no enemy: castle minus the unscaled distance", {}, 0, 15.0f - 0.75f},
        {"behind, dead, allied: none counts", {{2, 2, -1}, {3, 2, 1, 0}, {4, 2, 1, 100, Team::Blue}}, 0, 14.25f},
        {"mobs are enemies", {{2, 2, 1, 100, Team::Mob}}, 2, -0.5f},
        {"sight ends inclusive at the field length", {{2, 2, 16}}, 0, 14.5f},
        {"beyond sight is not seen", {{2, 2, 16.5f}}, 0, 14.25f},
        {"lines 1: own column only", {{2, 3, 1}}, 0, 14.25f, 1},
        {"lines 2 reach a column to each side", {{2, 3, 1}, {3, 1, 1}}, 2, -0.5f, 2},
        {"lines 3 as lines 2", {{2, 3, 1}, {3, 4, 1}}, 2, -0.5f, 3},
        {"stacked units reach farther, inclusive", {{2, 2, 2.5f}}, 2, 1.0f, 1, 2},
    };
    for (const auto& c : cases) {
        Selection s;
        const ServerData::Cards& card = s.Field.Card(ServerData::CardType::Unit, 0.75f, c.Lines);
        BattleUnit& attacker = s.Field.Add({.Id = 1, .Cell = {0, 2}, .Y = 0, .Card = &card});
        // The castle distance is measured from this cell, so the rows without an enemy in sight
        // depend on it.
        attacker.LogicTargetCoords = {7, 2};
        attacker.SamePositionUnitsCount = c.Stacked;
        // The row of the cell is 1 for every enemy whatever its y, which the attack search allows:
        // it reads the column and the logic y, not the row.
        for (const auto& e : c.Enemies) s.Field.Add({.Id = e.Id, .Team = e.Side, .Cell = {1, e.Col}, .Y = e.Y, .Hp = e.Hp});
        s.Targets.SetAttackTarget(attacker);
        const BattleUnit* target = s.Field.Manager.Get(attacker.AttackTarget);
        // 0 can stand for no target because the ids in the table start at 2.
        EXPECT_EQ(target != nullptr ? target->UniqId : 0, c.Target) << c.Name;
        EXPECT_FLOAT_EQ(attacker.NextAttackDistance, c.Next) << c.Name;
    }
}

TEST(AttackTargeting, ClosedChannelsAndIgnoredCards) {
    Selection s;
    const ServerData::Cards& card = s.Field.Card(ServerData::CardType::Unit, 0.75f);
    BattleUnit& attacker = s.Field.Add({.Id = 1, .Cell = {0, 2}, .Y = 0, .Card = &card});
    BattleUnit& enemy = s.Field.Add({.Id = 2, .Team = Team::Red, .Cell = {1, 2}, .Y = 1});
    // In the attacker's column and in its sight but at 14 far beyond its reach of 1.5, so it can't
    // become the target once the nearer enemy is closed.
    BattleUnit& red = s.Field.Add({.Id = 3, .Team = Team::Red, .Cell = {0, 2}, .Y = 14});
    // Walking down gives the search a far end below its start, the case where the limits come in
    // falling order.
    red.LogicDirection = {0, -1, 0};

    // Stale values set by hand: the target has to be cleared although the unit may not attack,
    // while the 42, which no search on this field would give, has to survive.
    attacker.AttackTarget = enemy.Self;
    attacker.NextAttackDistance = 42;
    attacker.AddChannelDisabler(BattleUnitChannelsE::AttackOwner, 1);
    s.Targets.SetAttackTarget(attacker);
    EXPECT_FALSE(attacker.AttackTarget);
    EXPECT_EQ(attacker.NextAttackDistance, 42);

    enemy.AddChannelDisabler(BattleUnitChannelsE::AttackReceiver, 2);
    // FilterAttack does not look at the attacker's own closed channel; that test belongs to
    // SetAttackTarget. So the null here comes from the enemy's closed receiver channel.
    EXPECT_EQ(s.Targets.FilterAttack(attacker).first, nullptr);
    // Red walks -y: it sees the attacker 14 behind it in its own walking sense, 1.5 out of reach.
    const auto [target, next] = s.Targets.FilterAttack(red);
    EXPECT_EQ(target, nullptr);
    // The attacker is in sight, 14 away, so the stop comes off that distance. The 2 is an attack
    // distance of one slot times the slot height.
    EXPECT_FLOAT_EQ(next, 14.0f - 2.0f);
}

}  // namespace
}  // namespace ORV::Battle::Logic

namespace ORV::Battle::Logic {
namespace {

// Builds a talent from a bare conf through the same Create call that reads records, so the cases
// also cover the defaults for fields they leave out.
std::shared_ptr<ServerData::CardTalents> Talent(const Amf& conf) {
    return ServerData::CardTalents::Create(nullptr, Obj({{"id", 1}, {"conf", conf}}));
}

using Testing::Condition;
using Testing::PredicateOf;

// Five enemies of the caster (ids 2..6, y 2, 4, 6, 8, 10 in column 0) and an ally (id 7).
struct TalentField : Selection {
    TalentField() {
        // Added first, so it heads the candidates and is number 0 in the field's list.
        Caster = &Field.Add({.Id = 1, .Cell = {0, 0}, .Y = 0});
        for (int i = 0; i < 5; ++i) {
            // The y is the row times the slot height of 2, so filters that read cells and filters
            // that read distances see the same layout.
            Field.Add({.Id = 2 + i, .Team = Team::Red, .Cell = {1 + i, 0}, .Y = 2.0f * static_cast<float>(1 + i)});
        }
        // In row 1 but column 1: row filters and All pick it up, column filters do not.
        Field.Add({.Id = 7, .Cell = {1, 1}, .Y = 2});
    }
    // The list starts with the caster in it, so a selection that forgot to clear its output would
    // show up as an extra id 1.
    std::vector<std::int32_t> Select(const ServerData::CardTalents& talent, bool* found = nullptr,
                                     const BuffContext* context = nullptr) {
        UnitList targets{Caster};
        const bool any = Targets.SetTalentTargets(talent, *Caster, context, targets, false);
        if (found != nullptr) *found = any;
        return TargetField::Ids(targets);
    }
    BattleUnit* Caster = nullptr;
};

// Drops the caster and the ally 7, which leaves ids 2 to 6.
const Amf EnemyOnly = List({Obj({{"conditions", List({Condition("Relative", {{"Value", "Enemy"}})})}})});
const Amf SelfOnly = List({Obj({{"conditions", List({Condition("Relative", {{"Value", "Self"}})})}})});

// Each row states the filter, predicates, sort and cap of one talent and the ids in their expected
// order.
TEST(TalentTargeting, CountsCapsAndSortsOnlyWhenMoreWereKept) {
    struct Case {
        const char* Name;
        Amf Conf;
        std::vector<std::int32_t> Ids;
    };
    // The enemies stand at distances 2, 4, 6, 8 and 10. Near sorts the farthest first, so a cap of
    // 2 keeps 6 and 5. In the near column row, 2 slots are 4 along y, which takes the caster at 0
    // and the enemies at 2 and 4, but not ally 7 in the next column.
    const Case cases[] = {
        {"Near takes the farthest two",
         Obj({{"targetFilter", Obj({{"choice", "All"}})}, {"targetPredicates", EnemyOnly},
              {"targetSort", Obj({{"choice", "Near"}})}, {"targetCount", 2}}),
         {6, 5}},
        {"Far takes the nearest two",
         Obj({{"targetFilter", Obj({{"choice", "All"}})}, {"targetPredicates", EnemyOnly},
              {"targetSort", Obj({{"choice", "Far"}})}, {"targetCount", 2}}),
         {2, 3}},
        {"Distance descending",
         Obj({{"targetPredicates", EnemyOnly}, {"targetSort", Obj({{"choice", "Distance"}, {"ascending", Flag(false)}})},
              {"targetCount", 1}}),
         {6}},
        {"exactly the count: list order, no sort",
         Obj({{"targetFilter", Obj({{"choice", "Rows"}, {"rows", List({1, 2, 3})}})}, {"targetPredicates", EnemyOnly},
              {"targetSort", Obj({{"choice", "Near"}})}, {"targetCount", 3}}),
         {2, 3, 4}},
        {"no cap keeps candidate order",
         Obj({{"targetPredicates", EnemyOnly}, {"targetSort", Obj({{"choice", "Near"}})}}), {2, 3, 4, 5, 6}},
        {"near column within two rows",
         Obj({{"targetFilter", Obj({{"choice", "NearColumn"}, {"distance", 2}})}}), {1, 2, 3}},
        {"self accepted with talents closed", Obj({{"targetPredicates", SelfOnly}}), {1}},
        {"interactor without a context", Obj({{"targetFilter", Obj({{"choice", "Interactor"}})}}), {}},
    };
    for (const auto& c : cases) {
        TalentField s;
        // Closed in all rows: the ones that expect id 1 pass just because the caster is let off
        // the channel test for itself.
        s.Caster->AddChannelDisabler(BattleUnitChannelsE::TalentReceiver, 9);
        auto talent = Talent(c.Conf);
        EXPECT_EQ(s.Select(*talent), c.Ids) << c.Name;
    }
}

// Units that the check refuses must not count towards the minimum, and a missed minimum yields
// nobody at all.
TEST(TalentTargeting, MinimumCountAndTheCheckDropDeadAndClosedUnits) {
    TalentField s;
    // At counts from 0 in the order of adding, so numbers 1 and 2 are the units with ids 2 and 3.
    s.Field.At(1).Hp = 0;
    s.Field.At(2).AddChannelDisabler(BattleUnitChannelsE::TalentReceiver, 3);
    auto column = Talent(Obj({{"targetFilter", Obj({{"choice", "NearColumn"}, {"distance", 2}})}}));
    EXPECT_EQ(s.Select(*column), (std::vector<std::int32_t>{1}));  // ids 2 (dead) and 3 (closed) dropped

    // Row 3 holds id 4 alone, one unit against a minimum of 2.
    auto needTwo = Talent(Obj({{"targetFilter", Obj({{"choice", "Rows"}, {"rows", List({3})}})},
                               {"minTargetCount", 2}}));
    // Starts as true, so the false below must have been written by the selection.
    bool found = true;
    EXPECT_TRUE(s.Select(*needTwo, &found).empty());
    EXPECT_FALSE(found);
}

// Covers two things at once: the context's cell replaces the caster's, and the mirrored row is
// counted from the far end of the field.
TEST(TalentTargeting, RelativeCellsMirrorRowsFromTheReference) {
    TalentField s;
    // Ten rows, numbered 0 to 9: the context's row 1 plus the relative 1 is 2, and mirrored that
    // is 9 - 2 = 7. With another row count the unit in row 7 would be missed.
    s.Field.Context.FieldSize = {6, 10};
    BattleUnit& onSeven = s.Field.Add({.Id = 8, .Team = Team::Red, .Cell = {7, 3}, .Y = 14});
    (void)onSeven;
    auto talent = Talent(Obj({{"targetFilter", Obj({{"choice", "RelativeCells"},
                                                    {"cells", List({Obj({{"row", 1}, {"col", 0}})})},
                                                    {"mirror", Flag(true)}})}}));
    // Column 3 comes from here; the caster itself stands in column 0, where the mirrored cell
    // holds nobody.
    const BuffContext context{.LogicCoords = {1, 3}, .LogicPosition = {3, 2, 0}};
    EXPECT_EQ(s.Select(*talent, nullptr, &context), (std::vector<std::int32_t>{8}));
}

// The first table varies trigger and hit points without predicates; the two talents after it have
// a living caster, so just the predicates decide.
TEST(TalentTargeting, CasterCheckLetsDeathTriggersCastAtZeroHp) {
    struct Case {
        const char* Trigger;
        std::int32_t Hp;
        bool Passes;
    };
    // The -5 shows that the limit is below 1, not exactly 0.
    const Case cases[] = {{"onDeath", 0, true},         {"onSubunitDeath", 0, true}, {"byCooldown", 0, false},
                          {"byCooldown", 1, true},      {"battleCry", -5, false}};
    for (const auto& c : cases) {
        TalentField s;
        s.Caster->Hp = c.Hp;
        auto talent = Talent(Obj({{"trigger", Obj({{"choice", c.Trigger}})}}));
        EXPECT_EQ(s.Targets.CheckCaster(*talent, *s.Caster, nullptr, false), c.Passes) << c.Trigger << " " << c.Hp;
    }
    TalentField s;
    // One talent uses the single predicate and the other the list, the two places a caster rule
    // can stand. The caster is no mob, so the plain condition refuses it and the one turned round
    // by the trailing true lets it through.
    auto mobOnly = Talent(Obj({{"casterPredicate", PredicateOf({Condition("Relative", {{"Value", "Mob"}})})}}));
    EXPECT_FALSE(s.Targets.CheckCaster(*mobOnly, *s.Caster, nullptr, false));
    auto notMob = Talent(Obj({{"casterPredicates", List({PredicateOf({Condition("Relative", {{"Value", "Mob"}}, true)})})}}));
    EXPECT_TRUE(s.Targets.CheckCaster(*notMob, *s.Caster, nullptr, false));
}

}  // namespace
}  // namespace ORV::Battle::Logic

namespace ORV::Battle::Logic {
namespace {

// A unit placed for one edge case; the acting unit (id 1, Blue, column 2, y 0, walking +y to
// row 7) comes first and reaches 0.75 rows of slot height 2.
struct Spot {
    // Cell and y are given apart and nothing ties them together: cell filters read row and column,
    // distances and the attack search read y. A new entry should keep y at twice the row unless
    // the difference is the point.
    std::int32_t Id;
    std::int32_t Row;
    std::int32_t Col;
    float Y;
    std::int32_t Hp = 100;
    Team Side = Team::Red;
};

// One row type serves both kinds of search. Without a Conf the row runs the attack search and
// compares Ids and Next; with one it runs the talent and compares Ids, plus whichever optional
// fields are set.
struct EdgeRow {
    const char* Name;
    std::vector<Spot> Units;
    std::optional<Amf> Conf{};  // a talent's; none: attack targeting
    std::vector<std::int32_t> Ids{};  // the attack target or the talent's targets
    // Must be set in each row without a Conf, because the loop reads it there without asking.
    std::optional<float> Next{};
    // Taken before the check, so it can hold units that Ids leaves out, such as the dead. A row
    // that sets it needs a targetFilter in its Conf.
    std::optional<std::vector<std::int32_t>> Candidates{};  // what the talent's filter yields
    std::optional<bool> Found{};
    std::optional<bool> Casts{};
    // Runs after all units are placed and just before the search. It is a plain function pointer,
    // so the lambdas in the table can't capture.
    void (*Setup)(Selection&, BattleUnit& actor) = nullptr;
    std::int32_t Lines = 1;
    std::optional<BuffContext> Context{};
};

// Ids 2 to 6 at y 2, 4, 6, 8 and 10 in the actor's column. The default of 0 matches no id, so
// everybody lives.
std::vector<Spot> FiveInColumn(std::int32_t deadId = 0) {
    std::vector<Spot> spots;
    for (std::int32_t i = 0; i < 5; ++i) {
        const std::int32_t id = 2 + i;
        spots.push_back({id, 1 + i, 2, 2.0f * static_cast<float>(1 + i), id == deadId ? 0 : 100});
    }
    return spots;
}

// Each row gets a field of its own, with the actor added first so that it leads the candidate
// lists.
TEST(TargetSelectionEdges, OneTableOfFieldsIdsAndDistances) {
    const Amf near = Obj({{"choice", "Near"}});
    const Amf all = Obj({{"choice", "All"}});
    // Casting and targeting are judged apart: in the row with another trigger at 0 hit points the
    // caster check fails, yet the selection still returns all six units, the dead actor among them
    // as its own target.
    const EdgeRow rows[] = {
        {"equal distances: the earlier wins", {{2, 1, 2, 1}, {3, 1, 2, 1}}, {}, {2}, 1.0f - 1.5f},
        {"in sight, out of reach", {{2, 1, 2, 3}}, {}, {}, 3.0f - 1.5f},
        {"1.0 then 3.0 ahead: the later sets the walk", {{2, 1, 2, 1}, {3, 1, 2, 3}}, {}, {2}, 1.5f},
        {"3.0 then 1.0 ahead", {{2, 1, 2, 3}, {3, 1, 2, 1}}, {}, {3}, -0.5f},
        {"no enemy: the castle point less the unscaled reach", {}, {}, {}, 15.0f - 0.75f},
        {"attack closed keeps the old walk", {{2, 1, 2, 1}}, {}, {}, 42.0f, {}, {}, {},
         [](Selection&, BattleUnit& actor) {
             // An enemy at 1 would give -0.5 if the search ran, so a remaining 42 shows that it
             // was not run.
             actor.NextAttackDistance = 42;
             actor.AddChannelDisabler(BattleUnitChannelsE::AttackOwner, 1);
         }},
        {"attack lines 2 reach a column aside", {{2, 1, 3, 1}}, {}, {2}, -0.5f, {}, {}, {}, nullptr, 2},
        {"attack lines 3 as 2", {{2, 1, 1, 1}}, {}, {2}, -0.5f, {}, {}, {}, nullptr, 3},
        {"count 2 of five by Near: the farthest two", FiveInColumn(),
         Obj({{"targetFilter", all}, {"targetPredicates", EnemyOnly}, {"targetSort", near}, {"targetCount", 2}}),
         {6, 5}},
        {"exactly three: candidate order, unsorted", FiveInColumn(),
         Obj({{"targetFilter", Obj({{"choice", "Rows"}, {"rows", List({1, 2, 3})}})}, {"targetSort", near},
              {"targetCount", 3}}),
         {2, 3, 4}},
        {"minimum 2 with one valid", FiveInColumn(),
         Obj({{"targetFilter", Obj({{"choice", "Rows"}, {"rows", List({3})}})}, {"minTargetCount", 2}}), {}, {},
         std::vector<std::int32_t>{4}, false},
        {"on death at 0 hit points: casts, targets itself", FiveInColumn(),
         Obj({{"trigger", Obj({{"choice", "onDeath"}})}, {"targetPredicates", SelfOnly}}), {1}, {}, {}, true, true,
         [](Selection&, BattleUnit& actor) { actor.Hp = 0; }},
        {"another trigger at 0 hit points does not cast", FiveInColumn(),
         Obj({{"trigger", Obj({{"choice", "byCooldown"}})}}), {1, 2, 3, 4, 5, 6}, {}, {}, {}, false,
         [](Selection&, BattleUnit& actor) { actor.Hp = 0; }},
        {"self with talents closed", FiveInColumn(), Obj({{"targetPredicates", SelfOnly}}), {1}, {}, {}, true, {},
         [](Selection&, BattleUnit& actor) { actor.AddChannelDisabler(BattleUnitChannelsE::TalentReceiver, 1); }},
        {"relative cells mirrored to row 7 of 10", {{2, 7, 3, 14}, {3, 2, 3, 4}},
         Obj({{"targetFilter", Obj({{"choice", "RelativeCells"}, {"cells", List({Obj({{"row", 1}, {"col", 0}})})},
                                    {"mirror", Flag(true)}})}}),
         {2}, {}, std::vector<std::int32_t>{2}, true, {},
         [](Selection& s, BattleUnit&) { s.Field.Context.FieldSize = {6, 10}; }, 1,
         BuffContext{.LogicCoords = {1, 3}, .LogicPosition = {3, 2, 0}}},
        {"near column 2: the dead are candidates, the check drops them", FiveInColumn(3),
         Obj({{"targetFilter", Obj({{"choice", "NearColumn"}, {"distance", 2}})}}), {1, 2}, {},
         std::vector<std::int32_t>{1, 2, 3}, true},
        {"interactor without a context", FiveInColumn(), Obj({{"targetFilter", Obj({{"choice", "Interactor"}})}}), {},
         {}, std::vector<std::int32_t>{}, false},
        {"interactor of a context without one", FiveInColumn(),
         Obj({{"targetFilter", Obj({{"choice", "Interactor"}})}}), {}, {}, std::vector<std::int32_t>{}, false, {},
         nullptr, 1, BuffContext{}},
    };
    for (const EdgeRow& row : rows) {
        Selection s;
        const ServerData::Cards& card = s.Field.Card(ServerData::CardType::Unit, 0.75f, row.Lines);
        BattleUnit& actor = s.Field.Add({.Id = 1, .Cell = {0, 2}, .Y = 0, .Card = &card});
        actor.LogicTargetCoords = {7, 2};
        for (const Spot& u : row.Units) {
            s.Field.Add({.Id = u.Id, .Team = u.Side, .Cell = {u.Row, u.Col}, .Y = u.Y, .Hp = u.Hp});
        }
        if (row.Setup != nullptr) row.Setup(s, actor);
        // Null and an empty context are different inputs: the first skips the interactor lookup,
        // the second looks up a handle that leads to no unit. The last two rows of the table cover
        // one each.
        const BuffContext* context = row.Context ? &*row.Context : nullptr;
        if (!row.Conf) {
            s.Targets.SetAttackTarget(actor);
            const BattleUnit* target = s.Field.Manager.Get(actor.AttackTarget);
            EXPECT_EQ(target != nullptr ? std::vector<std::int32_t>{target->UniqId} : std::vector<std::int32_t>{}, row.Ids)
                << row.Name;
            EXPECT_FLOAT_EQ(actor.NextAttackDistance, *row.Next) << row.Name;
            // Attack rows have no talent to build, and the code below would read an empty Conf.
            continue;
        }
        auto talent = Talent(*row.Conf);
        // Filled beforehand, so rows that expect nobody also prove that the old content is
        // cleared.
        UnitList targets{&actor};
        const bool found = s.Targets.SetTalentTargets(*talent, actor, context, targets, false);
        EXPECT_EQ(TargetField::Ids(targets), row.Ids) << row.Name;
        // Holds for all talent rows: the answer is true exactly when the list is not empty, a
        // missed minimum included.
        EXPECT_EQ(found, !row.Ids.empty()) << row.Name;
        if (row.Found) {
            EXPECT_EQ(found, *row.Found) << row.Name;
        }
        if (row.Casts) {
            EXPECT_EQ(s.Targets.CheckCaster(*talent, actor, context, false), *row.Casts) << row.Name;
        }
        if (row.Candidates) {
            const auto* filter = talent->Conf->TargetFilter.get();
            UnitList candidates;
            // Starts empty because Filter appends. Calling it directly shows what the filter alone
            // yields, before check, cap and sort.
            s.Targets.Filter(filter->TargetFilterType(), filter, actor, context, candidates);
            EXPECT_EQ(TargetField::Ids(candidates), *row.Candidates) << row.Name;
        }
    }
}

}  // namespace
}  // namespace ORV::Battle::Logic

namespace ORV::Battle::Logic {
namespace {

// n units in list order whose keys repeat (hit points 10, 20, 30, ...; y 0, 2, 4 by thirds), so
// every sort meets long runs of equal keys.
struct SortField : Selection {
    // Ids follow the place in the list, so equal keys are in candidate order exactly when their
    // ids rise. Hit points run 10, 40, 30, 20 and repeat, since i * 7 modulo 4 goes 0, 3, 2, 1.
    explicit SortField(std::int32_t n) {
        for (std::int32_t i = 0; i < n; ++i) {
            BattleUnit& unit = Field.Add({.Id = i + 1, .Cell = {i % 8, i % 6}, .Y = 2.0f * static_cast<float>(i % 3),
                                          .Hp = 10 * (1 + (i * 7) % 4)});
            // The address is kept while more units are added, so the field must not move units it
            // already holds.
            List.push_back(&unit);
        }
    }
    // Sorts a copy, so a second call starts again from list order and differs from the first just
    // through the random state.
    std::vector<std::int32_t> Sorted(SortE kind, const ServerData::TargetSorts* record) {
        UnitList units = List;
        // Puts the reference point at the origin, which the distance checks in the tests also
        // measure from.
        const BuffContext origin{};
        Targets.SortTargets(kind, record, *List.front(), &origin, units);
        return TargetField::Ids(units);
    }
    UnitList List;
};

// Compares neighbours in the result instead of a stored list: if each pair is in order and equal
// keys have rising ids, the whole list is in order and the sort is stable.
TEST(TargetSorting, EqualKeysKeepCandidateOrderForEveryLength) {
    const auto hpUp = ServerData::TargetSorts::Create(nullptr, Obj({{"choice", "Hp"}, {"ascending", Flag(true)}}));
    const auto hpDown = ServerData::TargetSorts::Create(nullptr, Obj({{"choice", "Hp"}, {"ascending", Flag(false)}}));
    const auto distUp =
        ServerData::TargetSorts::Create(nullptr, Obj({{"choice", "Distance"}, {"ascending", Flag(true)}}));
    struct Case {
        const char* Name;
        SortE Kind;
        const ServerData::TargetSorts* Record;
        bool ByHp;
        bool Ascending;
    };
    // Near and Far take no record and fix their own direction, so null is a proper input for them;
    // the other two kinds read the direction from the record.
    const Case cases[] = {{"hp ascending", SortE::Hp, hpUp.get(), true, true},
                          {"hp descending", SortE::Hp, hpDown.get(), true, false},
                          {"distance ascending", SortE::Distance, distUp.get(), false, true},
                          {"near: farthest first", SortE::Near, nullptr, false, false},
                          {"far: nearest first", SortE::Far, nullptr, false, true}};
    std::vector<std::int32_t> lengths;
    // The short lengths cover uneven tails and both odd and even numbers of passes: 2 units take
    // one pass, 4 take two, 5 to 8 take three. That decides in which of the two buffers the result
    // ends.
    for (std::int32_t n = 1; n <= 40; ++n) lengths.push_back(n);
    // Long enough for many merge passes, with runs of equal keys longer than a pass.
    for (std::int32_t n : {150, 1200}) lengths.push_back(n);
    for (std::int32_t n : lengths) {
        for (const Case& c : cases) {
            SortField s(n);
            const auto ids = s.Sorted(c.Kind, c.Record);
            // Stops the test on a wrong length, since the ids below are used as places in the
            // list.
            ASSERT_EQ(ids.size(), static_cast<std::size_t>(n)) << c.Name;
            for (std::size_t i = 1; i < ids.size(); ++i) {
                // Ids start at 1 and places in the list at 0.
                const BattleUnit& a = *s.List[static_cast<std::size_t>(ids[i - 1] - 1)];
                const BattleUnit& b = *s.List[static_cast<std::size_t>(ids[i] - 1)];
                const float ka = c.ByHp ? static_cast<float>(a.Hp) : LogicDistance(a.LogicPosition, {0, 0, 0});
                const float kb = c.ByHp ? static_cast<float>(b.Hp) : LogicDistance(b.LogicPosition, {0, 0, 0});
                if (ka == kb) {
                    EXPECT_LT(ids[i - 1], ids[i]) << c.Name << " n=" << n << " at " << i;
                } else {
                    EXPECT_EQ(ka < kb, c.Ascending) << c.Name << " n=" << n << " at " << i;
                }
            }
        }
    }
}

// A NaN compared with a plain less-than would leave the order undefined, so the keys here mix two
// of them in between numbers.
TEST(TargetSorting, NaNKeysSortLastBothWays) {
    const auto up = ServerData::TargetSorts::Create(nullptr, Obj({{"choice", "Distance"}, {"ascending", Flag(true)}}));
    const auto down =
        ServerData::TargetSorts::Create(nullptr, Obj({{"choice", "Distance"}, {"ascending", Flag(false)}}));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Ids 1 to 6 in this order. Rising gives 3 and 6 at 2, then 1 at 4 and 5 at 6; falling gives
    // 5, 1, then 3 and 6. The ties keep 3 before 6 both ways, and the NaN units 2 and 4 close both
    // lists in their own order.
    const float ys[] = {4, nan, 2, nan, 6, 2};
    struct Case {
        const ServerData::TargetSorts* Record;
        std::vector<std::int32_t> Ids;
    };
    const Case cases[] = {{up.get(), {3, 6, 1, 5, 2, 4}}, {down.get(), {5, 1, 3, 6, 2, 4}}};
    for (const Case& c : cases) {
        Selection s;
        UnitList units;
        for (std::int32_t i = 0; i < 6; ++i) {
            units.push_back(&s.Field.Add({.Id = i + 1, .Cell = {0, 0}, .Y = ys[i]}));
            // Leaves y as the whole distance from the origin, so the keys are the numbers in the
            // table.
            units.back()->LogicPosition.X = 0;
        }
        const BuffContext origin{};
        s.Targets.SortTargets(SortE::Distance, c.Record, *units.front(), &origin, units);
        EXPECT_EQ(TargetField::Ids(units), c.Ids);
    }
}

// Clients stay in step if equal seeds and equal lists give equal orders and use up equally many
// draws; both are checked.
TEST(TargetSorting, ShufflesFollowTheSharedSeedAndContinueItsSequence) {
    // Two clients with the same seed and candidates.
    SortField blue(12);
    SortField red(12);
    blue.Field.Context.Rand.Seed(777);
    red.Field.Context.Rand.Seed(777);
    const auto first = blue.Sorted(SortE::Shuffle, nullptr);
    EXPECT_EQ(red.Sorted(SortE::Shuffle, nullptr), first);
    // Twelve units need one draw for each place from the last down to the second: eleven.
    EXPECT_EQ(blue.Field.Context.Rand.Draws(), 11u);
    const auto second = blue.Sorted(SortE::Shuffle, nullptr);
    EXPECT_EQ(red.Sorted(SortE::Shuffle, nullptr), second);
    EXPECT_NE(second, first);  // the second draws on from the first, it does not restart
    // Equal orders alone would not show a client that drew once too often; the next random event
    // in the battle would then differ.
    EXPECT_EQ(blue.Field.Context.Rand.State(), red.Field.Context.Rand.State());

    // Seeding again replays the first order, so the sort takes nothing from outside the generator.
    red.Field.Context.Rand.Seed(777);
    EXPECT_EQ(red.Sorted(SortE::Shuffle, nullptr), first);
    red.Field.Context.Rand.Seed(778);
    EXPECT_NE(red.Sorted(SortE::Shuffle, nullptr), first);
    // One candidate or none: nothing to draw.
    SortField one(1);
    // The shuffle loop needs at least two units, so a list of one leaves the shared sequence where
    // it was.
    one.Sorted(SortE::Shuffle, nullptr);
    EXPECT_EQ(one.Field.Context.Rand.Draws(), 0u);
}

}  // namespace
}  // namespace ORV::Battle::Logic

namespace ORV::Battle::Logic {
namespace {

using Item = ServerData::PredicateRecords::PredicateConditionItem;
using PredicateStruct = ServerData::PredicateRecords::PredicateStruct;

// A has-units condition `depth` deep whose innermost predicate asks for the caster itself.
Amf HasUnitsChain(std::int32_t depth) {
    // Builds the nesting from the inside out. Each level asks whether some unit on the field
    // fulfils the level below, and the innermost is fulfilled by the caster, so without a depth
    // limit the chain would hold at any depth as long as the caster is there.
    if (depth == 0) return Obj({{"condition", Obj({{"choice", "Relative"}, {"Value", "Self"}})}});
    return Obj({{"condition", Obj({{"choice", "HasUnits"},
                                   {"filter", Obj({{"choice", "All"}})},
                                   {"predicates", List({Obj({{"conditions", List({HasUnitsChain(depth - 1)})}})})}})}});
}

// Wraps one condition in a predicate and asks it with the caster as both target and caster,
// without a context.
bool Holds(Selection& s, const std::shared_ptr<const Item>& item, const BattleUnit& caster) {
    PredicateStruct predicate;
    predicate.Conditions.push_back(item);
    return s.Predicates.Check(predicate, caster, caster, nullptr, false);
}

// The limit lies between 8 and 9. The chain itself would hold at 9 too, so the false comes from
// the limit and not from the field.
TEST(TargetSelectionBadInput, NestedHasUnitsDeeperThanEightAnswerFalse) {
    struct Case {
        std::int32_t Depth;
        bool Holds;
    };
    for (const Case c : {Case{1, true}, Case{8, true}, Case{9, false}, Case{12, false}}) {
        Platform::LogCapture log;
        Selection s;
        BattleUnit& caster = s.Field.Add({.Id = 1});
        const std::shared_ptr<const Item> chain = Item::Create(nullptr, HasUnitsChain(c.Depth));
        // The same row is asked three times, yet a single warning may appear for it.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Holds(s, chain, caster), c.Holds) << c.Depth;
        // One warning per row however often it is met.
        EXPECT_EQ(log.Texts(Platform::LogLevel::Warning).size(), c.Holds ? 0u : 1u) << c.Depth;
    }
}

// A condition that contains itself has no innermost level, so just the guard ends it.
TEST(TargetSelectionBadInput, ASelfReachingHasUnitsEndsWithOneWarning) {
    Platform::LogCapture log;
    Selection s;
    BattleUnit& caster = s.Field.Add({.Id = 1});
    s.Field.Add({.Id = 2});
    const std::shared_ptr<const Item> item = Item::Create(nullptr, HasUnitsChain(1));
    // Records are read-only and a loop can't be written as nested content, so the finished record
    // is patched through a const_cast. The object was not created const by the test, and the patch
    // stays within it.
    auto* record = const_cast<Item::HasUnitsCondition*>(item->ConditionAsHasUnits());
    auto loop = std::make_shared<PredicateStruct>();
    loop->Conditions.push_back(item);
    record->Predicates = {loop};  // the condition now asks for itself
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Holds(s, item, caster));
    EXPECT_EQ(log.Texts(Platform::LogLevel::Warning).size(), 1u);
    // The item holds the record, the record the predicate, and the predicate the item again. With
    // shared pointers such a ring would not be freed.
    record->Predicates.clear();  // break the ownership cycle
}

// Counts the selections a has-units condition asks for and hands them on.
class CountingSelector final : public IUnitSelector {
public:
    // Keeps a reference, so the selector it wraps has to outlive it.
    explicit CountingSelector(IUnitSelector& inner) : _inner(inner) {}
    std::int64_t Calls = 0;
    bool SetTargets(ServerData::TargetFilters::TargetFilterE filterType, const ServerData::TargetFilters* filter,
                    CandidateCheck check, ServerData::TargetSorts::TargetSortE sortType,
                    const ServerData::TargetSorts* sort, std::int32_t count, const BattleUnit& caster,
                    const BuffContext* context, UnitList& targets, bool needLogs) override {
        ++Calls;
        // Passes everything on unchanged, so the counted run gives the same answers as an
        // uncounted one.
        return _inner.SetTargets(filterType, filter, check, sortType, sort, count, caster, context, targets, needLogs);
    }

private:
    IUnitSelector& _inner;
};

// Each level tests every unit again, so on a full field a loop would take units^8 tests; the
// candidate budget of one outermost check ends it, and the selections it asked for show it.
TEST(TargetSelectionBadInput, ASelfReachingHasUnitsOnAFullFieldEnds) {
    using Talents::Predicates::Conditions::HasUnitsPredicateCondition;
    Platform::LogCapture log;
    Selection s;
    CountingSelector counting(s.Targets);
    // Replaces the selector that Selection set up, so has-units conditions from here on go through
    // the counter.
    s.Factory.SetSelector(&counting);
    BattleUnit& caster = s.Field.Add({.Id = 1});
    // With the caster that makes thirty units, enough for the tests to multiply from level to
    // level.
    for (std::int32_t id = 2; id <= 30; ++id) s.Field.Add({.Id = id, .Cell = {id % 4, id % 6}});
    const std::shared_ptr<const Item> item = Item::Create(nullptr, HasUnitsChain(1));
    auto* record = const_cast<Item::HasUnitsCondition*>(item->ConditionAsHasUnits());
    auto loop = std::make_shared<PredicateStruct>();
    loop->Conditions.push_back(item);
    record->Predicates = {loop};
    for (int i = 0; i < 2; ++i) {
        // Reset for each round, so the limits below apply to one outermost check. The second round
        // also shows that the budget is given out anew and not used up by the first.
        counting.Calls = 0;
        EXPECT_FALSE(Holds(s, item, caster));
        // Every nested selection starts inside a candidate test, so the budget bounds them.
        EXPECT_GE(counting.Calls, HasUnitsPredicateCondition::MaxDepth) << i;
        // The one extra call is the outermost selection, which does not start inside a candidate
        // test.
        EXPECT_LE(counting.Calls, HasUnitsPredicateCondition::MaxCandidateChecks + 1) << i;
    }
    // One warning for the row, however often and however deep it was met.
    EXPECT_EQ(log.Texts(Platform::LogLevel::Warning),
              std::vector<std::string>{"#predicate# HasUnits conditions nest deeper than 8"});
    record->Predicates.clear();
}

// A distance that is not finite must widen the filter to no limit, neither dropping everybody nor
// letting a NaN comparison decide.
TEST(TargetSelectionBadInput, NonFiniteDistancesLimitNothingWithOneWarningPerRow) {
    Platform::LogCapture log;
    TalentField s;
    // Content reads finite numbers; a record patched afterwards stands for a faulty one.
    auto row = [](const char* kind) {
        return ServerData::TargetFilters::Create(nullptr, Obj({{"choice", kind}, {"distance", 1}}));
    };
    // Covers plus infinity, NaN and minus infinity on three kinds of filter. Minus infinity
    // matters by itself: taken as a limit, it would let nobody through.
    auto nearInf = row("Near");
    const_cast<ServerData::TargetFilters::NearTargetFilter*>(nearInf->DataAsNear())->Distance =
        std::numeric_limits<float>::infinity();
    auto farNan = row("Far");
    const_cast<ServerData::TargetFilters::FarTargetFilter*>(farNan->DataAsFar())->Distance =
        std::numeric_limits<float>::quiet_NaN();
    auto columnInf = row("NearColumn");
    const_cast<ServerData::TargetFilters::NearColumnTargetFilter*>(columnInf->DataAsNearColumn())->Distance =
        -std::numeric_limits<float>::infinity();
    const std::vector<std::int32_t> everyone{1, 2, 3, 4, 5, 6, 7};
    struct Case {
        FilterE Kind;
        const ServerData::TargetFilters* Record;
        std::vector<std::int32_t> Ids;
    };
    // The column filter loses its distance limit but not its column, so ally 7 stays out of the
    // last row.
    const Case cases[] = {{FilterE::Near, nearInf.get(), everyone},
                          {FilterE::Far, farNan.get(), everyone},
                          {FilterE::NearColumn, columnInf.get(), {1, 2, 3, 4, 5, 6}}};
    // The second round meets the same three rows again and must add no warning.
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            // A new list for each case, since Filter appends to what is there.
            UnitList units;
            s.Targets.Filter(c.Kind, c.Record, *s.Caster, nullptr, units);
            EXPECT_EQ(TargetField::Ids(units), c.Ids) << static_cast<int>(c.Kind);
        }
    }
    EXPECT_EQ(log.Texts(Platform::LogLevel::Warning).size(), 3u);
}

// Handles in a collision list or a context can outlive their unit. Such a handle has to read as
// nobody, while the live ones around it keep their order.
TEST(TargetSelectionBadInput, StaleHandlesReadAsNone) {
    TalentField s;
    // Copied while the unit exists, because the unit must not be read once it is freed. This is id
    // 3, between ids 2 and 4 in the collision list.
    const UnitHandle gone = s.Field.At(2).Self;
    s.Caster->NewCollisions = {s.Field.At(1).Self, gone, s.Field.At(3).Self};
    const BuffContext context{.Interactor = gone};
    s.Field.Manager.Arena.Free(gone);
    UnitList units;
    s.Targets.Filter(FilterE::NewCollisions, nullptr, *s.Caster, nullptr, units);
    EXPECT_EQ(TargetField::Ids(units), (std::vector<std::int32_t>{2, 4}));
    // Filter appends, so the ids from the first call would otherwise hide whether the second one
    // added anything.
    units.clear();
    s.Targets.Filter(FilterE::Interactor, nullptr, *s.Caster, &context, units);
    EXPECT_TRUE(units.empty());
}

// A condition asks whether enough units exist, so their order can't matter to it. Drawing random
// numbers there would move the shared sequence by merely asking.
TEST(TargetSelectionDecisions, HasUnitsCountsWithoutSortingOrDrawing) {
    TalentField s;
    s.Field.Context.Rand.Seed(5);
    const auto item = Item::Create(
        nullptr, Obj({{"condition", Obj({{"choice", "HasUnits"}, {"filter", Obj({{"choice", "All"}})},
                                         {"sort", Obj({{"choice", "Shuffle"}})}, {"count", 3}})}}));
    EXPECT_TRUE(Holds(s, item, *s.Caster));
    // Seven units against a count of 3 would make a capped selection sort, so zero draws show that
    // the condition asked for none.
    EXPECT_EQ(s.Field.Context.Rand.Draws(), 0u);
    // The same selection as a talent's shuffles and draws.
    UnitList targets;
    const auto shuffle = ServerData::TargetSorts::Create(nullptr, Obj({{"choice", "Shuffle"}}));
    // An empty check refuses nobody, so all seven are kept. With a cap of 3 the selection cuts,
    // hence sorts, and the shuffle draws.
    s.Targets.SetTargets(FilterE::All, nullptr, CandidateCheck{}, SortE::Shuffle, shuffle.get(), 3, *s.Caster,
                         nullptr, targets, false);
    EXPECT_GT(s.Field.Context.Rand.Draws(), 0u);
}

}  // namespace
}  // namespace ORV::Battle::Logic
