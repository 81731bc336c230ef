// The legacy ability rows read through a real store: the configuration's unions, the lists of
// union elements and the two ids that resolve to card and bullet rows.

#include "data/tables/card_abilities.h"

#include <gtest/gtest.h>

#include "data/content/test_amf.h"
#include "data/storage/storage.h"
#include "data/tables/card_tables.h"
#include "data/tables/cards.h"
#include "platform/log/log_capture.h"

namespace ServerData {
namespace {

using namespace ORV::Data::Testing;
using Conf = CardAbilities::ConfStruct;
using ImpactE = Conf::ImpactsChoiceItem::ImpactInfoE;
using DeactE = Conf::DeactivationChoiceItem::DeactivationInfoE;

class CardAbilitiesTest : public testing::Test {
protected:
    ORV::Data::Storage Store;
    Platform::LogCapture Log;

    // Stores a one-row table around the given conf and returns the store's own row. Its records
    // therefore know the store, which the lookups of cards and bullets need.
    const CardAbilities& Add(Amf conf) {
        Store.AddFileBinary("cardAbilities", Encode(Rows({Obj({{"id", 7}, {"title", "Old"}, {"conf", conf}})})));
        return *Store.CardAbilities()->Find(7);
    }
};

TEST_F(CardAbilitiesTest, ImpactElementsKeepTheirOrderTagsAndUntaggedEntries) {
    struct Case {
        const char* Choice;  // nullptr: no "choice" key
        bool HasRecord;
        // An element without a record also reports Stun, so the type alone cannot tell a real stun
        // from an unknown or missing tag. HasRecord has to be asked first.
        ImpactE Type;
    } cases[] = {
        {"stun", true, ImpactE::Stun},
        {"charm", true, ImpactE::Charm},
        {nullptr, false, ImpactE::Stun},
        {"impactSetNextBulletDestionation", true, ImpactE::ImpactSetNextBulletDestionation},
        // the correctly spelt word is no tag
        {"impactSetNextBulletDestination", false, ImpactE::Stun},
    };
    Amf impacts;
    impacts.SetAmfType(Amf::AmfType::Array);
    // Each case becomes the element at its own index, so the loop below can compare by position.
    // That works only because elements without a usable tag are kept and not dropped.
    for (const Case& c : cases) impacts.Add(c.Choice ? Obj({{"choice", c.Choice}, {"duration", 1.5}}) : Obj({{"duration", 2}}));

    const CardAbilities& row = Add(Obj({{"impacts", impacts}}));

    ASSERT_EQ(row.Conf->Impacts.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& item = *row.Conf->Impacts[i];
        EXPECT_EQ(item.Impacts.HasRecord(), cases[i].HasRecord) << i;
        EXPECT_EQ(item.ImpactInfoType(), cases[i].Type) << i;
        // The choice text is kept as it was written even when it matches no kind; it is empty only
        // where the key was absent.
        EXPECT_EQ(item.ImpactInfoChoice(), cases[i].Choice ? cases[i].Choice : "") << i;
        EXPECT_EQ(item.Storage, &Store) << i;
    }
    // Pins the numeric value of Charm, so a change to the enum that moves it fails here.
    EXPECT_EQ(static_cast<int>(row.Conf->Impacts[1]->ImpactInfoType()), 7);
    ASSERT_NE(row.Conf->Impacts[0]->ImpactsAsStun(), nullptr);
    EXPECT_FLOAT_EQ(row.Conf->Impacts[0]->ImpactsAsStun()->Duration, 1.5F);
    // Asking for a kind other than the one held gives null, not a reinterpreted record.
    EXPECT_EQ(row.Conf->Impacts[0]->ImpactsAsCharm(), nullptr);
}

TEST_F(CardAbilitiesTest, TheConfigurationReadsItsFilterTriggerAndDeactivations) {
    const CardAbilities& row = Add(Obj({
        {"targetFilter", Obj({{"choice", "targetCells"}, {"cells", List({Obj({{"x", 1}, {"y", -2}})})}})},
        {"trigger", Obj({{"choice", "byCooldown"}, {"cooldown", 2.5}, {"activationsLimit", 3}})},
        {"deactivation", List({Obj({{"choice", "byAttack"}, {"attackCount", 4}}), Obj({{"choice", "onAttacked"}})})},
        {"targetEffect", "Fx/a\\nb"},
    }));
    const Conf& conf = *row.Conf;
    ASSERT_TRUE(conf.TargetFilterIsTargetCells());
    ASSERT_EQ(conf.TargetFilterAsTargetCells()->Cells.size(), 1u);
    EXPECT_EQ(conf.TargetFilterAsTargetCells()->Cells[0]->Y, -2);
    ASSERT_NE(conf.TriggerAsByCooldown(), nullptr);
    EXPECT_FLOAT_EQ(conf.TriggerAsByCooldown()->Cooldown, 2.5F);
    EXPECT_EQ(conf.TriggerAsByCooldown()->ActivationsLimit, 3);
    ASSERT_EQ(conf.Deactivation.size(), 2u);
    EXPECT_EQ(conf.Deactivation[0]->DeactivationAsByAttack()->AttackCount, 4);
    // The second element has a tag and no fields, and the tag alone settles its kind.
    EXPECT_EQ(conf.Deactivation[1]->DeactivationInfoType(), DeactE::OnAttacked);
    // The content holds a backslash followed by the letter n, two characters, and reading turns
    // them into one line break.
    EXPECT_EQ(conf.TargetEffect, "Fx/a\nb");
}

TEST_F(CardAbilitiesTest, AnAbsentConfigurationIsAllDefaults) {
    const CardAbilities& row = Add(Amf());
    // The conf record exists even when the content has none, so its members can be read without a
    // null check.
    ASSERT_NE(row.Conf, nullptr);
    EXPECT_FALSE(row.Conf->TargetFilter.HasRecord());
    EXPECT_FALSE(row.Conf->Trigger.HasRecord());
    EXPECT_TRUE(row.Conf->Impacts.empty());
    EXPECT_TRUE(row.Conf->Deactivation.empty());
    EXPECT_EQ(row.AlternativeWalkAnimation, "");
    EXPECT_FALSE(row.IgnoreAbilityAnimDelay);
}

TEST_F(CardAbilitiesTest, SpawnedCardsAndSpecialBulletsResolveOnEveryRead) {
    Store.AddFileBinary("cardBullets", Encode(Rows({Obj({{"id", 3}, {"title", "Arrow"}})})));
    const CardAbilities& row = Add(Obj({{"impacts", List({Obj({{"choice", "spawnUnits"}, {"card", 5}}),
                                                          Obj({{"choice", "useSpecialBullet"}, {"bullet", 3}}),
                                                          Obj({{"choice", "spawnUnits"}, {"card", 0}})})}}));
    const auto* spawn = row.Conf->Impacts[0]->ImpactsAsSpawnUnits();
    ASSERT_NE(spawn, nullptr);
    EXPECT_EQ(spawn->Card(), nullptr);  // no card 5 yet
    // The cards arrive after the ability row was read. The same spawn record now finds card 5, so
    // the lookup happens at each call and an earlier null is not remembered.
    Store.AddFileBinary("cards", Encode(Rows({Obj({{"id", 5}, {"title", "Golem"}})})));
    ASSERT_NE(spawn->Card(), nullptr);
    EXPECT_EQ(spawn->Card()->Title, "Golem");
    ASSERT_NE(row.Conf->Impacts[1]->ImpactsAsUseSpecialBullet()->Bullet(), nullptr);
    EXPECT_EQ(row.Conf->Impacts[1]->ImpactsAsUseSpecialBullet()->Bullet()->Title, "Arrow");
    // Id 0 gives null even though the cards table is loaded by now.
    EXPECT_EQ(row.Conf->Impacts[2]->ImpactsAsSpawnUnits()->Card(), nullptr);
    // The property is found by name as well.
    auto member = spawn->GetMember("card");
    ASSERT_TRUE(member.has_value());
    // The member comes back as a variant, and std::get throws if it holds anything but an entity
    // pointer. The test thus checks the stored type as well as the pointer.
    EXPECT_EQ(std::get<const ContentEntity*>(*member), spawn->Card());
}

}  // namespace
}  // namespace ServerData
