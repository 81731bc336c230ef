/*
 * Checks the talent rules in two steps: first a table of single rows, each expected to give one
 * particular line or none, then a fight-side test that feeds the refused ids to the talent manager
 * and casts. Both build their content in a TalentRig, so a row's outcome depends only on the
 * priority, buff and talent rows added there.
 */
#include "battle/talents/talent_content_check.h"

#include <gtest/gtest.h>

#include <string>

#include "battle/talents/testing/talent_rig.h"
#include "data/content/test_amf.h"

namespace ORV::Battle::Talents {
namespace {

using namespace ORV::Data::Testing;
using Testing::TalentSetup;
using Testing::Trigger;

TEST(TalentContentCheck, KindsAndTimingsRefuseValuesWarn) {
    struct Case {
        const char* Name;
        TalentSetup Setup;
        bool Refused;
        std::string Line;  // a part of the one error or warning; empty: none
    };
    // The expectations lean on the rows added in the loop: buff 7 is usable, 9 exists but is
    // refused, 8 has no row, and priority group 1 exists while 4 does not.
    const Case cases[] = {
        {"clean", {.Trigger = Trigger("columnAlone"), .Delay = 0.5f, .Duration = 0.5f, .TargetBuffs = {7}}, false, ""},
        {"trigger without a variant", {.Trigger = Obj({})}, true, "trigger without a variant"},
        {"delay past the cast in frames", {.Trigger = Trigger("columnAlone"), .Delay = 0.5f, .Duration = 0.25f,
                                           .Title = "Storm"}, true, "Incorrect Delay or Duration in talent Storm."},
        {"longer in seconds, equal in frames", {.Trigger = Trigger("columnAlone"), .Delay = 0.5f, .Duration = 0.49f},
         false, ""},
        {"pre-impact with a delay", {.Trigger = Trigger("preAttackImpact"), .Delay = 0.1f, .Duration = 0.1f}, false,
         "never fires"},
        {"pre-impact without", {.Trigger = Trigger("preAttackImpact")}, false, ""},
        {"battle cry without a priority row", {.Trigger = Trigger("battleCry", {{"priorityGroup", 4}})}, false,
         "sorts last"},
        {"battle cry with one", {.Trigger = Trigger("battleCry", {{"priorityGroup", 1}})}, false, ""},
        {"a buff id without a row", {.Trigger = Trigger("columnAlone"), .CasterBuffs = {8}}, false, "buff 8 without a row"},
        {"a refused buff", {.Trigger = Trigger("columnAlone"), .TargetBuffs = {9}}, false, "refused buff 9"},
    };
    for (const auto& c : cases) {
        // A new rig for each case keeps one case's talent out of the next report.
        Testing::TalentRig rig;
        rig.AddPriority(1, 3);
        rig.AddBuff(7);
        rig.AddBuff(9);
        rig.AddTalent(c.Setup);
        const TalentContentReport report = CheckTalentRows(rig.Content, {9});
        EXPECT_EQ(report.RefusedTalents.contains(c.Setup.Id), c.Refused) << c.Name;
        // Errors and warnings are joined so that the count also catches an extra line of the other
        // kind.
        std::vector<std::string> lines = report.Errors;
        lines.insert(lines.end(), report.Warnings.begin(), report.Warnings.end());
        EXPECT_EQ(lines.size(), c.Line.empty() ? 0u : 1u) << c.Name;
        // Keeps lines[0] from being read when the count check above has already failed on an empty
        // list.
        if (!lines.empty() && !c.Line.empty()) {
            EXPECT_NE(lines[0].find(c.Line), std::string::npos) << lines[0];
        }
        // Ties the two outputs together: errors appear exactly when the talent is refused.
        EXPECT_EQ(report.Errors.empty(), !c.Refused) << c.Name;
    }
}

TEST(TalentContentCheck, ARefusedTalentIsNotOnItsCardForTheFight) {
    Testing::TalentRig rig;
    // Refused because the 0.5 s delay exceeds the 0.25 s cast. It shares its trigger with talent 3
    // and stands before it on the card.
    rig.AddTalent({.Id = 1, .Trigger = Trigger("columnAlone"), .Delay = 0.5f, .Duration = 0.25f});
    rig.AddTalent({.Id = 2, .Trigger = Obj({})});
    // Buff 7 has no row in this rig, which only warns, so the talent stays on the card.
    rig.AddTalent({.Id = 3, .Trigger = Trigger("columnAlone"), .TargetBuffs = {7}});
    Logic::BattleUnit& caster = rig.Add({.Id = 1, .Card = &rig.Card({1, 2, 3})});
    rig.Add({.Id = 2, .Team = Logic::Team::Red, .Cell = {1, 1}});
    rig.Talents.SetRefusedTalents(CheckTalentRows(rig.Content, {}).RefusedTalents);
    std::vector<std::int32_t> kept;
    for (const auto* talent : rig.Talents.TalentsOf(caster)) kept.push_back(talent->Id);
    EXPECT_EQ(kept, (std::vector<std::int32_t>{3}));
    rig.SetFrame(1);
    EXPECT_TRUE(rig.Talents.TryCast(TalentManager::TriggersE::ColumnAlone, caster));
    // The line shows buff 7 going from unit 1 to unit 2, so the cast came from talent 3, the only
    // one here with a buff.
    EXPECT_EQ(rig.Applier.Lines, (std::vector<std::string>{"7 1>2"}));
}

}  // namespace
}  // namespace ORV::Battle::Talents
