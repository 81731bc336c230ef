// Talent rows: the trigger kinds, the configuration's defaults, lenient buff lists, updates in
// place and the filled description.

#include <gtest/gtest.h>

#include <string>

#include "core/env/formula_manager.h"
#include "data/content/test_amf.h"
#include "data/storage/storage.h"
#include "data/tables/card_talents.h"
#include "data/tables/talent_description.h"
#include "platform/log/log_capture.h"

namespace {

using namespace ORV::Data::Testing;
using namespace ServerData;
using TriggerE = CardTalents::ConfStruct::TriggersE;

std::shared_ptr<CardTalents::ConfStruct> ConfWithTrigger(const Amf& trigger) {
    return CardTalents::ConfStruct::Create(nullptr, Obj({{"trigger", trigger}}));
}

TEST(TalentTriggers, EveryKindBuildsItsRecord) {
    const char* tags[] = {"battleCry",   "fightStart",  "onDamageEnemy",  "byCooldown",     "damageEnemyOnRun",
                          "startMoving", "onTick",      "onCollision",    "onDeath",        "columnAlone",
                          "onSubunitDeath", "onStateChanged", "onCastleDamaged", "preAttackImpact"};
    static_assert(std::size(tags) == 14);
    for (std::size_t i = 0; i < std::size(tags); ++i) {
        auto conf = ConfWithTrigger(Obj({{"choice", tags[i]}}));
        EXPECT_EQ(static_cast<std::size_t>(conf->TriggersType()), i) << tags[i];
        EXPECT_EQ(conf->Trigger.HeldKind(), static_cast<TriggerE>(i)) << tags[i];
    }
}

TEST(TalentTriggers, ExamplesOfThePart) {
    auto cooldown = ConfWithTrigger(Obj({{"choice", "byCooldown"}}));
    ASSERT_NE(cooldown->TriggerAsByCooldown(), nullptr);
    EXPECT_EQ(cooldown->TriggerAsByCooldown()->FirstDelay, 0.f);
    EXPECT_EQ(cooldown->TriggerAsByCooldown()->Delay, 0.f);
    EXPECT_EQ(cooldown->TriggerAsByCooldown()->ActivationsLimit, 0);

    Platform::LogCapture log;
    auto legacy = ConfWithTrigger(Obj({{"choice", "onSpawn"}}));
    EXPECT_EQ(legacy->TriggersChoice(), "onSpawn");
    EXPECT_FALSE(legacy->Trigger.HasRecord());
    EXPECT_EQ(legacy->TriggersType(), TriggerE::BattleCry);

    struct Case {
        const char* Key;
        bool EnemyCastle;
    } cases[] = {{"enemyCastle", false}, {"EnemyCastle", true}};
    for (const auto& c : cases) {
        auto castle = ConfWithTrigger(Obj({{"choice", "onCastleDamaged"}, {c.Key, 1}}));
        EXPECT_EQ(castle->TriggerAsOnCastleDamaged()->EnemyCastle, c.EnemyCastle) << c.Key;
    }
    EXPECT_EQ(CardTalents::Create(nullptr, Obj({{"initialCastAnimation", "a"}}))->InitialCastAnimation, "");
    EXPECT_EQ(CardTalents::Create(nullptr, Obj({{"InitialCastAnimation", "a"}}))->InitialCastAnimation, "a");

    auto subunits = ConfWithTrigger(Obj({{"choice", "onSubunitDeath"}, {"data", List({Obj({{"count", 2}})})}}));
    ASSERT_EQ(subunits->TriggerAsOnSubunitDeath()->Data.size(), 1u);
    EXPECT_EQ(subunits->TriggerAsOnSubunitDeath()->Data[0]->Count, 2);
}

TEST(TalentDefinitions, RowWithoutConfHasHoldingPredicatesAndNoVariants) {
    auto talent = CardTalents::Create(nullptr, Obj({{"id", 1}}));
    const auto& conf = *talent->Conf;
    EXPECT_FALSE(conf.Trigger.HasRecord());
    EXPECT_TRUE(conf.CasterPredicate->Data->Conditions.empty());
    EXPECT_TRUE(conf.TargetPredicate->Data->Conditions.empty());
    EXPECT_TRUE(conf.CasterPredicates.empty());
    EXPECT_TRUE(conf.CasterBuffs.empty());
    EXPECT_FALSE(conf.TargetFilter->Data.HasRecord());
    EXPECT_FALSE(conf.TargetSort->Data.HasRecord());
}

TEST(TalentDefinitions, BuffListsReadLeniently) {
    Platform::LogCapture log;
    auto conf = CardTalents::ConfStruct::Create(nullptr, Obj({{"casterBuffs", List({3, "7", "x"})}}));
    EXPECT_EQ(conf->CasterBuffs, (std::vector<std::int32_t>{3, 7, 0}));
    EXPECT_EQ(log.Texts(Platform::LogLevel::Error).size(), 1u);
}

TEST(TalentDefinitions, UpdateKeepsTheRowAndRebuildsConf) {
    ORV::Data::Storage storage;
    storage.AddFileBinary("cardTalents", Rows({Obj({{"id", 5}, {"conf", Obj({{"targetCount", 1}})}})}));
    const CardTalents* before = storage.CardTalents()->Find(5);
    ASSERT_NE(before, nullptr);
    const auto* oldConf = before->Conf.get();
    storage.AddFileBinary("cardTalents", Rows({Obj({{"id", 5}, {"conf", Obj({{"targetCount", 2}})}})}));
    const CardTalents* after = storage.CardTalents()->Find(5);
    EXPECT_EQ(after, before);
    EXPECT_EQ(after->Conf->TargetCount, 2);
    EXPECT_NE(after->Conf.get(), oldConf);
}

TEST(TalentDescription, PlaceholdersAreFilledWithValuesCutTowardZero) {
    ORV::Project::FormulaManager formulas;
    formulas.SetStorage(std::make_shared<ORV::Data::Storage>());
    struct Case {
        const char* Description;
        const char* Formula;
        const char* Shown;
    } cases[] = {
        {"{a} and {a}", "12.9", "12 and 12"},
        {"deals {a}", "-2.5", "deals -2"},
        {"lvl {a}", "level + hp + damage", "lvl 16"},
        {"no place", "3", "no place"},
        {"{b}", "3", "{b}"},
    };
    for (const auto& c : cases) {
        auto talent = CardTalents::Create(
            nullptr, Obj({{"description", c.Description}, {"formuls", List({Obj({{"name", "a"}, {"formula", c.Formula}})})}}));
        EXPECT_EQ(FillTalentDescription(*talent, formulas, 1, 10, 5), c.Shown) << c.Formula;
    }
}

}  // namespace
