// What charms, runs, bullet changes, damage factors, golems and swaps do to their units over the
// frames.

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "battle/buffs/buff.h"
#include "battle/buffs/testing/buff_rows.h"
#include "battle/buffs/testing/field_rig.h"
#include "data/content/test_amf.h"

namespace {

using namespace ORV::Battle;
using namespace ORV::Battle::Testing;
using ORV::Data::Testing::List;
using ORV::Data::Testing::Obj;
using Team = Logic::Team;
using Channel = Logic::BattleUnitChannelsE;

// True only when both channels are open, so EXPECT_FALSE on it passes as soon as one of the two is
// closed, while EXPECT_TRUE needs both.
bool CanWalkOrAttack(const Logic::BattleUnit& unit) {
    return unit.IsChannelAllow(Channel::Walk) && unit.IsChannelAllow(Channel::AttackOwner);
}

// Multiplies the factors of the unit's speed modifiers: a unit without one reads 1, and factors of
// 2 and 1.5 together would read 3.
float SpeedFactor(const RigUnit& unit) {
    float factor = 1;
    for (const auto* modifier : unit.Holder->SpeedModifiers()) factor *= modifier->GetSpeedModifier();
    return factor;
}

bool Running(const RigUnit& unit) {
    for (const auto* modifier : unit.Holder->SpeedModifiers()) {
        if (modifier->IsRunning()) return true;
    }
    return false;
}

// Does nothing for a handle whose buff is already gone. The tests step the rig once afterwards,
// before they read the unit, so that a queued removal is carried out.
void End(FieldRig& rig, RigUnit& unit, Logic::BuffHandle handle) {
    if (auto* buff = rig.Buffs.Get(handle)) unit.Unit->RemoveBuff(*buff);
}

// A Blue unit at (2, 1) charmed by a Red one, after the charm's first frame.
std::pair<RigUnit, Logic::BuffHandle> CharmBlueByRed(FieldRig& rig) {
    RigUnit red = rig.Add({.Team = Team::Red, .Cell = {8, 1}});
    RigUnit blue = rig.Add({.Team = Team::Blue, .Cell = {2, 1}});
    rig.Buffs.Content.AddBuff(BuffRow(1, {Kind("charm")}, Kind("never")));
    // The charm takes hold in the step after Apply, not in the call itself. The at(0) below throws
    // if no buff was applied, so a broken set-up ends here and not in a later check.
    auto handles = rig.Buffs.Apply({1}, *red.Unit, *blue.Unit);
    rig.Step();
    return {blue, handles.at(0)};
}

// The values a charm changes, read in one go. Of the direction only Y is kept, as the two sides
// face each other along the rows: 1 for Blue, -1 for Red.
struct Charmed {
    Team Side;
    bool Opponent;
    float DirectionY;
    Logic::Coords TargetCell;
    bool IsCharmed;
};

Charmed Read(const Logic::BattleUnit& unit) {
    return {unit.Team, unit.IsOpponent, unit.LogicDirection.Y, unit.LogicTargetCoords, unit.IsCharmed};
}

// Uses EXPECT and not ASSERT, so one run reports each field that differs.
void ExpectCharmed(const Logic::BattleUnit& unit, const Charmed& want, const std::string& where) {
    Charmed got = Read(unit);
    EXPECT_EQ(got.Side, want.Side) << where;
    EXPECT_EQ(got.Opponent, want.Opponent) << where;
    EXPECT_EQ(got.DirectionY, want.DirectionY) << where;
    EXPECT_EQ(got.TargetCell, want.TargetCell) << where;
    EXPECT_EQ(got.IsCharmed, want.IsCharmed) << where;
}

TEST(UnitChanges, EdgeCases) {
    struct Case {
        const char* Name;
        std::function<void()> Run;
    } cases[] = {
        {"a single charm turns the unit over and gives it back",
         [] {
             FieldRig rig;
             auto [blue, charm] = CharmBlueByRed(rig);
             // Red heads for row 0, so the charmed unit faces down and aims at (0, 1): Red's
             // target row in the unit's own column. Once the charm ends it aims at row 9 again.
             ExpectCharmed(*blue.Unit, {Team::Red, true, -1, {0, 1}, true}, "charmed");
             EXPECT_EQ(blue.View->Face, Logic::UnitFace::Front) << "shows the side it fights for";
             End(rig, blue, charm);
             rig.Step();
             ExpectCharmed(*blue.Unit, {Team::Blue, false, 1, {9, 1}, false}, "ended");
         }},
        {"a charm ending in another column leaves the target cell there",
         [] {
             FieldRig rig;
             auto [blue, charm] = CharmBlueByRed(rig);
             // Only the cell is changed, so the target cell still names column 1. The expected (9,
             // 4) shows that the ending charm takes the row from the saved side and the column
             // from where the unit stands now.
             blue.Unit->LogicCoords = {3, 4};
             End(rig, blue, charm);
             rig.Step();
             EXPECT_EQ(blue.Unit->LogicTargetCoords, Logic::Coords(9, 4));
         }},
        {"a run of 0.5 s runs from the 30th frame of walking and stops on an attack",
         [] {
             FieldRig rig;
             RigUnit unit = rig.Add({.Cell = {1, 1}});
             // The run needs the Movement state and counts from StartWalkingFrame. With 0 as the
             // start, 0.5 s is over at frame 30.
             unit.Unit->State = Logic::BattleUnitStatesE::Movement;
             unit.Unit->StartWalkingFrame = 0;
             unit.Unit->LastBattleCryFrame = 0;
             rig.Buffs.Content.AddBuff(
                 BuffRow(1, {Kind("runOnMoving", {{"accelerateDuration", 0.5}, {"modifier", 2.0}})}, Kind("never")));
             rig.Buffs.Apply({1}, *unit.Unit, *unit.Unit);
             rig.StepTo(29);
             // One frame before the end the factor has nearly reached 2. The bounds pin it between
             // 1.9 and 2 without fixing the exact float.
             EXPECT_LT(SpeedFactor(unit), 2.0f);
             EXPECT_GT(SpeedFactor(unit), 1.9f);
             EXPECT_FALSE(Running(unit));
             rig.Step();
             EXPECT_EQ(SpeedFactor(unit), 2.0f);
             EXPECT_TRUE(Running(unit)) << "frame 30";
             // The run may stop as late as the effect's next tick, so a step comes before the
             // checks.
             unit.Unit->AttackEnemyEvent(*unit.Unit, Logic::UnitHandle{});
             unit.Unit->State = Logic::BattleUnitStatesE::Attack;
             rig.Step();
             EXPECT_EQ(SpeedFactor(unit), 1.0f);
             EXPECT_FALSE(Running(unit));
             // Frame 40 is past the 30 frames counted from StartWalkingFrame, which is still 0. A
             // run that looked at the frames alone, and not at the state, would be back at 2 here.
             rig.StepTo(40);
             EXPECT_EQ(SpeedFactor(unit), 1.0f) << "a unit that stopped walking keeps its factor";
         }},
        {"a run without acceleration time is at full speed at once, never 0 / 0",
         [] {
             // With no frames walked yet, a zero duration would give 0 / 0, and NaN slips through
             // a plain "duration <= 0" test, so both are tried. A NaN factor would fail the
             // EXPECT_EQ, since NaN equals nothing.
             for (double duration : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
                 FieldRig rig;
                 RigUnit unit = rig.Add({.Cell = {1, 1}});
                 unit.Unit->State = Logic::BattleUnitStatesE::Movement;
                 unit.Unit->StartWalkingFrame = 0;
                 rig.Buffs.Content.AddBuff(
                     BuffRow(1, {Kind("runOnMoving", {{"accelerateDuration", duration}, {"modifier", 1.5}})}, Kind("never")));
                 rig.Buffs.Apply({1}, *unit.Unit, *unit.Unit);
                 rig.StepTo(1);
                 EXPECT_EQ(SpeedFactor(unit), 1.5f) << duration;
                 EXPECT_TRUE(Running(unit)) << duration;
             }
         }},
        {"a damage factor multiplies the unit's damage; a non-finite one reads 1",
         [] {
             // Both results come from a base damage of 10: 10 * 2 = 20, and an infinite modifier
             // counts as 1, so the damage stays 10.
             for (auto [modifier, damage] : {std::pair{2.0, 20}, std::pair{std::numeric_limits<double>::infinity(), 10}}) {
                 FieldRig rig;
                 RigUnit unit = rig.Add({.Cell = {1, 1}});
                 rig.Buffs.Content.AddBuff(BuffRow(1, {Kind("damageModifier", {{"modifier", modifier}})}, Kind("never")));
                 rig.Buffs.Apply({1}, *unit.Unit, *unit.Unit);
                 rig.Step();
                 EXPECT_EQ(unit.Unit->GetDamage(0), damage) << modifier;
             }
         }},
        {"a bullet change holds while its buff lives",
         [] {
             FieldRig rig;
             rig.Buffs.Content.AddBullet(50, 3);
             RigUnit unit = rig.Add({.Cell = {1, 1}});
             rig.Buffs.Content.AddBuff(
                 BuffRow(1, {Kind("changeBullet", {{"newBullet", Obj({{"bullet", 50}, {"priority", 2}})}})}, Kind("never")));
             auto handles = rig.Buffs.Apply({1}, *unit.Unit, *unit.Unit);
             rig.Step();
             // GetValue hands back its argument when nothing overrides the bullet, so nullptr
             // means no override. The ASSERT leaves the case before the next line would
             // dereference it.
             ASSERT_NE(unit.Unit->OverrideBullet.GetValue(nullptr), nullptr);
             EXPECT_EQ(unit.Unit->OverrideBullet.GetValue(nullptr)->Id, 50);
             End(rig, unit, handles[0]);
             rig.Step();
             EXPECT_EQ(unit.Unit->OverrideBullet.GetValue(nullptr), nullptr);
         }},
        {"a golem alone stands; company makes it walk once its animation has played",
         [] {
             FieldRig rig;
             // 0.5 s of animation: 29 frames.
             RigUnit golem = rig.Add({.Cell = {1, 1}, .AnimationSeconds = 0.5f});
             rig.Buffs.Content.AddBuff(BuffRow(
                 1, {Kind("robogolem", {{"aloneIdleAnimation", Obj({{"animation", "alone"}, {"priority", 1}})},
                                        {"aloneAnimation", "sad"}, {"accompaneAnimation", "happy"}})},
                 Kind("never")));
             rig.Buffs.Apply({1}, *golem.Unit, *golem.Unit);
             rig.Step();
             EXPECT_FALSE(CanWalkOrAttack(*golem.Unit));
             EXPECT_EQ(golem.Unit->IdleAnimation.GetValue("idle"), "alone");
             rig.StepTo(3);
             rig.Add({.Cell = {4, 1}, .Type = ServerData::CardType::Building});
             rig.StepTo(10);
             EXPECT_FALSE(CanWalkOrAttack(*golem.Unit)) << "a building is no company";
             // This unit joins column 1 after frame 10 and the golem answers at frame 20, so the
             // 29 frames count from there: still closed at 48, open at 49.
             rig.Add({.Cell = {5, 1}});
             rig.StepTo(20);
             EXPECT_EQ(golem.View->Played.back(), "happy");
             EXPECT_EQ(golem.Unit->IdleAnimation.GetValue("idle"), "idle");
             rig.StepTo(48);
             EXPECT_FALSE(CanWalkOrAttack(*golem.Unit));
             rig.Step();
             EXPECT_TRUE(CanWalkOrAttack(*golem.Unit)) << "frame 20 + 29";
         }},
        {"a later check cancels a pending reopening",
         [] {
             FieldRig rig;
             RigUnit golem = rig.Add({.Cell = {1, 1}, .AnimationSeconds = 0.5f});
             rig.Buffs.Content.AddBuff(BuffRow(1, {Kind("robogolem", {{"accompaneAnimation", "happy"}})}, Kind("never")));
             rig.Buffs.Apply({1}, *golem.Unit, *golem.Unit);
             RigUnit mate = rig.Add({.Cell = {5, 1}});
             // Moved off the column before a step has run, so the golem starts out alone and the
             // later arrival is a change it has to answer.
             mate.Unit->LogicCoords = {5, 3};
             rig.StepTo(5);
             // The mate stands in column 1 from frame 5 to 15: long enough to queue the reopening,
             // too short for its 29 frames to pass.
             mate.Unit->LogicCoords = {5, 1};
             rig.StepTo(15);
             mate.Unit->LogicCoords = {5, 3};
             // Even counted from frame 15, the 29 frames would be over at 44, so a reopening that
             // survived would show by frame 60. The log must hold exactly one entry, so a second
             // pending reopening would fail the case too.
             rig.StepTo(60);
             EXPECT_FALSE(CanWalkOrAttack(*golem.Unit));
             EXPECT_EQ(rig.Waiter.Log, (std::vector<SteppedWaiter::Logged>{
                                           {20, ORV::Battle::Talents::PendingKind::GolemReopen, true}}));
         }},
        {"a golem without an accompany animation stands until its buff ends",
         [] {
             FieldRig rig;
             RigUnit golem = rig.Add({.Cell = {1, 1}, .AnimationSeconds = 0.5f});
             rig.Buffs.Content.AddBuff(BuffRow(1, {Kind("robogolem")}, Kind("never")));
             auto handles = rig.Buffs.Apply({1}, *golem.Unit, *golem.Unit);
             rig.StepTo(5);
             rig.Add({.Cell = {5, 1}});
             // Frame 100 is far past the 29 frames an animation would take, so the golem is not
             // merely waiting. The end of the buff is what opens the channels again.
             rig.StepTo(100);
             EXPECT_FALSE(CanWalkOrAttack(*golem.Unit));
             End(rig, golem, handles[0]);
             rig.Step();
             EXPECT_TRUE(CanWalkOrAttack(*golem.Unit));
         }},
    };
    // Each case builds its own rig, so their order does not matter. An ASSERT inside a case
    // returns from its lambda only, and the remaining cases still run.
    for (auto& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Run();
    }
}

TEST(UnitChanges, OverlappingCharmsGiveTheUnitBackItsOwnSideInEitherOrder) {
    // Blue -> Red -> Blue: the newer charm takes the unit's own values and supersedes the older.
    for (bool newerEndsFirst : {false, true}) {
        SCOPED_TRACE(newerEndsFirst ? "newer ends first" : "older ends first");
        FieldRig rig;
        RigUnit red = rig.Add({.Team = Team::Red, .Cell = {8, 1}});
        RigUnit blueCaster = rig.Add({.Team = Team::Blue, .Cell = {0, 3}});
        RigUnit unit = rig.Add({.Team = Team::Blue, .Cell = {2, 1}});
        rig.Buffs.Content.AddBuff(BuffRow(1, {Kind("charm")}, Kind("never")));
        auto older = rig.Buffs.Apply({1}, *red.Unit, *unit.Unit);
        rig.Step();
        ExpectCharmed(*unit.Unit, {Team::Red, true, -1, {0, 1}, true}, "first charm");
        auto* olderBuff = rig.Buffs.Get(older[0]);
        // Both charms come from buff row 1 but from casters of opposite teams, so this one charms
        // the Blue unit to its own side.
        auto newer = rig.Buffs.Apply({1}, *blueCaster.Unit, *unit.Unit);
        auto* newerBuff = rig.Buffs.Get(newer[0]);
        ASSERT_NE(newerBuff, nullptr);
        if (newerEndsFirst) {
            // The older one's end is still queued when the newer one, activated, ends.
            newerBuff->Activate(rig.Frame());
            // Called directly, because a step would carry out the older charm's queued end first
            // and lose the order under test.
            newerBuff->Deactivate(false);
            ExpectCharmed(*unit.Unit, {Team::Blue, false, 1, {9, 1}, false}, "newer ended");
            // The older charm no longer owns the unit, so its end has to leave the values as the
            // newer one restored them.
            olderBuff->Deactivate(false);
            ExpectCharmed(*unit.Unit, {Team::Blue, false, 1, {9, 1}, false}, "older ended after");
            continue;
        }
        rig.Step();
        // Both charms share row 1, so a count of 1 means that one of the two is gone.
        EXPECT_EQ(CountRows(unit, 1), 1) << "the older charm was removed";
        // The side values are the unit's own again, yet IsCharmed stays true: the flag follows the
        // living charm, not the team.
        ExpectCharmed(*unit.Unit, {Team::Blue, false, 1, {9, 1}, true}, "second charm on its own side");
        End(rig, unit, newer[0]);
        rig.Step();
        ExpectCharmed(*unit.Unit, {Team::Blue, false, 1, {9, 1}, false}, "both ended");
    }
}

// Pairs run up to the smallest of unitsCount and the two list lengths. With 5, 5 and 3 that is 3,
// so columns 0 to 2 of rows 1 and 5 trade places while columns 3 and 4 stay. In the second case
// both filters pick row 1, so each unit is paired with itself.
TEST(UnitChanges, SwapsPairUpTheTwoSelectionsInOrder) {
    struct Case {
        const char* Name;
        std::int32_t Count;
        std::vector<std::int32_t> SecondRows;  // relative to the swapping unit's row 9
        std::vector<Logic::Coords> After;      // the first five units, then the second three
    } cases[] = {
        {"five and three swap three pairs", 5, {-4},
         {{5, 0}, {5, 1}, {5, 2}, {1, 3}, {1, 4}, {1, 0}, {1, 1}, {1, 2}}},
        {"a unit in both lists at one index stays", 5, {-8},
         {{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {5, 0}, {5, 1}, {5, 2}}},
        {"no count swaps nothing", 0, {-4}, {{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {5, 0}, {5, 1}, {5, 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        FieldRig rig;
        RigUnit swapper = rig.Add({.Cell = {9, 5}});
        std::vector<RigUnit> units;
        for (int col = 0; col < 5; ++col) units.push_back(rig.Add({.Cell = {1, col}}));
        for (int col = 0; col < 3; ++col) units.push_back(rig.Add({.Team = Team::Red, .Cell = {5, col}}));
        // Builds a filter from row offsets, which count from the swapper in row 9: -8 picks row 1
        // and -4 picks row 5.
        auto rows = [](const std::vector<std::int32_t>& deltas) {
            Amf value = List({});
            for (std::int32_t d : deltas) value.Add(Amf(d));
            return Obj({{"targetFilter", Kind("Rows", {{"rows", value}})}});
        };
        rig.Buffs.Content.AddBuff(BuffRow(
            1, {Kind("switchUnits", {{"firstUnits", rows({-8})}, {"secondUnits", rows(c.SecondRows)},
                                     {"unitsCount", c.Count}, {"allyFx", "fx/swap"}})},
            Kind("effectsNotActive")));
        rig.Buffs.Apply({1}, *swapper.Unit, *swapper.Unit);
        rig.Step();
        // Cell and position are checked apart, because a swap has to move both. A row is one unit
        // high in this rig, so row 5 lies at Y = 5.
        for (std::size_t i = 0; i < units.size(); ++i) {
            EXPECT_EQ(units[i].Unit->LogicCoords, c.After[i]) << "unit " << i;
            EXPECT_EQ(units[i].Unit->LogicPosition.Y, static_cast<float>(c.After[i].Row)) << "unit " << i;
        }
    }
}

}  // namespace
