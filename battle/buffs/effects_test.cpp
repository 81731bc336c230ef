// What the effects do to their unit over the frames, including the values a bad row may hold.

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "battle/buffs/buff.h"
#include "battle/buffs/buff_context.h"
#include "battle/units/battle_unit.h"
#include "battle/buffs/testing/buff_rig.h"
#include "battle/buffs/testing/buff_rows.h"
#include "data/content/test_amf.h"

namespace {

using namespace ORV::Battle;
using namespace ORV::Battle::Testing;
using ORV::Data::Testing::Flag;
using ORV::Data::Testing::List;
using ORV::Data::Testing::Obj;

// Puts hand-made buff rows on the units of a small battle rig, steps the frames and compares hit
// points, stats, channels, effect objects, spawned units and positions with worked values. Each
// case builds its own BuffRig, so no unit, row or frame count passes from one case to the next.
// The order inside a test matters: a row goes into the rig's content before its id is applied, and
// what an effect does is read only after the stepper has run the frames it needs. Expectations
// name exact frames, so a change in when buffs activate or end shows up here even if the final
// values stay right.
TEST(BuffEffects, HealsAreCappedAndScaledByTheirBasisUnit) {
    // The two full hit points differ, 200 for the caster and 100 for the target, so the result
    // tells which one was the basis: 0.1 heals 20 from the caster's (50 to 70) but 10 from the
    // target's (50 to 60). In the last case 99 + 2147483647 does not fit 32 bits, so a sum taken
    // without widening or saturating would not end at 100.
    struct Case {
        const char* Name;
        Amf Element;
        std::int32_t HpBefore;
        std::int32_t HpAfter;
    } cases[] = {
        {"never above full", Kind("healImpact", {{"value", 80}}), 50, 100},
        {"percent of the caster's full hit points", Kind("healImpact", {{"percentValue", 0.1}}), 50, 70},
        {"percent of the target's with CalcOnTarget",
         Kind("healImpact", {{"percentValue", 0.1}, {"calcOnTarget", Flag(true)}}), 50, 60},
        {"a huge value saturates at full", Kind("healImpact", {{"value", 2147483647}}), 99, 100},
    };
    for (auto& c : cases) {
        BuffRig rig;
        RigUnit caster = rig.AddUnit(Logic::Team::Blue, {.Id = 1, .Hp = 200});
        RigUnit target = rig.AddUnit(Logic::Team::Blue, {.Id = 2, .Hp = 100});
        // Wounds the target by writing its hit points directly, so no damage rule or channel takes
        // part in the starting value.
        target.Unit->Hp = c.HpBefore;
        rig.Content.AddBuff(BuffRow(1, {c.Element}, Kind("effectsNotActive")));
        rig.Apply({1}, *caster.Unit, *target.Unit);
        rig.Stepper.Step();
        EXPECT_EQ(target.Unit->Hp, c.HpAfter) << c.Name;
        // The view keeps its own copy of the hit points; this catches a heal that changes the unit
        // but does not reach what is drawn.
        EXPECT_EQ(target.View->Hp, c.HpAfter) << c.Name;
        rig.Stepper.Step();
        EXPECT_EQ(rig.Pool.Count(), 0u) << c.Name << ": an impact is inactive at once";
    }
}

TEST(BuffEffects, IgnoreFilterOverGroupLists) {
    // The ignored groups are 1 and 2. Or refuses when at least one incoming group is ignored, so
    // {3, 1} is refused and {3} is not. And refuses when no incoming group lies outside the list,
    // so {1, 3} passes because of 3. With no groups at all, Or finds nothing and lets the buff in,
    // while And holds for the empty list and refuses it.
    struct Case {
        const char* CheckType;
        std::initializer_list<Amf> Incoming;
        bool Refused;
    } cases[] = {
        {"None", {1}, false},   {"Or", {3, 1}, true},  {"Or", {3}, false},    {"Or", {}, false},
        {"And", {1, 2}, true},  {"And", {1, 3}, false}, {"And", {}, true},
    };
    for (const auto& c : cases) {
        BuffRig rig;
        for (std::int32_t id : {1, 2, 3}) rig.Content.AddGroup(id);
        RigUnit caster = rig.AddUnit();
        RigUnit target = rig.AddUnit();
        rig.Content.AddBuff(BuffRow(
            1, {Kind("ignoreBuffGroupFilter", {{"ignoreGroups", List({1, 2})}, {"checkType", c.CheckType}})},
            Kind("never")));
        rig.Content.AddBuff(BuffRow(2, {}, Kind("never"), c.Incoming));
        rig.Apply({1}, *caster.Unit, *target.Unit);
        // The filter works only once buff 1 is active, so a frame has to pass before buff 2 is
        // offered.
        rig.Stepper.Step();
        // A refusal shows as an empty list of applied buffs, which can be read at once without
        // another step.
        EXPECT_EQ(rig.Apply({2}, *caster.Unit, *target.Unit).empty(), c.Refused)
            << c.CheckType << " over " << c.Incoming.size() << " groups";
    }
}

TEST(BuffEffects, AfterTimeWithNoDelayAppliesOnTheFirstTick) {
    BuffRig rig;
    RigUnit caster = rig.AddUnit();
    RigUnit target = rig.AddUnit();
    rig.Content.AddBuff(BuffRow(2, {}, Kind("never")));
    // Id 99 has no row on purpose: it must be passed over without stopping id 2, which stands
    // before it in the same list.
    rig.Content.AddBuff(BuffRow(1, {Kind("applyBuffsAfterTime", {{"delay", 0}, {"buffs", List({2, 99})}})},
                                Kind("effectsNotActive")));
    rig.Apply({1}, *caster.Unit, *target.Unit);
    rig.Stepper.Step();
    // The first step only activates buff 1. Even with a delay of 0 the effect waits for its first
    // tick, which is the second step.
    EXPECT_EQ(CountRows(target, 2), 0);
    rig.Stepper.Step();
    EXPECT_EQ(CountRows(target, 2), 1) << "the id without a row is skipped";
    // Runs on well past the delay: an effect that kept comparing the frame with its due time,
    // without going inactive, would add buff 2 again.
    rig.Stepper.StepTo(10);
    EXPECT_EQ(CountRows(target, 2), 1) << "once";
    EXPECT_EQ(CountRows(target, 1), 0) << "ended when its effect went inactive";
}

TEST(BuffEffects, HealthBandsSwapTheirBuffsOnTenthFrames) {
    BuffRig rig;
    RigUnit caster = rig.AddUnit();
    RigUnit target = rig.AddUnit();
    rig.Content.AddBuff(BuffRow(2, {}, Kind("never")));
    rig.Content.AddBuff(BuffRow(3, {}, Kind("never")));
    // Bands are listed from the highest minimum down. With 100 full hit points, 80 is 0.8 and
    // falls in the 0.5 band (buff 2), while 30 is 0.3 and falls through to the 0.0 band (buff 3).
    rig.Content.AddBuff(BuffRow(
        1,
        {Kind("applyBuffsOnHealth", {{"items", List({Obj({{"minHpPercent", 0.5}, {"buffs", List({2})}}),
                                                       Obj({{"minHpPercent", 0.0}, {"buffs", List({3})}})})}})},
        Kind("never")));
    rig.Apply({1}, *caster.Unit, *target.Unit);
    target.Unit->Hp = 80;
    rig.Stepper.StepTo(10);
    EXPECT_EQ(CountRows(target, 2), 1);
    // Changed just after the check of frame 10, so the old band's buff has to stay through frame
    // 19 and be swapped on frame 20.
    target.Unit->Hp = 30;
    rig.Stepper.StepTo(19);
    EXPECT_EQ(CountRows(target, 2), 1) << "checked only on tenth frames";
    rig.Stepper.StepTo(20);
    EXPECT_EQ(CountRows(target, 2), 0);
    EXPECT_EQ(CountRows(target, 3), 1);
    // Climbing back must work as well as falling: buff 3 is removed and buff 2 is applied a second
    // time, so a band is not used up by having been active once.
    target.Unit->Hp = 90;
    rig.Stepper.StepTo(30);
    EXPECT_EQ(CountRows(target, 2), 1) << "back to the first band";
    EXPECT_EQ(CountRows(target, 3), 0);
}

TEST(BuffEffects, ParameterAddendsRaiseTheUnitsStats) {
    // The units start at 100 hit points, 10 damage and speed 1. A modifier adds that share of the
    // base: 100 + 0.5 x 100 = 150. With hpModifier the share itself comes from the hit points:
    // 0.01 x 100 = 1, one more whole base, so damage goes from 10 to 20.
    struct Case {
        const char* Name;
        Amf Item;
        Logic::ParamValues Expected;
    } cases[] = {
        {"half again the hit points", Obj({{"paramType", "HP"}, {"modifier", 0.5}}), {150, 10, 1}},
        {"damage by the unit's own hit points", Obj({{"paramType", "Damage"}, {"hpModifier", 0.01}}), {100, 20, 1}},
        {"speed doubled", Obj({{"paramType", "Speed"}, {"modifier", 1.0}}), {100, 10, 2}},
    };
    for (auto& c : cases) {
        BuffRig rig;
        RigUnit caster = rig.AddUnit();
        RigUnit target = rig.AddUnit();
        rig.Content.AddBuff(BuffRow(1, {Kind("paramValuesModifier", {{"items", List({c.Item})}, {"calcOnTarget", Flag(true)}})},
                                    Kind("never")));
        rig.Apply({1}, *caster.Unit, *target.Unit);
        rig.Stepper.Step();
        // Compares all three stats together, so an addend that leaks into a stat it does not name
        // fails too.
        EXPECT_EQ(target.Unit->CachedParams(), c.Expected) << c.Name;
    }
}

TEST(BuffEffects, ChannelAndLookOwnersComeAndGoWithTheBuff) {
    BuffRig rig;
    RigUnit caster = rig.AddUnit();
    RigUnit target = rig.AddUnit();
    // One row with two effects, so a single buff must close both channels and set the ghostly
    // look, and give all of it back when it ends.
    rig.Content.AddBuff(BuffRow(1, {Kind("disableChannel", {{"channels", List({Obj({{"channel", "Walk"}}), Obj({{"channel", "TakeDamage"}})})}}),
                                    Kind("ghostly")},
                                Kind("byDuration", {{"duration", 0.1}})));
    rig.Apply({1}, *caster.Unit, *target.Unit);
    rig.Stepper.Step();
    EXPECT_FALSE(target.Unit->IsChannelAllow(Logic::BattleUnitChannelsE::Walk));
    EXPECT_FALSE(target.Unit->IsChannelAllow(Logic::BattleUnitChannelsE::TakeDamage));
    EXPECT_TRUE(target.View->Ghostly);
    std::int32_t hp = target.Unit->Hp;
    // The closed TakeDamage channel has to stop a direct hit too, not merely read as closed; the
    // hit points saved above must stay as they are.
    target.Unit->TakeDamage(*caster.Unit, 10, 1);
    EXPECT_EQ(target.Unit->Hp, hp);
    // Frame 10 lies beyond the 0.1 second duration, so whatever the buff owned must be released by
    // now.
    rig.Stepper.StepTo(10);
    EXPECT_TRUE(target.Unit->IsChannelAllow(Logic::BattleUnitChannelsE::Walk));
    EXPECT_TRUE(target.Unit->IsChannelAllow(Logic::BattleUnitChannelsE::TakeDamage));
    EXPECT_FALSE(target.View->Ghostly);
}

TEST(BuffEffects, NonFiniteFactorsReadOne) {
    BuffRig rig;
    RigUnit caster = rig.AddUnit();
    RigUnit target = rig.AddUnit();
    // An infinite factor cannot be multiplied into a hit. Read as 1 it leaves the damage as it
    // was, so the hit of 10 below takes exactly 10, neither none nor the whole unit.
    rig.Content.AddBuff(BuffRow(1, {Kind("incomeDamageModifier", {{"modifier", std::numeric_limits<double>::infinity()}})},
                                Kind("never")));
    rig.Apply({1}, *caster.Unit, *target.Unit);
    rig.Stepper.Step();
    std::int32_t hp = target.Unit->Hp;
    target.Unit->TakeDamage(*caster.Unit, 10, 1);
    EXPECT_EQ(hp - target.Unit->Hp, 10);
}

TEST(BuffEffects, EffectObjectsFollowTheSideAndLeaveWithTheBuff) {
    BuffRig rig;
    RigUnit caster = rig.AddUnit();
    RigUnit target = rig.AddUnit(Logic::Team::Red);
    // The target is both Red and marked as an opponent, so it must show targetOpponentFx and not
    // targetFx.
    target.Unit->IsOpponent = true;
    Amf row = BuffRow(1, {}, Kind("byDuration", {{"duration", 0.05}}));
    // All three templates are filled with different names, so a mix-up between caster, ally and
    // opponent is visible in the template read back.
    row["conf"]["casterFx"] = "fx/cast";
    row["conf"]["targetFx"] = "fx/ally";
    row["conf"]["targetOpponentFx"] = "fx/enemy";
    rig.Content.AddBuff(row);
    rig.Apply({1}, *caster.Unit, *target.Unit);
    rig.Stepper.Step();
    // Asserted rather than expected, because the next line indexes the first element and would
    // read past an empty list.
    ASSERT_EQ(caster.View->Fx.size(), 1u);
    EXPECT_EQ(caster.View->Fx[0]->Template, "fx/cast");
    ASSERT_EQ(target.View->Fx.size(), 1u);
    EXPECT_EQ(target.View->Fx[0]->Template, "fx/enemy");
    rig.Stepper.StepTo(5);
    EXPECT_TRUE(caster.View->Fx.empty());
    EXPECT_TRUE(target.View->Fx.empty());
}

TEST(BuffEffects, SpawnsTakeTheirCellSideAndFramesFromTheTarget) {
    using Logic::Coords;
    using Logic::Team;
    // The field has rows 0 to 7 and columns 0 to 5. From {1, 5} an offsetX of 1 gives column 6 and
    // from {1, 0} an offsetX of -1 gives column -1, so neither spawns. Mirroring turns only the
    // row: 7 - 1 = 6, hence {6, 2}.
    struct Case {
        const char* Name;
        Team TargetTeam;
        Coords TargetCell;
        Amf Info;
        bool LocalRed = false;          // the client's own side: the opponent flags follow it
        bool BlueInteractor = false;    // the cast's interactor, for a mob target
        bool BrotherInMirror = false;   // a unit of the target's card on the mirrored cell
        // From here on the fields describe the outcome. A case that spawns nothing stops at this
        // one and leaves the rest at their defaults, which are then never compared.
        bool Spawns = true;
        Team SpawnTeam = Team::Blue;
        Coords SpawnCell{};
        bool SpawnOpponent = false;
    } cases[] = {
        {"the last column with OffsetX 1 does nothing", Team::Blue, {1, 5}, Obj({{"offsetX", 1}}), false, false, false, false},
        {"a column left of the field does nothing", Team::Blue, {1, 0}, Obj({{"offsetX", -1}}), false, false, false, false},
        {"beside the target on its side", Team::Blue, {1, 2}, Obj({{"offsetX", 1}}), false, false, false, true, Team::Blue, {1, 3}},
        {"mirrored by row across the field", Team::Blue, {1, 2}, Obj({{"mirror", Flag(true)}}), false, false, false, true,
         Team::Blue, {6, 2}},
        {"a brother on the mirrored cell stops it", Team::Blue, {1, 2}, Obj({{"ignoreIfBrotherInCell", Flag(true)}}), false,
         false, true, false},
        {"no brother: the spawn goes on", Team::Blue, {1, 2}, Obj({{"ignoreIfBrotherInCell", Flag(true)}}), false, false,
         false, true, Team::Blue, {1, 2}},
        {"inverted on the Blue client fights for Red, drawn as an opponent", Team::Blue, {1, 2},
         Obj({{"invertTeam", Flag(true)}}), false, false, false, true, Team::Red, {1, 2}, true},
        {"a mob without interactor, inverted, is Blue", Team::Mob, {4, 0}, Obj({{"invertTeam", Flag(true)}}), false, false,
         false, true, Team::Blue, {4, 0}, false},
        {"a mob with a Blue interactor, inverted, is Red", Team::Mob, {4, 0}, Obj({{"invertTeam", Flag(true)}}), false,
         true, false, true, Team::Red, {4, 0}, true},
        {"a mob's spawn for Blue is an opponent on the Red client", Team::Mob, {4, 0}, Obj({}), true, true, false, true,
         Team::Blue, {4, 0}, true},
        {"a mob's spawn for Red is no opponent on the Red client", Team::Mob, {4, 0}, Obj({{"invertTeam", Flag(true)}}),
         true, true, false, true, Team::Red, {4, 0}, false},
    };
    for (const auto& c : cases) {
        BuffRig rig;
        rig.UseField();
        rig.Content.AddCard(MakeUnitCard({.Id = 50, .Hp = 40}));
        const Team local = c.LocalRed ? Team::Red : Team::Blue;
        auto add = [&](Team team, Coords cell) {
            RigUnit unit = rig.AddUnit(team);
            // A mob is an opponent on either client; a Blue or Red unit is one only when its side
            // is not the local one.
            unit.Unit->IsOpponent = team == Team::Mob || team != local;
            rig.Place(*unit.Unit, cell);
            return unit;
        };
        // These two stand in column 4 of the end rows, clear of each target cell and each mirrored
        // cell used above, so they cannot pass for a brother or block a spawn.
        RigUnit blue = add(Team::Blue, {0, 4});
        RigUnit red = add(Team::Red, {7, 4});
        RigUnit target = add(c.TargetTeam, c.TargetCell);
        // Later than the frame of the spawn itself, so the check of StartFightFrame below can tell
        // a value taken from the target from one taken from the current frame.
        target.Unit->LastBattleCryFrame = 7;
        if (c.BrotherInMirror) {
            // The brother stands on row 7 - 1 = 6 in the target's column and fights for the other
            // side: sharing the card is what makes it a brother, not sharing the team.
            RigUnit brother = add(Team::Red, {7 - c.TargetCell.Row, c.TargetCell.Col});
            brother.Unit->Card = target.Unit->Card;
        }
        // The case is const, so the card and the kind are written into a copy.
        Amf info = c.Info;
        info["card"] = 50;
        info["choice"] = std::string("spawnUnitsImpact");
        rig.Content.AddBuff(BuffRow(1, {info}, Kind("onActivation")));
        auto context = Talents::Effects::MakeBuffContext(*red.Unit);
        // For a mob target the spawn's side comes from the interactor: with a Blue one the plain
        // spawn is Blue and the inverted one Red.
        if (c.BlueInteractor) context->Interactor = blue.Unit->Self;
        const std::size_t before = rig.Manager.Units.size();
        rig.Stepper.StepTo(2);
        // Applied through the applier and not through rig.Apply, since the test has to pass in the
        // context it has just set up.
        rig.Applier.ApplyBuffs(std::vector<std::int32_t>{1}, context, red.Unit, *target.Unit, nullptr);
        rig.Stepper.StepTo(3);  // activated at frame 3's changes, joins at that frame's end
        ASSERT_EQ(rig.Manager.Units.size(), before + (c.Spawns ? 1 : 0)) << c.Name;
        // Without a spawn the last unit in the list is one the test placed itself, so the checks
        // below must not run.
        if (!c.Spawns) continue;
        // A unit that joins is appended, so the last handle is the spawned one.
        const Logic::BattleUnit& spawned = *rig.Manager.Get(rig.Manager.Units.back());
        EXPECT_EQ(spawned.Team, c.SpawnTeam) << c.Name;
        EXPECT_EQ(spawned.LogicCoords, c.SpawnCell) << c.Name;
        EXPECT_EQ(spawned.IsOpponent, c.SpawnOpponent) << c.Name;
        EXPECT_EQ(spawned.Source, Logic::UnitSourceE::Spawn) << c.Name;
        EXPECT_EQ(spawned.LastSpawnFrame, 3 + 29) << c.Name;
        // The target's last cry was on frame 7, so the spawn may fight from 7 + 1 = 8, although it
        // was made on frame 3.
        EXPECT_EQ(spawned.StartFightFrame, 8) << c.Name << ": after the target's last cry";
        EXPECT_EQ(spawned.Card->Id, 50) << c.Name;
    }
}

TEST(BuffEffects, LineMoverStaysWithinHalfACellBeyondTheEndRows) {
    // A row's centre lies at its own number, so row 7 has its centre at 7.0 and the field's edge
    // half a cell on at 7.5; below row 0 the edge is -0.5. Both moving cases start on an end row,
    // so any real movement reaches the limit long before the buff runs out.
    struct Case {
        const char* Name;
        std::int32_t Row;
        float DirectionY;
        double Speed;
        float EndY;
    } cases[] = {
        {"up from the last row stops half a cell past its centre", 7, 1, 2.0, 7.5f},
        {"down from row 0 stops half a cell below it", 0, -1, 2.0, -0.5f},
        {"a speed of 0 stays put", 3, 1, 0.0, 3.0f},
        {"an infinite speed stays put", 3, 1, std::numeric_limits<double>::infinity(), 3.0f},
    };
    for (const auto& c : cases) {
        BuffRig rig;
        rig.UseField();
        RigUnit caster = rig.AddUnit();
        RigUnit target = rig.AddUnit();
        rig.Place(*target.Unit, {c.Row, 2});
        target.Unit->LogicDirection = {0, c.DirectionY, 0};
        rig.Content.AddBuff(BuffRow(1, {Kind("moveLine", {{"speed", c.Speed}, {"animation", Obj({{"animation", "fly"}, {"priority", 3}})}})},
                                    Kind("byDuration", {{"duration", 2}})));
        rig.Apply({1}, *caster.Unit, *target.Unit);
        // Frame 60 is still inside the 2 second duration, as the closed Walk channel below
        // confirms.
        rig.Stepper.StepTo(60);
        EXPECT_FLOAT_EQ(target.Unit->LogicPosition.Y, c.EndY) << c.Name;
        EXPECT_EQ(target.Unit->LogicCoords.Col, 2) << c.Name;
        // Walk is closed in the two cases that stay put as well: holding the unit belongs to the
        // effect, whatever its speed.
        EXPECT_FALSE(target.Unit->IsChannelAllow(Logic::BattleUnitChannelsE::Walk)) << c.Name;
        const auto& played = target.View->Played;
        EXPECT_NE(std::find(played.begin(), played.end(), "fly"), played.end()) << c.Name << ": looped at once";
        rig.Stepper.StepTo(200);
        EXPECT_TRUE(target.Unit->IsChannelAllow(Logic::BattleUnitChannelsE::Walk)) << c.Name << ": after the buff";
        // The looped "fly" was set as an idle animation; once the buff has ended nothing of it may
        // remain, so asking with an empty fallback gives the fallback back.
        EXPECT_EQ(target.Unit->IdleAnimation.GetValue(""), "") << c.Name;
    }
}

}  // namespace
