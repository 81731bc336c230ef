#include "battle/targeting/battle_target_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/predicates/predicate_condition_factory.h"
#include "battle/predicates/predicate_manager.h"
#include "battle/predicates/testing/target_field.h"
#include "data/content/test_amf.h"

namespace ORV::Battle::Logic {
namespace {

using namespace ORV::Data::Testing;
using Testing::PlacedUnit;
using Testing::TargetField;
using FilterE = ServerData::TargetFilters::TargetFilterE;
using SortE = ServerData::TargetSorts::TargetSortE;

// A field of slot height 2 with its selection services.
struct Selection {
    explicit Selection(float slotHeight = 2.0f, float verticalOffset = 0.5f)
        : Field(slotHeight),
          Factory(Field.Manager),
          Predicates(Factory),
          Targets(Field.Manager, Predicates, Field.Slots, Field.Context, verticalOffset) {
        Factory.SetSelector(&Targets);
    }
    TargetField Field;
    Talents::Predicates::PredicateConditionFactory Factory;
    Talents::Predicates::PredicateManager Predicates;
    BattleTargetManager Targets;
};

struct Enemy {
    std::int32_t Id;
    std::int32_t Col;
    float Y;
    std::int32_t Hp = 100;
    Team Side = Team::Red;
};

TEST(AttackTargeting, NearestInReachAndTheLastInSightSetTheWalk) {
    // The attacker stands at column 2, y 0, walking +y; reach is 0.75 rows x 2 = 1.5, sight 8 x 2.
    // The castle point is row 7 (y 14) plus half a slot: 15, minus the unscaled 0.75.
    struct Case {
        const char* Name;
        std::vector<Enemy> Enemies;
        std::int32_t Target;  // 0: none
        float Next;
        std::int32_t Lines = 1;
        std::int32_t Stacked = 0;
    };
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
        attacker.LogicTargetCoords = {7, 2};
        attacker.SamePositionUnitsCount = c.Stacked;
        for (const auto& e : c.Enemies) s.Field.Add({.Id = e.Id, .Team = e.Side, .Cell = {1, e.Col}, .Y = e.Y, .Hp = e.Hp});
        s.Targets.SetAttackTarget(attacker);
        const BattleUnit* target = s.Field.Manager.Get(attacker.AttackTarget);
        EXPECT_EQ(target != nullptr ? target->UniqId : 0, c.Target) << c.Name;
        EXPECT_FLOAT_EQ(attacker.NextAttackDistance, c.Next) << c.Name;
    }
}

TEST(AttackTargeting, ClosedChannelsAndIgnoredCards) {
    Selection s;
    const ServerData::Cards& card = s.Field.Card(ServerData::CardType::Unit, 0.75f);
    BattleUnit& attacker = s.Field.Add({.Id = 1, .Cell = {0, 2}, .Y = 0, .Card = &card});
    BattleUnit& enemy = s.Field.Add({.Id = 2, .Team = Team::Red, .Cell = {1, 2}, .Y = 1});
    BattleUnit& red = s.Field.Add({.Id = 3, .Team = Team::Red, .Cell = {0, 2}, .Y = 14});
    red.LogicDirection = {0, -1, 0};

    attacker.AttackTarget = enemy.Self;
    attacker.NextAttackDistance = 42;
    attacker.AddChannelDisabler(BattleUnitChannelsE::AttackOwner, 1);
    s.Targets.SetAttackTarget(attacker);
    EXPECT_FALSE(attacker.AttackTarget);
    EXPECT_EQ(attacker.NextAttackDistance, 42);

    enemy.AddChannelDisabler(BattleUnitChannelsE::AttackReceiver, 2);
    EXPECT_EQ(s.Targets.FilterAttack(attacker).first, nullptr);
    // Red walks -y: it sees the attacker 14 behind it in its own walking sense, 1.5 out of reach.
    const auto [target, next] = s.Targets.FilterAttack(red);
    EXPECT_EQ(target, nullptr);
    EXPECT_FLOAT_EQ(next, 14.0f - 2.0f);
}

}  // namespace
}  // namespace ORV::Battle::Logic

namespace ORV::Battle::Logic {
namespace {

std::shared_ptr<ServerData::CardTalents> Talent(const Amf& conf) {
    return ServerData::CardTalents::Create(nullptr, Obj({{"id", 1}, {"conf", conf}}));
}

Amf Condition(const char* choice, std::initializer_list<std::pair<const std::string, Amf>> fields = {},
              bool invert = false) {
    Amf condition = Obj({{"choice", choice}});
    for (const auto& [key, value] : fields) condition[key] = value;
    return Obj({{"condition", condition}, {"invert", Flag(invert)}});
}

Amf PredicateOf(std::initializer_list<Amf> conditions, const char* checkType = "And") {
    return Obj({{"conditions", List(conditions)}, {"checkType", checkType}});
}

// Five enemies of the caster (ids 2..6, y 2, 4, 6, 8, 10 in column 0) and an ally (id 7).
struct TalentField : Selection {
    TalentField() {
        Caster = &Field.Add({.Id = 1, .Cell = {0, 0}, .Y = 0});
        for (int i = 0; i < 5; ++i) {
            Field.Add({.Id = 2 + i, .Team = Team::Red, .Cell = {1 + i, 0}, .Y = 2.0f * static_cast<float>(1 + i)});
        }
        Field.Add({.Id = 7, .Cell = {1, 1}, .Y = 2});
    }
    std::vector<std::int32_t> Select(const ServerData::CardTalents& talent, bool* found = nullptr,
                                     const BuffContext* context = nullptr) {
        UnitList targets{Caster};
        const bool any = Targets.SetTalentTargets(talent, *Caster, context, targets, false);
        if (found != nullptr) *found = any;
        return TargetField::Ids(targets);
    }
    BattleUnit* Caster = nullptr;
};

const Amf EnemyOnly = List({Obj({{"conditions", List({Condition("Relative", {{"Value", "Enemy"}})})}})});
const Amf SelfOnly = List({Obj({{"conditions", List({Condition("Relative", {{"Value", "Self"}})})}})});

TEST(TalentTargeting, CountsCapsAndSortsOnlyWhenMoreWereKept) {
    struct Case {
        const char* Name;
        Amf Conf;
        std::vector<std::int32_t> Ids;
    };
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
        s.Caster->AddChannelDisabler(BattleUnitChannelsE::TalentReceiver, 9);
        auto talent = Talent(c.Conf);
        EXPECT_EQ(s.Select(*talent), c.Ids) << c.Name;
    }
}

TEST(TalentTargeting, MinimumCountAndTheCheckDropDeadAndClosedUnits) {
    TalentField s;
    s.Field.At(1).Hp = 0;
    s.Field.At(2).AddChannelDisabler(BattleUnitChannelsE::TalentReceiver, 3);
    auto column = Talent(Obj({{"targetFilter", Obj({{"choice", "NearColumn"}, {"distance", 2}})}}));
    EXPECT_EQ(s.Select(*column), (std::vector<std::int32_t>{1}));  // ids 2 (dead) and 3 (closed) dropped

    auto needTwo = Talent(Obj({{"targetFilter", Obj({{"choice", "Rows"}, {"rows", List({3})}})},
                               {"minTargetCount", 2}}));
    bool found = true;
    EXPECT_TRUE(s.Select(*needTwo, &found).empty());
    EXPECT_FALSE(found);
}

TEST(TalentTargeting, RelativeCellsMirrorRowsFromTheReference) {
    TalentField s;
    s.Field.Context.FieldSize = {6, 10};
    BattleUnit& onSeven = s.Field.Add({.Id = 8, .Team = Team::Red, .Cell = {7, 3}, .Y = 14});
    (void)onSeven;
    auto talent = Talent(Obj({{"targetFilter", Obj({{"choice", "RelativeCells"},
                                                    {"cells", List({Obj({{"row", 1}, {"col", 0}})})},
                                                    {"mirror", Flag(true)}})}}));
    const BuffContext context{.LogicCoords = {1, 3}, .LogicPosition = {3, 2, 0}};
    EXPECT_EQ(s.Select(*talent, nullptr, &context), (std::vector<std::int32_t>{8}));
}

TEST(TalentTargeting, CasterCheckLetsDeathTriggersCastAtZeroHp) {
    struct Case {
        const char* Trigger;
        std::int32_t Hp;
        bool Passes;
    };
    const Case cases[] = {{"onDeath", 0, true},         {"onSubunitDeath", 0, true}, {"byCooldown", 0, false},
                          {"byCooldown", 1, true},      {"battleCry", -5, false}};
    for (const auto& c : cases) {
        TalentField s;
        s.Caster->Hp = c.Hp;
        auto talent = Talent(Obj({{"trigger", Obj({{"choice", c.Trigger}})}}));
        EXPECT_EQ(s.Targets.CheckCaster(*talent, *s.Caster, nullptr, false), c.Passes) << c.Trigger << " " << c.Hp;
    }
    TalentField s;
    auto mobOnly = Talent(Obj({{"casterPredicate", PredicateOf({Condition("Relative", {{"Value", "Mob"}})})}}));
    EXPECT_FALSE(s.Targets.CheckCaster(*mobOnly, *s.Caster, nullptr, false));
    auto notMob = Talent(Obj({{"casterPredicates", List({PredicateOf({Condition("Relative", {{"Value", "Mob"}}, true)})})}}));
    EXPECT_TRUE(s.Targets.CheckCaster(*notMob, *s.Caster, nullptr, false));
}

}  // namespace
}  // namespace ORV::Battle::Logic
