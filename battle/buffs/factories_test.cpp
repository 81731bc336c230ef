// Every content kind is either made by its factory or refused when the content is loaded.

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <vector>

#include "battle/buffs/battle_content_check.h"
#include "battle/buffs/buff.h"
#include "battle/buffs/effects.h"
#include "battle/buffs/testing/buff_rig.h"
#include "battle/buffs/testing/buff_rows.h"
#include "data/content/test_amf.h"
#include "platform/log/log_capture.h"

namespace {

using namespace ORV::Battle;
using namespace ORV::Battle::Testing;
using Talents::Effects::DeactivationFactory;
using Talents::Effects::EffectFactory;
using ORV::Data::Testing::List;
using ORV::Data::Testing::Obj;

// Holds the factories of effects and deactivations against the lists of kinds, and checks what the
// load-time check does with rows that cannot be made. The kind names are expanded from the same
// macros that list the kinds, so a new kind joins these tests by itself and fails until its table
// entry fits. The rest feeds single rows to CheckBuffKinds and compares the refused ids, errors
// and warnings word for word. The last two tests follow such rows into the applier, once with the
// refused ids handed over and once without.
#define CB_TEST_NAME(member, value, tag, record) #member,
// The macro turns each list entry into its member name as a string and drops the other three
// arguments; the position in the array is therefore the position in the list.
constexpr const char* EffectNames[] = {CB_BUFF_EFFECTS(CB_TEST_NAME)};
constexpr const char* DeactivationNames[] = {CB_BUFF_DEACTIVATIONS(CB_TEST_NAME)};
#undef CB_TEST_NAME

TEST(BuffFactories, TablesCoverEveryKindInOrderWithItsName) {
    // Stops the test on a mismatch, since the loop indexes the table by the number of names and
    // would run past the end of a shorter one.
    ASSERT_EQ(EffectFactory::Table().size(), std::size(EffectNames));
    for (std::size_t i = 0; i < std::size(EffectNames); ++i) {
        const auto& entry = EffectFactory::Table()[i];
        // The enum value has to equal the index, which lets a kind be looked up by position; an
        // entry out of order would make another kind's class.
        EXPECT_EQ(static_cast<std::size_t>(entry.Value), i);
        EXPECT_EQ(entry.Name, EffectNames[i]);
        // A class name and a maker come together or not at all. An entry with neither is a known
        // kind that has to be refused.
        EXPECT_EQ(entry.Class.empty(), entry.Make == nullptr) << EffectNames[i];
        if (!entry.Class.empty()) {
            // Ties the class name to the kind: "TeleportImpact" must be made by
            // "TeleportImpactEffect".
            EXPECT_EQ(std::string(entry.Class), std::string(EffectNames[i]) + "Effect");
        }
    }
    ASSERT_EQ(DeactivationFactory::Table().size(), std::size(DeactivationNames));
    for (std::size_t i = 0; i < std::size(DeactivationNames); ++i) {
        const auto& entry = DeactivationFactory::Table()[i];
        EXPECT_EQ(static_cast<std::size_t>(entry.Value), i);
        EXPECT_EQ(entry.Name, DeactivationNames[i]);
        EXPECT_EQ(entry.Class.empty(), entry.Make == nullptr) << DeactivationNames[i];
    }
}

TEST(BuffFactories, EachEffectKindMakesItsClassOrIsRefusedAtLoad) {
    // Every kind but Nothing makes its class; a teleport without a cell selection is refused.
    const std::set<std::string> refusedKinds{"Nothing", "TeleportImpact"};
    for (const char* name : EffectNames) {
        std::string tag(name);
        // Content tags differ from member names only in the first letter: 'T' - 'A' + 'a' gives
        // 't', so "TeleportImpact" becomes "teleportImpact". This holds only for names that start
        // with a capital from A to Z.
        tag[0] = static_cast<char>(tag[0] - 'A' + 'a');
        BuffRig rig;
        RigUnit unit = rig.AddUnit();
        Amf element = Kind(tag.c_str());
        // The load check also looks into this kind's items and refuses a parameter type of None,
        // so it gets one item with a usable type.
        if (tag == "paramValuesModifier") element["items"] = List({Obj({{"paramType", "HP"}})});
        rig.Content.AddBuff(BuffRow(7, {element}, Kind("never"), {}, "Row"));
        auto report = Talents::Effects::CheckBuffKinds(rig.Content, {});
        bool refused = report.RefusedBuffs.contains(7);
        // Compared in both directions: a kind that is refused without being in the set fails just
        // like one from the set that gets through.
        EXPECT_EQ(refused, refusedKinds.contains(name)) << name;
        if (refused) {
            ASSERT_EQ(report.Errors.size(), 1u) << name;
            // A teleport has a class, so its refusal comes from the selection instead; with none
            // held, the name between the brackets stays empty.
            const std::string why = tag == "teleportImpact" ? "Unsupported SelectCellsTypesE()" : std::string("No effect for ") + name;
            EXPECT_EQ(report.Errors[0], "#battle# cardBuff 7 \"Row\" Effects[0]: " + why);
        } else {
            // Made straight from the pool, without the applier, so what is tested is the factory
            // and not the rules for applying a buff.
            Talents::Effects::Buff& buff = rig.Pool.Create(*rig.Content.Buffs.Find(7), nullptr, unit.Unit);
            buff.Apply(*unit.Unit);
            ASSERT_EQ(buff.Effects().size(), 1u) << name;
            // An impact says so itself; activation reads that instead of casting.
            const auto* effect = dynamic_cast<const Talents::Effects::Base::EffectBase*>(buff.Effects()[0].get());
            ASSERT_NE(effect, nullptr) << name;
            // The flag and the interface have to agree for each kind. A new impact that inherits
            // the interface but does not report it would not be treated as an impact on
            // activation.
            EXPECT_EQ(effect->IsImpact(), dynamic_cast<const Talents::Effects::IImpactEffect*>(effect) != nullptr) << name;
        }
    }
}

TEST(BuffFactories, TeleportSelectionsAndBadValuesAreSettledAtLoad) {
    // Separates two outcomes: a selection that is missing or unknown refuses the row, while a
    // value that merely makes the effect do nothing, or is read as a fallback, keeps the row and
    // gives a warning. The infinite radius is such a case: DamageAoeImpactEffect reads it as 0.
    struct Case {
        const char* Name;
        Amf Element;
        bool Refused;
        std::vector<std::string> Warnings;
    } cases[] = {
        {"a selection", Kind("teleportImpact", {{"selectType", Kind("MirrorTarget")}}), false, {}},
        {"no selection", Kind("teleportImpact"), true, {}},
        {"an unknown selection", Kind("teleportImpact", {{"selectType", Kind("Sideways")}}), true, {}},
        {"empty cells", Kind("teleportImpact", {{"selectType", Kind("FromCaster", {{"cells", List({})}})}}), false,
         {"Empty Cells: the teleport does nothing."}},
        {"a non-finite radius", Kind("damageAoeImpact", {{"radius", std::numeric_limits<double>::infinity()}}), false,
         {"Radius is not finite; the fight reads it as its safe value."}},
        {"no units to swap", Kind("switchUnits", {{"unitsCount", -1}}), false, {"UnitsCount -1 swaps nothing."}},
    };
    for (const auto& c : cases) {
        BuffRig rig;
        rig.Content.AddBuff(BuffRow(7, {c.Element}, Kind("never"), {}, "Row"));
        auto report = Talents::Effects::CheckBuffKinds(rig.Content, {});
        EXPECT_EQ(report.RefusedBuffs.contains(7), c.Refused) << c.Name;
        std::vector<std::string> expected;
        for (const auto& line : c.Warnings) expected.push_back("#battle# cardBuff 7 \"Row\" Effects[0]: " + line);
        // The whole list is compared, so a good row must stay silent and a refused one must not
        // add a warning to its error.
        EXPECT_EQ(report.Warnings, expected) << c.Name;
    }
}

TEST(BuffFactories, DeactivationKindsWithoutAClassAndBadParameterTypesRefuseTheRow) {
    // The place named in the text follows the fault: a bad deactivation belongs to the row as a
    // whole, while a bad effect or parameter type also gives the index of its effect.
    struct Case {
        Amf Row;
        const char* Error;
    } cases[] = {
        {BuffRow(17, {}, Kind("auto"), {}, "Poison"), "#battle# cardBuff 17 \"Poison\": No buff deactivation for Auto"},
        {BuffRow(18, {Kind("paramValuesModifier", {{"items", List({Obj({{"paramType", "None"}})})}})}, Kind("never"), {},
                 "Weak"),
         "#battle# cardBuff 18 \"Weak\" Effects[0]: Unsupported ModifierParamTypesE: None."},
        {BuffRow(19, {Kind("nothing")}, Kind("never"), {}, "Void"),
         "#battle# cardBuff 19 \"Void\" Effects[0]: No effect for Nothing"},
    };
    for (auto& c : cases) {
        // Content alone is enough here, because the check reads rows and needs no units or frames.
        FakeBuffContent content;
        const auto& row = content.AddBuff(c.Row);
        auto report = Talents::Effects::CheckBuffKinds(content, {});
        EXPECT_TRUE(report.RefusedBuffs.contains(row.Id)) << c.Error;
        ASSERT_EQ(report.Errors.size(), 1u) << c.Error;
        EXPECT_EQ(report.Errors[0], c.Error);
    }
}

TEST(BuffFactories, DataLevelKindProblemsRefuseWithoutASecondLine) {
    FakeBuffContent content;
    // This element has a value but no choice, so it holds no variant at all. The problem list
    // below already reports that, and the check must not report it again as an error of its own.
    content.AddBuff(BuffRow(3, {Obj({{"value", 1}})}, Kind("never")));
    content.AddBuff(BuffRow(4, {}, Kind("byDuration", {{"duration", -1}})));
    std::vector<ORV::Data::ContentProblem> problems{{"cardBuff", 3, "Effects", "no variant: the choice is missing"},
                                                    {"cardBuff", 4, "Deactivation.Duration", "is negative (-1)"}};
    auto report = Talents::Effects::CheckBuffKinds(content, problems);
    // Only the missing variant refuses its row. The negative duration of row 4 is passed on as a
    // problem, but its kind can still be made, so the row stays usable.
    EXPECT_EQ(report.RefusedBuffs, (std::set<std::int32_t>{3}));
    EXPECT_TRUE(report.Errors.empty());
    EXPECT_EQ(report.Problems.size(), 2u);
}

TEST(BuffFactories, ARefusedRowAppliedByATalentDoesNothing) {
    BuffRig rig;
    RigUnit caster = rig.AddUnit();
    RigUnit target = rig.AddUnit();
    // The heal is a working effect on purpose: if the refusal were ignored, a buff would be made
    // and the pool count would show it.
    rig.Content.AddBuff(BuffRow(17, {Kind("healImpact", {{"value", 5}})}, Kind("auto"), {}, "Poison"));
    rig.Applier.SetRefused(Talents::Effects::CheckBuffKinds(rig.Content, {}).RefusedBuffs);
    EXPECT_TRUE(rig.Apply({17}, *caster.Unit, *target.Unit).empty());
    // The overload that takes row pointers skips the lookup by id, so it needs its own check of
    // the refused ids.
    rig.Applier.ApplyBuffs(std::vector<const ServerData::CardBuff*>{rig.Content.Buffs.Find(17)}, nullptr, caster.Unit,
                           *target.Unit, nullptr);
    EXPECT_EQ(rig.Pool.Count(), 0u);
}

TEST(BuffFactories, AnUncheckedAutoRowLogsOnceAndEndsAtOnce) {
    // Has to exist before the first apply, or the line logged there would be missed.
    Platform::LogCapture log;
    BuffRig rig;
    RigUnit caster = rig.AddUnit();
    RigUnit target = rig.AddUnit();
    // The refused ids are not handed to the applier here, so the row gets as far as a buff, which
    // has no deactivation to end it later.
    rig.Content.AddBuff(BuffRow(17, {}, Kind("auto"), {}, "Poison"));
    auto first = rig.Apply({17}, *caster.Unit, *target.Unit);
    auto second = rig.Apply({17}, *caster.Unit, *target.Unit);
    rig.Stepper.StepTo(1);
    // Neither handle finds its buff after frame 1, so a buff without a deactivation is dropped and
    // does not stay on its unit for good.
    EXPECT_EQ(rig.Get(first[0]), nullptr);
    EXPECT_EQ(rig.Get(second[0]), nullptr);
    // Two applications but one line: the list is compared as a whole, so a second message for the
    // same row would fail.
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"#battle# cardBuff 17 \"Poison\": No buff deactivation for Auto"}));
}

}  // namespace
