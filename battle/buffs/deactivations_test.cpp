// End rules: when each kind lets its buff end, driven through the holder's frame points.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "battle/buffs/buff.h"
#include "battle/buffs/deactivations.h"
#include "battle/buffs/testing/buff_rig.h"
#include "battle/buffs/testing/buff_rows.h"
#include "core/events/streams.h"
#include "core/events/sync_event.h"
#include "data/content/test_amf.h"

namespace {

using namespace ORV::Battle;
using namespace ORV::Battle::Testing;
using ORV::Battle::Logic::BattleUnitStatesE;
using ORV::Data::Testing::Flag;
using ORV::Data::Testing::List;
using ORV::Data::Testing::Obj;
using Streams = Modules::Streams::Core::Streams;

// Members are built in the order they are declared: the rig first, then the field through the
// comma expression, then the units. Caster and Target are both Blue and Enemy is Red, which the
// castle and column cases rely on.
struct World {
    BuffRig Rig;
    bool Field = (Rig.UseField(), true);  // the column rule filters over the field's context
    RigUnit Caster = Rig.AddUnit(Logic::Team::Blue);
    RigUnit Target = Rig.AddUnit(Logic::Team::Blue);
    RigUnit Enemy = Rig.AddUnit(Logic::Team::Red);
};

// Receiver stays unset, which the castle rule reads as a hit on a castle. The hit goes through the
// hub, not through a unit's own event.
void CastleHit(const Logic::BattleUnit& attacker) {
    Logic::BattleUnitDamageInfo hit;
    hit.Attacker = attacker.Self;
    Streams::Raise(SyncEvent::BattleUnitDamage, hit);
}

class RulesTest : public ::testing::Test {
protected:
    // The hub is static and shared by all tests, so a listener left over from one would hear the
    // events of the next.
    void SetUp() override { Streams::ResetForTests(); }
    void TearDown() override { Streams::ResetForTests(); }
};

// Each case applies one buff, lets it run to frame 4, fires its event and looks again at frame 6.
// The false cases matter as much as the true ones: one impact only lowers a count of 2 to 1, and
// 20 damage stays below 30. The OutStates case relies on the rig's units starting in Spawn.
TEST_F(RulesTest, EachKindEndsItsBuffAtTheFrameItsEventComes) {
    struct Case {
        const char* Name;
        Amf Deactivation;
        std::function<void(World&)> Event;  // at frame 5, before the buffs tick
        bool Ends;                          // gone in frame 6 (read at the next tick)
    } cases[] = {
        {"attack count 1 ends after the first impact", Kind("byAttack", {{"attackCount", 1}}),
         [](World& w) { w.Target.Unit->AttackImpactEvent(*w.Target.Unit); }, true},
        {"attack count 2 needs two impacts", Kind("byAttack", {{"attackCount", 2}}),
         [](World& w) { w.Target.Unit->AttackImpactEvent(*w.Target.Unit); }, false},
        {"damage sum 0 ends on the first damage", Kind("onAttacked", {{"damageSum", 0}}),
         [](World& w) { w.Target.Unit->TakeDamage(*w.Enemy.Unit, 0, 5); }, true},
        {"damage sum 30 is not reached by 20", Kind("onAttacked", {{"damageSum", 30}}),
         [](World& w) { w.Target.Unit->TakeDamage(*w.Enemy.Unit, 20, 5); }, false},
        {"Any in InStates ends at the first change",
         Kind("onStateChanged", {{"inStates", List({Obj({{"state", "Any"}})})}}),
         [](World& w) { w.Target.Unit->SetState(BattleUnitStatesE::Idle, 5); }, true},
        {"a state left in OutStates ends",
         Kind("onStateChanged", {{"outStates", List({Obj({{"state", "Spawn"}})})}}),
         [](World& w) { w.Target.Unit->SetState(BattleUnitStatesE::Idle, 5); }, true},
        {"another state does not end",
         Kind("onStateChanged", {{"inStates", List({Obj({{"state", "Attack"}})})}}),
         [](World& w) { w.Target.Unit->SetState(BattleUnitStatesE::Idle, 5); }, false},
        {"own side hitting the enemy castle does not end", Kind("onCastleDamaged"),
         [](World& w) { CastleHit(*w.Caster.Unit); }, false},
        {"the other side hitting a castle ends", Kind("onCastleDamaged"),
         [](World& w) { CastleHit(*w.Enemy.Unit); }, true},
        {"with EnemyCastle any castle hit ends", Kind("onCastleDamaged", {{"EnemyCastle", Flag(true)}}),
         [](World& w) { CastleHit(*w.Caster.Unit); }, true},
        {"a teammate joining the column ends", Kind("columnAccompanied"),
         [](World& w) { w.Caster.Unit->LogicCoords = w.Target.Unit->LogicCoords; }, true},
        {"an enemy joining the column does not end", Kind("columnAccompanied"),
         [](World& w) { w.Enemy.Unit->LogicCoords = w.Target.Unit->LogicCoords; }, false},
        {"a unit that never walks never stops moving", Kind("stopMoving"), [](World&) {}, false},
    };
    for (auto& c : cases) {
        // SetUp runs once for the whole table, so each case has to clear the hub itself.
        Streams::ResetForTests();
        World w;
        // All three units differ in both coordinates, so no two share a column before the event.
        // Otherwise the column rule would end its buff too early.
        w.Caster.Unit->LogicCoords = {0, 0};
        w.Target.Unit->LogicCoords = {1, 2};
        w.Enemy.Unit->LogicCoords = {5, 4};
        w.Rig.Content.AddBuff(BuffRow(1, {}, c.Deactivation));
        auto made = w.Rig.Apply({1}, *w.Caster.Unit, *w.Target.Unit);
        ASSERT_EQ(made.size(), 1u) << c.Name;
        w.Rig.Stepper.StepTo(4);
        // Shows that the event ends the buff and not the mere passing of frames. ASSERT stops the
        // whole test here, so the later cases do not run.
        ASSERT_NE(w.Rig.Get(made[0]), nullptr) << c.Name << ": ended before its event";
        c.Event(w);
        // Two frames on: the event lands before frame 5 is ticked, and by frame 6 the holder has
        // acted on the result.
        w.Rig.Stepper.StepTo(6);
        EXPECT_EQ(w.Rig.Get(made[0]) == nullptr, c.Ends) << c.Name;
    }
}

// A plain second gives target frame 59. At level 2 with 0.5 a level the second doubles and gives
// 119; a cry until frame 30 moves 59 to 89 unless the flag counts the cry in. A duration of -1 is
// clamped to 0 and leaves the target at the start frame.
TEST_F(RulesTest, DurationScalesByCasterLevelAndCountsFromTheBattleCryEnd) {
    struct Case {
        const char* Name;
        float Duration;
        float LevelMod;
        std::int32_t Level;
        bool WithBattleCry;
        std::int32_t LastBattleCry;
        std::int32_t TargetFrame;
    } cases[] = {
        {"level 2 at 0.5 a level, 1 s", 1, 0.5f, 2, false, 0, 119},
        {"applied during the cry lasts its full time after it", 1, 0, 0, false, 30, 89},
        {"with the cry flag it counts from activation", 1, 0, 0, true, 30, 59},
        {"negative scaled duration ends at once", -1, 0, 0, false, 0, 0},
    };
    for (const auto& c : cases) {
        World w;
        // Level and cry frame are set before Apply, because the rule reads both in its constructor
        // and not again.
        w.Caster.Unit->LevelIndex = c.Level;
        w.Target.Unit->LastBattleCryFrame = c.LastBattleCry;
        Amf rule = Kind("byDuration", {{"duration", static_cast<double>(c.Duration)},
                                       {"levelMod", static_cast<double>(c.LevelMod)},
                                       {"withBattleCry", Flag(c.WithBattleCry)}});
        w.Rig.Content.AddBuff(BuffRow(1, {}, rule));
        auto made = w.Rig.Apply({1}, *w.Caster.Unit, *w.Target.Unit);
        // Exactly one step: the buff is activated and has its rule, and even the one whose target
        // frame is 0 can still be read.
        w.Rig.Stepper.Step();
        // The cast gives null if the factory built another rule, such as its fallback for a row
        // without a maker.
        const auto* duration = dynamic_cast<const Talents::Effects::Deactivations::ByDurationDeactivation*>(
            w.Rig.Get(made[0])->Deactivation());
        ASSERT_NE(duration, nullptr) << c.Name;
        EXPECT_EQ(duration->TargetFrame(), c.TargetFrame) << c.Name;
    }
}

// Covers both ways out of the distance rule: the path adding up to the limit, and the attack on
// the castle with no distance covered.
TEST_F(RulesTest, DistanceRuleEndsOnTheWayOrOnACastleAttack) {
    World w;
    w.Rig.Content.AddBuff(BuffRow(1, {}, Kind("byReachedDistance", {{"distance", 2}})));
    auto made = w.Rig.Apply({1}, *w.Caster.Unit, *w.Target.Unit);
    w.Rig.Stepper.Step();
    // 1.5 of the 2 units needed, so the buff has to survive the next check.
    w.Target.Unit->LogicPosition.Y += 1.5f;
    w.Rig.Stepper.Step();
    ASSERT_NE(w.Rig.Get(made[0]), nullptr);
    // The path now adds up to 2, and reaching the limit exactly is enough. The two moves are
    // checked in separate steps, so this also proves that distance is carried over between checks.
    w.Target.Unit->LogicPosition.Y += 0.5f;
    w.Rig.Stepper.Step();
    EXPECT_EQ(w.Rig.Get(made[0]), nullptr) << "two cells of height 1 travelled";

    // The second buff gets its own rule, which starts at the target's present position with
    // distance 0. What was travelled before does not count for it.
    auto again = w.Rig.Apply({1}, *w.Caster.Unit, *w.Target.Unit);
    w.Rig.Stepper.Step();
    // The unit does not move from here on, so only the castle check can end this buff.
    w.Target.Unit->SetState(BattleUnitStatesE::Attack, w.Rig.Stepper.Frame());
    w.Rig.Stepper.Step();
    EXPECT_EQ(w.Rig.Get(again[0]), nullptr) << "attacking the castle ends it at once";
}

// Needs a walk seen by at least one check before the stop; the case table above covers the unit
// that never walks.
TEST_F(RulesTest, StopMovingRecordsTheWalkThenEndsWhenItStops) {
    World w;
    w.Rig.Content.AddBuff(BuffRow(1, {}, Kind("stopMoving")));
    // Walking before the buff is applied, so the early checks record the movement and still return
    // false.
    w.Target.Unit->SetState(BattleUnitStatesE::Movement, 0);
    auto made = w.Rig.Apply({1}, *w.Caster.Unit, *w.Target.Unit);
    w.Rig.Stepper.StepTo(3);
    ASSERT_NE(w.Rig.Get(made[0]), nullptr);
    // The state changes before frame 4 is stepped, so that frame's check finds the unit standing
    // and the buff is gone within the same step.
    w.Target.Unit->SetState(BattleUnitStatesE::Idle, 4);
    w.Rig.Stepper.StepTo(4);
    EXPECT_EQ(w.Rig.Get(made[0]), nullptr);
}

// Tests the rule without a rig, since it depends only on the frame passed in. Frame 9 is below 10
// and fails, while 10 itself passes.
TEST(DurationRule, PassesFromItsTargetFrame) {
    Talents::Effects::Deactivations::DurationDeactivation rule(10);
    EXPECT_FALSE(rule.Check(9));
    EXPECT_TRUE(rule.Check(10));
    // A later limit also holds for a rule that has already passed, so 19 fails again.
    rule.SetTargetFrame(20);
    EXPECT_FALSE(rule.Check(19));
}

}  // namespace
