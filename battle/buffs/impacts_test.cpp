// What the damage, teleport, group and aiming impacts leave on the field after their frame.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "battle/buffs/bullet_prediction.h"
#include "battle/buffs/testing/buff_rows.h"
#include "battle/buffs/testing/field_rig.h"
#include "data/content/test_amf.h"

namespace {

using namespace ORV::Battle;
using namespace ORV::Battle::Testing;
using ORV::Data::Testing::Flag;
using ORV::Data::Testing::Obj;
using Team = Logic::Team;

// One case's field. The loop in EdgeCases builds a new Scene for each case, so health, cells, aims
// and buffs left by one case cannot reach the next. Rig is declared first and is therefore
// destroyed last, after the unit records that came from it.
struct Scene {
    FieldRig Rig;
    RigUnit Caster;
    RigUnit Target;
    std::vector<RigUnit> Others;
};

// A row of the table: who stands where, the one effect under test, and two hooks around the frame
// that runs it.
struct Case {
    const char* Name;
    Amf Element;
    FieldUnit Caster;
    FieldUnit Target;
    std::vector<FieldUnit> Others;
    // Runs once all units stand on the field but before the tested buff is added and applied; null
    // when the case needs no preparation.
    std::function<void(Scene&)> Before;
    // Runs after one frame. It is called without a null check, so each case has to set it.
    std::function<void(Scene&)> Expect;
};

// Without cells the "cells" key is left out altogether, which is how the mirror and
// caster-to-target cases are built. For "FromTarget" the cells are steps from the target's own
// cell, so {0, 0} means the cell it stands on.
Amf Select(const char* kind, bool instantly, double offset = 0, std::optional<Amf> cells = std::nullopt) {
    Amf selection = Kind(kind);
    if (cells) selection["cells"] = *cells;
    return Kind("teleportImpact", {{"selectType", selection}, {"instantly", Flag(instantly)}, {"offset", offset}});
}

// Writes the state straight onto the unit. A speed of 0 gives a unit that is in the Movement state
// and yet stands still, which the standing-target case relies on.
void Walking(Logic::BattleUnit& unit, float speed) {
    unit.State = Logic::BattleUnitStatesE::Movement;
    unit.Speed = speed;
}

TEST(Impacts, EdgeCases) {
    const FieldUnit blue{.Team = Team::Blue, .Cell = {0, 1}};
    const FieldUnit target{.Team = Team::Blue, .Cell = {2, 1}};
    // Same place as blue but with a bullet speed; blue leaves it out and so serves as the melee
    // caster.
    const FieldUnit shooter{.Team = Team::Blue, .Cell = {0, 1}, .BulletSpeed = 6.0f};
    // A Red unit at row 6 walks down towards the casters at row 0. The outrunning case needs the
    // opposite direction and so puts a Blue unit on that cell.
    const FieldUnit runner{.Team = Team::Red, .Cell = {6, 1}};
    // Units start with 100 health. The two quarter cases pin rounding of halves to the even
    // number: 10 * 0.25 = 2.5 takes 2 and leaves 98, 14 * 0.25 = 3.5 takes 4 and leaves 96.
    // Rounding halves up would fail the first, cutting off the fraction would fail the second.
    Case cases[] = {
        {"no amounts: the hit kills", Kind("damageImpact"), blue, target, {}, nullptr,
         [](Scene& s) { EXPECT_EQ(s.Target.Unit->Hp, 0); }},
        {"a quarter of damage 10 rounds 2.5 to 2", Kind("damageImpact", {{"damagePercent", 0.25}}), blue, target, {},
         nullptr, [](Scene& s) { EXPECT_EQ(s.Target.Unit->Hp, 98); }},
        {"a quarter of damage 14 rounds 3.5 to 4", Kind("damageImpact", {{"damagePercent", 0.25}}),
         {.Team = Team::Blue, .Cell = {0, 1}, .Card = {.Damage = 14}}, target, {}, nullptr,
         [](Scene& s) { EXPECT_EQ(s.Target.Unit->Hp, 96); }},
        {"a non-finite percentage reads 0 and the hit kills",
         Kind("damageImpact", {{"damagePercent", std::numeric_limits<double>::quiet_NaN()}}), blue, target, {}, nullptr,
         [](Scene& s) { EXPECT_EQ(s.Target.Unit->Hp, 0); }},
        // The rig's buffs carry the caster's cell as context: the area is around the caster.
        {"an area hurts the target's own team around the centre, never the other side",
         Kind("damageAoeImpact", {{"value", 5}, {"radius", 1.5}}), {.Team = Team::Red, .Cell = {3, 1}},
         target, {{.Team = Team::Blue, .Cell = {3, 2}}, {.Team = Team::Blue, .Cell = {6, 1}}, {.Team = Team::Red, .Cell = {3, 0}}},
         nullptr,
         [](Scene& s) {
             // The centre is the caster's cell (3, 1) and the radius 1.5. The target at (2, 1) and
             // the ally at (3, 2) are each 1 away and lose 5; the one at (6, 1) is 3 away.
             EXPECT_EQ(s.Target.Unit->Hp, 95);
             EXPECT_EQ(s.Others[0].Unit->Hp, 95);
             EXPECT_EQ(s.Others[1].Unit->Hp, 100) << "outside the radius";
             EXPECT_EQ(s.Others[2].Unit->Hp, 100) << "the other team";
             EXPECT_EQ(s.Caster.Unit->Hp, 100);
         }},
        {"a negative area total reaches the units, which take it as none",
         Kind("damageAoeImpact", {{"value", -50}, {"radius", 3}}), {.Team = Team::Red, .Cell = {3, 1}}, target,
         {{.Team = Team::Blue, .Cell = {3, 2}}}, nullptr,
         [](Scene& s) {
             // A total of -50 must neither hurt nor heal: health stays at exactly 100.
             EXPECT_EQ(s.Target.Unit->Hp, 100);
             EXPECT_EQ(s.Others[0].Unit->Hp, 100);
         }},
        {"mirroring row 2 of a 10-row field lands on row 7", Select("MirrorTarget", true), blue, target, {}, nullptr,
         [](Scene& s) { EXPECT_EQ(s.Target.Unit->LogicCoords, Logic::Coords(7, 1)); }},
        {"offset 1 from the target's own cell lands a slot behind it",
         Select("FromTarget", true, 1, ORV::Data::Testing::List({Obj({{"row", 0}, {"col", 0}})})), blue,
         {.Team = Team::Blue, .Cell = {4, 2}}, {}, nullptr,
         [](Scene& s) {
             // For a Blue unit "behind" is the lower row: 4 + 0 - 1 = 3, and the position's Y
             // agrees with the cell.
             EXPECT_EQ(s.Target.Unit->LogicCoords, Logic::Coords(3, 2));
             EXPECT_FLOAT_EQ(s.Target.Unit->LogicPosition.Y, 3.0f);
         }},
        {"a shift past the field keeps the cell inside and the position as computed",
         Select("FromTarget", true, 3, ORV::Data::Testing::List({Obj({{"row", 0}, {"col", 0}})})), blue,
         {.Team = Team::Blue, .Cell = {1, 2}}, {}, nullptr,
         [](Scene& s) {
             // 1 + 0 - 3 = -2: the cell is held at row 0 while the position keeps -2, so the two
             // differ here on purpose of the rule.
             EXPECT_EQ(s.Target.Unit->LogicCoords, Logic::Coords(0, 2));
             EXPECT_FLOAT_EQ(s.Target.Unit->LogicPosition.Y, -2.0f);
         }},
        {"caster to target moves the caster", Select("CasterToTarget", true), blue, target, {}, nullptr,
         [](Scene& s) {
             EXPECT_EQ(s.Caster.Unit->LogicCoords, Logic::Coords(2, 1));
             // The target keeps its cell, so both units now share (2, 1).
             EXPECT_EQ(s.Target.Unit->LogicCoords, Logic::Coords(2, 1));
         }},
        {"an instant teleport of a dead target does nothing", Select("MirrorTarget", true), blue, target, {},
         [](Scene& s) { s.Target.Unit->Hp = 0; },
         [](Scene& s) { EXPECT_EQ(s.Target.Unit->LogicCoords, Logic::Coords(2, 1)); }},
        {"a group's buffs go, this one included",
         Kind("deactivateEffectGroupImpact", {{"group", 5}}), blue, target, {},
         [](Scene& s) {
             // The tested buff itself is put into group 5 by the loop below. Buff 2 shares that
             // group and buff 3 sits in group 6 as the control; both are applied first, so they
             // are already on the target when the impact runs.
             s.Rig.Buffs.Content.AddGroup(5);
             s.Rig.Buffs.Content.AddGroup(6);
             s.Rig.Buffs.Content.AddBuff(BuffRow(2, {}, Kind("never"), {5}));
             s.Rig.Buffs.Content.AddBuff(BuffRow(3, {}, Kind("never"), {6}));
             s.Rig.Buffs.Apply({2, 3}, *s.Caster.Unit, *s.Target.Unit);
         },
         [](Scene& s) {
             // A second frame on top of the loop's own, so the counts are read after the removal
             // has had a full frame to show.
             s.Rig.Step();
             EXPECT_EQ(CountRows(s.Target, 2), 0);
             EXPECT_EQ(CountRows(s.Target, 3), 1);
         }},
        {"the next bullet flies at the target", Kind("setCasterNextBulletDestinationImpact"), shooter, runner, {},
         nullptr, [](Scene& s) { EXPECT_EQ(s.Caster.Unit->NextBulletDestinationTarget, s.Target.Unit->Self); }},
        {"a standing target is aimed at as a unit", Kind("setCasterNextBulletPredictionImpact"), shooter, runner, {},
         [](Scene& s) { Walking(*s.Target.Unit, 0); },
         [](Scene& s) {
             EXPECT_EQ(s.Caster.Unit->NextBulletDestinationTarget, s.Target.Unit->Self);
             EXPECT_FALSE(s.Caster.Unit->NextBulletDestinationY.has_value());
         }},
        {"a bullet of speed 0 aims at the unit, never at a NaN", Kind("setCasterNextBulletPredictionImpact"),
         {.Team = Team::Blue, .Cell = {0, 1}, .BulletSpeed = 0.0f}, runner, {},
         [](Scene& s) { Walking(*s.Target.Unit, 1); },
         [](Scene& s) {
             // The fallback is the unit itself, with no Y stored at all, so no later reader can
             // pick up a non-finite height.
             EXPECT_EQ(s.Caster.Unit->NextBulletDestinationTarget, s.Target.Unit->Self);
             EXPECT_FALSE(s.Caster.Unit->NextBulletDestinationY.has_value());
         }},
        {"a melee caster aims at the unit", Kind("setCasterNextBulletPredictionImpact"), blue, runner, {},
         [](Scene& s) { Walking(*s.Target.Unit, 1); },
         [](Scene& s) { EXPECT_EQ(s.Caster.Unit->NextBulletDestinationTarget, s.Target.Unit->Self); }},
        {"a target outrunning the bullet is aimed at as a unit", Kind("setCasterNextBulletPredictionImpact"), shooter,
         {.Team = Team::Blue, .Cell = {6, 1}}, {}, [](Scene& s) { Walking(*s.Target.Unit, 7); },
         [](Scene& s) { EXPECT_FALSE(s.Caster.Unit->NextBulletDestinationY.has_value()); }},
        {"a target walking at the caster is met where both arrive",
         Kind("setCasterNextBulletPredictionImpact", {{"checkDist", 0.01}}), shooter, runner, {},
         [](Scene& s) { Walking(*s.Target.Unit, 1); },
         [](Scene& s) {
             // An assertion rather than an expectation, because the next line dereferences the
             // optional. It leaves only this lambda; the remaining cases still run.
             ASSERT_TRUE(s.Caster.Unit->NextBulletDestinationY.has_value());
             // The gap of 6 closes at 6 + 1 = 7 per second, so they meet after 6/7 s, when the
             // bullet has flown 6 * 6/7 = 36/7, about 5.14. The search may stop within checkDist
             // of that, hence the 0.01 and the small tolerance.
             EXPECT_NEAR(*s.Caster.Unit->NextBulletDestinationY, 36.0f / 7.0f - 0.01f, 0.02f);
             // A predicted height and a target unit exclude each other: with a Y set, the handle
             // stays empty.
             EXPECT_FALSE(s.Caster.Unit->NextBulletDestinationTarget);
         }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Scene s;
        s.Caster = s.Rig.Add(c.Caster);
        s.Target = s.Rig.Add(c.Target);
        for (const FieldUnit& other : c.Others) s.Others.push_back(s.Rig.Add(other));
        if (c.Before) c.Before(s);
        // Every case uses row id 1 and group 5, so a case that adds rows of its own has to take
        // other ids.
        s.Rig.Buffs.Content.AddBuff(BuffRow(1, {c.Element}, Kind("effectsNotActive"), {5}));
        s.Rig.Buffs.Apply({1}, *s.Caster.Unit, *s.Target.Unit);
        // A single frame is enough because these impacts finish in the frame that activates them;
        // the teleports in the table are all instant for that reason.
        s.Rig.Step();
        c.Expect(s);
    }
}

// Calls the prediction directly, without a field, to pin that its search ends: the result is
// finite and the number of rounds stays bounded even where the inputs give it no tolerance to stop
// on.
TEST(Impacts, PredictionStopsWithinNinetyNineRounds) {
    struct Case {
        const char* Name;
        ORV::Battle::Talents::Effects::BulletPrediction Input;
        // An upper bound, not the exact count, so the search may get faster without breaking the
        // test.
        int MaxSteps;
    } cases[] = {
        {"meets at once", {6, -1, 1, 0, 1, 6, 6, 0, 0.5f}, 3},
        {"no tolerance runs all rounds at most", {6, -1, 1, 0, 1, 6, 6, 0.5f, 0}, 99},
        {"a slow bullet behind a fleeing target", {3, 1, 0.9f, 0, 1, 1, 3, 0, 0}, 99},
    };
    for (const auto& c : cases) {
        int steps = 0;
        float meet = c.Input.MeetY(&steps);
        EXPECT_TRUE(std::isfinite(meet)) << c.Name;
        EXPECT_GE(steps, 1) << c.Name;
        EXPECT_LE(steps, c.MaxSteps) << c.Name;
    }
}

}  // namespace
