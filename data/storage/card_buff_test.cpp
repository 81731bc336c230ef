// Buff rows, their deactivations and every effect kind read from their content forms.

#include <gtest/gtest.h>

#include <string>

#include "data/content/test_amf.h"
#include "data/storage/storage.h"
#include "data/tables/battle_groups.h"
#include "data/tables/card_buff.h"
#include "platform/log/log_capture.h"

namespace {

using namespace ORV::Data::Testing;
using namespace ServerData;
using EffectE = EffectsChoiceItem::EffectInfosE;
using DeactE = CardBuff::ConfStruct::DeactivationInfoE;
using SelectE = EffectRecords::TeleportImpactEffectInfo::SelectCellTypesE;

// Wraps one effect in a list of one, so the tests find it at Effects[0]. The conf is built with a
// null store, which suffices as long as no real id has to be looked up.
std::shared_ptr<CardBuff::ConfStruct> ConfWithEffect(const Amf& effect) {
    return CardBuff::ConfStruct::Create(nullptr, Obj({{"effects", List({effect})}}));
}

TEST(BuffEffectRecords, EveryKindBuildsItsRecordFromItsMinimalForm) {
    struct Case {
        const char* Tag;
        EffectE Kind;
    } cases[] = {
        {"nothing", EffectE::Nothing},
        {"damageImpact", EffectE::DamageImpact},
        {"damageAoeImpact", EffectE::DamageAoeImpact},
        {"healImpact", EffectE::HealImpact},
        {"spawnUnitsImpact", EffectE::SpawnUnitsImpact},
        {"teleportImpact", EffectE::TeleportImpact},
        {"deactivateEffectGroupImpact", EffectE::DeactivateEffectGroupImpact},
        {"addFxBySubunitsImpact", EffectE::AddFxBySubunitsImpact},
        {"setCasterNextBulletDestinationImpact", EffectE::SetCasterNextBulletDestinationImpact},
        {"setCasterNextBulletPredictionImpact", EffectE::SetCasterNextBulletPredictionImpact},
        {"breakStationaryNextRoundImpact", EffectE::BreakStationaryNextRoundImpact},
        {"applyBuffsAfterTime", EffectE::ApplyBuffsAfterTime},
        {"applyBuffsOnDeactivate", EffectE::ApplyBuffsOnDeactivate},
        {"applyBuffsOnHealth", EffectE::ApplyBuffsOnHealth},
        {"ignoreBuffGroupFilter", EffectE::IgnoreBuffGroupFilter},
        {"paramValuesModifier", EffectE::ParamValuesModifier},
        {"incomeDamageModifier", EffectE::IncomeDamageModifier},
        {"disableChannel", EffectE::DisableChannel},
        {"charm", EffectE::Charm},
        {"changeBullet", EffectE::ChangeBullet},
        {"runOnMoving", EffectE::RunOnMoving},
        {"damageModifier", EffectE::DamageModifier},
        {"speedModifier", EffectE::SpeedModifier},
        {"ghostly", EffectE::Ghostly},
        {"moveLine", EffectE::MoveLine},
        {"robogolem", EffectE::Robogolem},
        {"switchUnits", EffectE::SwitchUnits},
    };
    // Ties the table to the number of kinds in the union, so a kind added there does not compile
    // here until it has a case.
    static_assert(std::size(cases) == EffectsChoiceItem::Union::Count);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        // The element holds nothing but its tag. Every kind must still build a record from that,
        // with its fields at their defaults.
        auto conf = ConfWithEffect(Obj({{"choice", c.Tag}}));
        ASSERT_EQ(conf->Effects.size(), 1u) << c.Tag;
        const auto& item = *conf->Effects[0];
        EXPECT_EQ(item.EffectInfosType(), c.Kind) << c.Tag;
        // The position in the table must equal the enum value, so the cases have to stay in enum
        // order and a new one belongs at its enum position.
        EXPECT_EQ(static_cast<std::size_t>(item.EffectInfosType()), i) << c.Tag;
        EXPECT_EQ(item.EffectInfosChoice(), c.Tag);
        ASSERT_TRUE(item.Effects.HasRecord()) << c.Tag;
        // The kind taken from the element and the kind the union actually holds are separate
        // answers, and both must agree with the tag.
        EXPECT_EQ(item.Effects.HeldKind(), c.Kind) << c.Tag;
    }
}

TEST(BuffEffectRecords, FieldsAndNestedRecordsOfTheExamples) {
    auto damage = ConfWithEffect(Obj({{"choice", "damageImpact"}, {"value", 40}}));
    const auto* info = damage->Effects[0]->EffectsAsDamageImpact();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->Value, 40);
    // Fields left out of the content read as 0 or false, so a plain damage effect needs only its
    // value.
    EXPECT_EQ(info->DamagePercent, 0.f);
    EXPECT_EQ(info->HpPercent, 0.f);
    EXPECT_FALSE(info->CalcOnTarget);

    auto params = ConfWithEffect(Obj({{"choice", "paramValuesModifier"},
                                      {"items", List({Obj({{"paramType", "Hp"}, {"modifier", 2}}),
                                                      Obj({{"paramType", "HP"}})})}}));
    const auto* modifier = params->Effects[0]->EffectsAsParamValuesModifier();
    ASSERT_NE(modifier, nullptr);
    ASSERT_EQ(modifier->Items.size(), 2u);
    using ParamE = EffectRecords::ParamValuesItem::ModifierParamTypesE;
    // Parameter names match by exact case: "Hp" becomes None while "HP" is found. The element with
    // the unknown name is kept, and its modifier of 2 is still read.
    EXPECT_EQ(modifier->Items[0]->ParamType, ParamE::None);
    EXPECT_FLOAT_EQ(modifier->Items[0]->Modifier, 2.f);
    EXPECT_EQ(modifier->Items[1]->ParamType, ParamE::HP);

    auto teleport = ConfWithEffect(Obj({{"choice", "teleportImpact"},
                                        {"selectType", Obj({{"choice", "FromCaster"}, {"cells", List({Obj({{"row", 1}, {"col", 0}})})}})}}));
    const auto* tele = teleport->Effects[0]->EffectsAsTeleportImpact();
    ASSERT_NE(tele, nullptr);
    // The record of one union holds a second union: the outer tag picks the teleport, and the
    // inner one picks how its cells are selected.
    EXPECT_EQ(tele->SelectCellTypesType(), SelectE::FromCaster);
    ASSERT_NE(tele->SelectTypeAsFromCaster(), nullptr);
    ASSERT_EQ(tele->SelectTypeAsFromCaster()->Cells.size(), 1u);
    EXPECT_EQ(tele->SelectTypeAsFromCaster()->Cells[0]->Data->Row, 1);

    Platform::LogCapture log;
    auto miscased = ConfWithEffect(Obj({{"choice", "teleportImpact"}, {"selectType", Obj({{"choice", "fromCaster"}})}}));
    const auto* lower = miscased->Effects[0]->EffectsAsTeleportImpact();
    // The outer tag is good, so the teleport record exists. Just the inner union is empty, because
    // "fromCaster" differs in case from the tag used above.
    ASSERT_NE(lower, nullptr);
    EXPECT_FALSE(lower->SelectType.HasRecord());
    // With no inner record the type still reads as Absolute, so check HasRecord before relying on
    // it.
    EXPECT_EQ(lower->SelectCellTypesType(), SelectE::Absolute);

    auto switchUnits = ConfWithEffect(Obj({{"choice", "switchUnits"}}));
    const auto* sw = switchUnits->Effects[0]->EffectsAsSwitchUnits();
    ASSERT_NE(sw, nullptr);
    // Nothing but the tag was given, yet the unit group, its filter and its sort are all present
    // as objects. Only the unions inside them are empty, so the chain can be followed without null
    // checks.
    EXPECT_FALSE(sw->FirstUnits->TargetFilter->Data.HasRecord());
    EXPECT_FALSE(sw->FirstUnits->TargetSort->Data.HasRecord());
    EXPECT_TRUE(sw->FirstUnits->TargetPredicates.empty());

    auto spawn = ConfWithEffect(Obj({{"choice", "spawnUnitsImpact"}, {"card", 0}}));
    // The capture has been running since the miscased teleport, so it is emptied to let the check
    // below speak for the card lookup alone.
    log.Clear();
    // Card id 0 means no card: the result is null and nothing is logged, even though this conf has
    // no store to ask.
    EXPECT_EQ(spawn->Effects[0]->EffectsAsSpawnUnitsImpact()->Card(), nullptr);
    EXPECT_TRUE(log.Texts().empty());
}

TEST(BuffEffectRecords, ElementWithoutAKnownTagHoldsNoRecord) {
    Platform::LogCapture log;
    auto absent = ConfWithEffect(Obj({{"value", 3}}));
    // An element without a tag reports the same kind as a real "nothing" effect. Only the empty
    // choice and the missing record tell the two apart.
    EXPECT_EQ(absent->Effects[0]->EffectInfosType(), EffectE::Nothing);
    EXPECT_EQ(absent->Effects[0]->EffectInfosChoice(), "");
    EXPECT_FALSE(absent->Effects[0]->Effects.HasRecord());

    auto capital = ConfWithEffect(Obj({{"choice", "DamageImpact"}}));
    EXPECT_EQ(capital->Effects[0]->EffectInfosType(), EffectE::Nothing);
    // The unmatched text is kept as written, so the faulty tag can still be read from the element
    // although no record was built.
    EXPECT_EQ(capital->Effects[0]->EffectInfosChoice(), "DamageImpact");
    EXPECT_EQ(capital->Effects[0]->EffectsAsDamageImpact(), nullptr);
}

TEST(BuffDefinitions, RowWithoutConfHasDefaults) {
    auto buff = CardBuff::Create(nullptr, Obj({{"id", 3}}));
    EXPECT_TRUE(buff->Conf->Effects.empty());
    // ByDuration is also what an absent deactivation reports. Reading the type alone would take a
    // buff without any deactivation for one that ends by time.
    EXPECT_EQ(buff->Conf->DeactivationInfoType(), DeactE::ByDuration);
    EXPECT_FALSE(buff->Conf->Deactivation.HasRecord());
    EXPECT_EQ(buff->Conf->DeactivationInfoChoice(), "");
    // The animation records and their Data exist even without a conf, so they are followed here
    // with no null check.
    EXPECT_EQ(buff->Conf->IdleAnimation->Data->Animation, "");
    EXPECT_EQ(buff->Conf->AttackAnimation->Data->Priority, 0);
    EXPECT_EQ(buff->Conf->TargetOpponentFx, "");
}

TEST(BuffDefinitions, DeactivationExamples) {
    auto duration = CardBuff::ConfStruct::Create(
        nullptr, Obj({{"deactivation", Obj({{"choice", "byDuration"}, {"duration", 1.5}, {"levelMod", 0.25}, {"withBattleCry", 1}})}}));
    const auto* d = duration->DeactivationAsByDuration();
    ASSERT_NE(d, nullptr);
    EXPECT_FLOAT_EQ(d->Duration, 1.5f);
    EXPECT_FLOAT_EQ(d->LevelMod, 0.25f);
    // The flag was given as the number 1 and reads as true.
    EXPECT_TRUE(d->WithBattleCry);

    // The key of this field starts with a capital. The lower-case spelling is ignored without
    // losing the record, so the flag silently stays false.
    struct Case {
        const char* Key;
        bool EnemyCastle;
    } cases[] = {{"enemyCastle", false}, {"EnemyCastle", true}};
    for (const auto& c : cases) {
        auto conf = CardBuff::ConfStruct::Create(
            nullptr, Obj({{"deactivation", Obj({{"choice", "onCastleDamaged"}, {c.Key, Flag(true)}})}}));
        ASSERT_NE(conf->DeactivationAsOnCastleDamaged(), nullptr);
        EXPECT_EQ(conf->DeactivationAsOnCastleDamaged()->EnemyCastle, c.EnemyCastle) << c.Key;
    }

    auto states = CardBuff::ConfStruct::Create(
        nullptr, Obj({{"deactivation", Obj({{"choice", "onStateChanged"}, {"inStates", List({Obj({{"state", "Attack"}})})}})}}));
    ASSERT_NE(states->DeactivationAsOnStateChanged(), nullptr);
    // Each listed state sits one level down, in Data, and is matched by its name. The use of at()
    // makes an empty list throw instead of being read out of bounds.
    EXPECT_EQ(states->DeactivationAsOnStateChanged()->InStates.at(0)->Data->State, BattleUnitStatesE::Attack);
    EXPECT_TRUE(states->DeactivationAsOnStateChanged()->OutStates.empty());

    Platform::LogCapture log;
    auto capital = CardBuff::ConfStruct::Create(nullptr, Obj({{"deactivation", Obj({{"choice", "ByDuration"}})}}));
    // The tag differs from "byDuration" only in its first letter, and that is enough to leave the
    // union empty while the type still reads ByDuration.
    EXPECT_FALSE(capital->Deactivation.HasRecord());
    EXPECT_EQ(capital->DeactivationInfoType(), DeactE::ByDuration);
    EXPECT_EQ(capital->DeactivationInfoChoice(), "ByDuration");
}

TEST(BuffDefinitions, GroupsResolveInListOrder) {
    ORV::Data::Storage storage;
    storage.AddFileBinary("buffGroup", Rows({Obj({{"id", 4}, {"title", "stun"}})}));
    // The list names group 4 twice and group 9, which has no row, to cover duplicates and unknown
    // ids in one go.
    storage.AddFileBinary("cardBuff", Rows({Obj({{"id", 1}, {"group", List({4, 9, 4})}})}));
    const CardBuff* buff = storage.CardBuffs()->Find(1);
    ASSERT_NE(buff, nullptr);
    // The raw ids are stored exactly as listed, with neither the duplicate nor the unknown id
    // removed.
    EXPECT_EQ(buff->_Group.Ids, (std::vector<std::int32_t>{4, 9, 4}));
    const auto groups = buff->Group();
    // Resolving gives one slot per id, so positions match the id list: 9 leaves a null in the
    // middle, and both 4s point to the same row. Callers must check each slot for null.
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0], storage.BuffGroups()->Find(4));
    EXPECT_EQ(groups[1], nullptr);
    EXPECT_EQ(groups[2], groups[0]);
}

}  // namespace
