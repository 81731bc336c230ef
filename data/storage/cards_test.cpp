// Cards, rarities and bullets read through a real store: stat growth, rarity values and colours,
// the attack helpers, the widget fill and what a card with broken references shows.

#include "data/tables/cards.h"

#include <gtest/gtest.h>

#include "data/content/test_amf.h"
#include "data/storage/storage.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/log/log_capture.h"
#include "platform/time/clock.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"
#include "ui/binding/reference_view.h"

namespace ServerData {
namespace {

using namespace ORV::Data::Testing;
using Modules::UI::ImageRole;
using Modules::UI::StateRole;
using Platform::LogLevel;
using RarityId = CardRarity::RarityId;

Amf Step(double hp, double damage, int money = 0, int cards = 0, int exp = 0) {
    return Obj({{"extraHp", hp}, {"extraDamage", damage}, {"money", money}, {"cardCost", cards}, {"castleExp", exp}});
}

class CardsTest : public testing::Test {
protected:
    ORV::Data::Storage Store;
    Platform::LogCapture Log;

    void SetUp() override {
        Store.AddFileBinary("cardRarity",
                            Encode(Rows({Obj({{"id", 1}, {"rarity", "common"}, {"title", "Common"},
                                              {"upgrades", List({Step(10, 10, 20, 2, 4), Step(10, 10, 40, 4, 8)})}}),
                                         Obj({{"id", 2}, {"rarity", "Legend"}, {"title", "Legend"},
                                              // a middle step without growth and a gap the ladder skips
                                              {"upgrades", List({Step(50, 25), Step(0, 0), Step(33.3, 12.5)})}})})));
        Store.AddFileBinary("cardClasses",
                            Encode(Rows({Obj({{"id", 1}, {"iconPath", "Classes/a"}}),
                                         Obj({{"id", 2}, {"iconPath", "Classes/b"}, {"ignoreAbilities", 1}}),
                                         Obj({{"id", 3}, {"iconPath", "Classes/c"}, {"ignoreAttacks", 1}})})));
        Store.AddFileBinary("cardBullets", Encode(Rows({Obj({{"id", 3}, {"isBoomerang", 1}}), Obj({{"id", 4}})})));
    }
    const Cards& AddCard(Amf row) {
        Store.AddFileBinary("cards", Encode(Rows({row})));
        return *Store.Cards()->Find(row.Get("id", 0));
    }
    std::vector<std::string> Warnings() const { return Log.Texts(LogLevel::Warning); }
    std::vector<std::string> Errors() const { return Log.Texts(LogLevel::Error); }
};

TEST_F(CardsTest, HitPointsAndDamageGrowPerStepWithAFloorAfterEach) {
    struct Case {
        const char* Rarity;
        int Hp, Damage, Level, ExpectedHp, ExpectedDamage;
    } cases[] = {
        {"common", 105, 10, 0, 105, 10},  // level index 0 is the card itself
        {"common", 105, 7, 1, 115, 7},    // 115.5 and 7.7 floor
        {"common", 105, 7, 2, 126, 7},    // 126.5 from 115, not 127 from 105 * 1.21
        {"common", 105, 10, 2, 126, 12},
        {"common", 105, 10, 9, 126, 12},  // past the ladder nothing grows
        {"common", 105, 10, -1, 105, 10},
        {"Legend", 100, 40, 1, 150, 50},
        {"Legend", 100, 40, 2, 150, 50},  // a step of 0 percent
        {"Legend", 100, 40, 3, 199, 56},  // 150 * 1.333 = 199.95, 50 * 1.125 = 56.25
        {"Legend", 0, 0, 3, 0, 0},
    };
    int id = 0;
    for (const Case& c : cases) {
        // A new card each time: a card keeps the rarity row it found across updates.
        const Cards& card = AddCard(Obj({{"id", ++id}, {"rarity", c.Rarity}, {"hp", c.Hp},
                                         {"attackType", Obj({{"choice", "melee"}, {"damage", c.Damage}})}}));
        ASSERT_NE(card.Rarity(), nullptr) << c.Rarity;
        EXPECT_EQ(card.Rarity()->GetCurrentHp(card, c.Level), c.ExpectedHp) << c.Rarity << " " << c.Level;
        EXPECT_EQ(card.GetCurrentDamage(c.Level), c.ExpectedDamage) << c.Rarity << " " << c.Level;
    }
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(CardsTest, UpgradeCostsComeFromTheStepAtTheLevelIndexAndAreZeroPastTheLadder) {
    const Cards& card = AddCard(Obj({{"id", 1}, {"rarity", "common"}}));
    const CardRarity& rarity = *card.Rarity();
    struct Case {
        int Level, Gold, Copies, Exp;
    } cases[] = {{0, 20, 2, 4}, {1, 40, 4, 8}, {2, 0, 0, 0}, {-1, 0, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(rarity.GetUpgradeGoldCost(c.Level), c.Gold) << c.Level;
        EXPECT_EQ(rarity.GetUpgradeCardCost(c.Level), c.Copies) << c.Level;
        EXPECT_EQ(rarity.GetUpgradeCardCastleExp(c.Level), c.Exp) << c.Level;
        EXPECT_EQ(card.GetUpgradeGoldCost(c.Level), c.Gold) << c.Level;
    }
}

TEST(CardRarityValues, NamesLowerCasedGiveValueColourAndStates) {
    struct Case {
        const char* Name;
        RarityId Value;
        const char* Colour;
        StateRole State, TextState;
    } cases[] = {
        {"common", RarityId::Common, "#6ead93", StateRole::Common, StateRole::RarityCommon},
        {"RARE", RarityId::Rare, "#0072c9", StateRole::Rare, StateRole::RarityRare},
        {"Legend", RarityId::Legend, "#e05a12", StateRole::Legend, StateRole::RarityLegendary},
        {"ePiC", RarityId::Epic, "#b73dcd", StateRole::Epic, StateRole::RarityEpic},
        {"mythic", RarityId::None, "#6ead93", StateRole::Common, StateRole::RarityCommon},
        {"", RarityId::None, "#6ead93", StateRole::Common, StateRole::RarityCommon},
        {" rare", RarityId::None, "#6ead93", StateRole::Common, StateRole::RarityCommon},
    };
    for (const Case& c : cases) {
        const auto row = CardRarity::Create(nullptr, Obj({{"rarity", c.Name}}));
        EXPECT_EQ(row->RarityValue(), c.Value) << c.Name;
        EXPECT_EQ(row->GetColor(), c.Colour) << c.Name;
        EXPECT_EQ(row->GetStateRole(), c.State) << c.Name;
        EXPECT_EQ(row->GetTextStateRole(), c.TextState) << c.Name;
    }
}

TEST(CardRarityValues, TheValueIsKeptAcrossAnUpdateInPlace) {
    const auto row = CardRarity::Create(nullptr, Obj({{"rarity", "rare"}}));
    EXPECT_EQ(row->RarityValue(), RarityId::Rare);
    row->UpdateData(nullptr, Obj({{"rarity", "epic"}}));
    EXPECT_EQ(row->RarityValue(), RarityId::Rare);
    EXPECT_EQ(CardRarity::Create(nullptr, Obj({{"rarity", "epic"}}))->RarityValue(), RarityId::Epic);
}

TEST(CardConstructors, NamesCompareExactly) {
    struct RarityCase {
        const char* Text;
        Rarity Expected;
    } rarities[] = {{"Common", Rarity::Common}, {"Rare", Rarity::Rare}, {"Legend", Rarity::Legend},
                    {"Epic", Rarity::None}, {"common", Rarity::None}, {"", Rarity::None}};
    for (const auto& c : rarities) EXPECT_EQ(RarityConstructor::Create(c.Text), c.Expected) << c.Text;
    struct TypeCase {
        const char* Text;
        CardType Expected;
    } types[] = {{"Unit", CardType::Unit}, {"Building", CardType::Building}, {"Device", CardType::Device},
                 {"unit", CardType::None}, {"1", CardType::None}, {"", CardType::None}};
    for (const auto& c : types) {
        EXPECT_EQ(CardTypeConstructor::Create(c.Text), c.Expected) << c.Text;
        EXPECT_EQ(Cards::Create(nullptr, Obj({{"cardType", c.Text}}))->CardType, c.Expected) << c.Text;
    }
}

TEST_F(CardsTest, ABulletAttackGivesItsDamageAndItsBulletsBoomerangFlag) {
    const Cards& card = AddCard(Obj({{"id", 1}, {"attackType", Obj({{"choice", "bullet"}, {"damage", 7}, {"cardBullet", 3}})}}));
    EXPECT_EQ(card.Damage(), 7);
    EXPECT_TRUE(card.AttackTypeIsBullet());
    ASSERT_NE(card.AttackTypeAsBullet(), nullptr);
    EXPECT_EQ(card.AttackTypeAsBullet()->CardBullet(), Store.CardBullets()->Find(3));
    EXPECT_TRUE(card.IsBoomerang());

    struct Case {
        Amf Attack;
        int Damage;
        bool Boomerang;
    } cases[] = {
        {Obj({{"choice", "bullet"}, {"damage", 7}, {"cardBullet", 4}}), 7, false},
        {Obj({{"choice", "bullet"}, {"damage", 7}, {"cardBullet", 99}}), 7, false},  // logged, no crash
        {Obj({{"choice", "melee"}, {"damage", 5}, {"cardBullet", 3}}), 5, false},
        {Obj({{"choice", "none"}, {"damage", 5}}), 0, false},
        {Obj({{"choice", "laser"}, {"damage", 5}}), 0, false},
        {Obj({{"damage", 5}}), 0, false},
    };
    for (const Case& c : cases) {
        const Cards& other = AddCard(Obj({{"id", 2}, {"attackType", c.Attack}}));
        EXPECT_EQ(other.Damage(), c.Damage) << other.AttackType.Choice();
        EXPECT_EQ(other.IsBoomerang(), c.Boomerang) << other.AttackType.Choice();
    }
    EXPECT_EQ(Errors(), (std::vector<std::string>{"Can't GetFrom CardBullet with id 99 from BulletInfo[0]",
                                                  "Unknown choice \"laser\" of AttackType in cards[2]"}));
}

TEST_F(CardsTest, IgnoreFlagsComeFromEitherClass) {
    struct Case {
        int Class, Extra;
        bool Abilities, Attacks;
    } cases[] = {{1, 0, false, false}, {2, 0, true, false}, {1, 2, true, false}, {3, 0, false, true},
                 {1, 3, false, true},  {2, 3, true, true},  {0, 0, false, false}, {9, 9, false, false}};
    for (const Case& c : cases) {
        const Cards& card = AddCard(Obj({{"id", 1}, {"cardClass", c.Class}, {"cardClassExtra", c.Extra}}));
        EXPECT_EQ(card.IsIgnoreAbilities(), c.Abilities) << c.Class << "/" << c.Extra;
        EXPECT_EQ(card.IsIgnoreAttacks(), c.Attacks) << c.Class << "/" << c.Extra;
    }
}

TEST_F(CardsTest, TheCardsRarityNameComparesExactlyWhileTheRarityValueIgnoresCase) {
    const Cards& card = AddCard(Obj({{"id", 5}, {"title", "Fox"}, {"rarity", "legend"}, {"hp", 100}}));
    EXPECT_EQ(Store.CardRaritys()->Find(2)->RarityValue(), RarityId::Legend);
    EXPECT_EQ(card.Rarity(), nullptr);
    EXPECT_TRUE(Warnings().empty());  // asking for the row is no fault

    EXPECT_EQ(card.GetCurrentHp(3), 100);
    EXPECT_EQ(card.ToString(), "Fox (5, )");
    EXPECT_EQ(Warnings(), (std::vector<std::string>{
                              "Cards[5] Fox: rarity 'legend' names no row, no level growth",
                              "Cards[5] Fox: rarity 'legend' names no row, no rarity title",
                          }));
}

TEST_F(CardsTest, ToStringShowsTitleIdAndRarityTitle) {
    EXPECT_EQ(AddCard(Obj({{"id", 5}, {"title", "Fox"}, {"rarity", "common"}})).ToString(), "Fox (5, Common)");
}

class CardViewTest : public CardsTest {
protected:
    Platform::ManualClock Clock;
    Platform::Engine::FrameDriver Driver{Clock};
    Modules::UI::ReferenceView* View = nullptr;
    Platform::UI::Image* Avatar = nullptr;
    Platform::UI::Image* Class = nullptr;
    Platform::UI::Image* Extra = nullptr;

    void SetUp() override {
        CardsTest::SetUp();
        auto& root = Platform::Engine::GameObject::Create("Card");
        View = &root.AddComponent<Modules::UI::ReferenceView>();
        Avatar = &Image("avatar", ImageRole::Avatar);
        Class = &Image("class", ImageRole::DefenseClass);
        Extra = &Image("extra", ImageRole::DefenceClassExtra);
        for (StateRole role : {StateRole::HasExtraClass, StateRole::NoExtraClass, StateRole::Common, StateRole::Legend}) {
            View->States.push_back({.Role = role});
        }
        for (const char* path : {"Cards/a", "Cards/a_sq", "Classes/a", "Classes/b"}) {
            auto sprite = std::make_shared<Platform::UI::Sprite>();
            sprite->Name = path;
            Platform::Engine::Resources::Default().Add(path, sprite);
        }
    }
    void TearDown() override {
        for (const char* path : {"Cards/a", "Cards/a_sq", "Classes/a", "Classes/b"}) Platform::Engine::Resources::Default().Unload(path);
    }
    Platform::UI::Image& Image(const char* name, ImageRole role) {
        auto& image = Platform::Engine::GameObject::Create(name, &View->GetTransform()).AddComponent<Platform::UI::Image>();
        View->Images.push_back({.Role = role, .Image = &image});
        return image;
    }
    static std::string Shown(const Platform::UI::Image* image) { return image->Sprite() ? image->Sprite()->Name : ""; }
};

TEST_F(CardViewTest, FillsPictureClassIconsAndStates) {
    const Cards& card = AddCard(Obj({{"id", 1}, {"rarity", "Legend"}, {"avatar", "Cards/a"}, {"avatarSq", "Cards/a_sq"},
                                     {"cardClass", 1}, {"cardClassExtra", 2}}));
    card.FillView(*View, true);
    EXPECT_EQ(Shown(Avatar), "Cards/a_sq");
    EXPECT_EQ(Shown(Class), "Classes/a");
    EXPECT_EQ(Shown(Extra), "Classes/b");
    EXPECT_EQ(View->LastState, StateRole::Legend);

    const Cards& plain = AddCard(Obj({{"id", 2}, {"rarity", "common"}, {"avatar", "Cards/a"}, {"cardClass", 1}}));
    Log.Clear();
    plain.FillView(*View, false);
    EXPECT_EQ(Shown(Avatar), "Cards/a");
    EXPECT_EQ(View->LastState, StateRole::Common);
    EXPECT_TRUE(Warnings().empty());
    EXPECT_TRUE(Errors().empty());
}

TEST_F(CardViewTest, ACardWithBrokenReferencesWarnsOnceForEachAndShowsDefaults) {
    const Cards& card = AddCard(Obj({{"id", 8}, {"title", "Imp"}, {"rarity", "gone"}, {"avatar", "Cards/a"}, {"cardClass", 42}}));
    card.FillView(*View, false);
    EXPECT_EQ(Shown(Avatar), "Cards/a");
    EXPECT_EQ(Shown(Class), "");
    EXPECT_EQ(View->LastState, StateRole::Common);
    EXPECT_EQ(Warnings(), (std::vector<std::string>{"Cards[8] Imp: class 42 names no row, no class icon",
                                                    "Cards[8] Imp: rarity 'gone' names no row, shown as common"}));
    EXPECT_EQ(Errors(), std::vector<std::string>{"Can't GetFrom CardClass with id 42 from Cards[8]"});
}

TEST(CardEmbeddedRecords, OverridesReadFromTheOwnersObjectAndDefaultLeniently) {
    struct Case {
        Amf Object;
        int Bullet, Priority;
        const char* Animation;
    } cases[] = {{Obj({{"bullet", 3}, {"priority", 2}, {"animation", "jump"}}), 3, 2, "jump"},
                 {Obj({}), 0, 0, ""},
                 {Obj({{"bullet", "x"}, {"priority", 2.5}, {"animation", 5}}), 0, 2, "5"}};
    for (const Case& c : cases) {
        const auto bullet = BulletOverride::Create(nullptr, c.Object);
        const auto animation = AnimationOverride::Create(nullptr, c.Object);
        EXPECT_EQ(bullet->Data->_Bullet.Id, c.Bullet);
        EXPECT_EQ(bullet->Data->Priority, c.Priority);
        EXPECT_EQ(bullet->Data->Bullet(), nullptr);  // no store
        EXPECT_EQ(animation->Data->Animation, c.Animation);
        EXPECT_EQ(animation->Data->Priority, c.Priority);
    }
}

TEST(CardNestedRecords, ReadLenientlyWithTheirDefaults) {
    const auto card = Cards::Create(
        nullptr, Obj({{"lines", List({Obj({{"line", "third"}}), Obj({{"line", "Third"}}), Obj({})})},
                      {"buffs", List({Obj({{"x", -1}, {"y", "2"}})})},
                      {"viewOptions", Obj({{"hideHp", Flag(true)}, {"sortingType", "Top"}})},
                      {"subunitsAnimations", List({Obj({{"subunitsCount", 2}, {"frontAnimation", "f"}})})},
                      {"reservePrefabs", List({Obj({{"prefab", "p"}, {"count", "3"}})})},
                      {"placementBehaviour", Obj({{"choice", "behaviourReactColumnUnits"}, {"aloneSequence", "a"}})},
                      {"BackImage", "back"}, {"backImage", "wrong"}}));
    ASSERT_EQ(card->Lines.size(), 3u);
    EXPECT_EQ(card->Lines[0]->Line, Cards::LineData::LineInfoE::third);
    EXPECT_EQ(card->Lines[1]->Line, Cards::LineData::LineInfoE::None);
    EXPECT_EQ(card->Lines[2]->Line, Cards::LineData::LineInfoE::None);
    EXPECT_EQ(card->Buffs[0]->X, -1);
    EXPECT_EQ(card->Buffs[0]->Y, 2);
    EXPECT_TRUE(card->ViewOptions->HideHp);
    EXPECT_EQ(card->ViewOptions->SortingType, Cards::ViewOptionsStruct::SortingTypesE::Top);
    EXPECT_EQ(card->SubunitsAnimations[0]->SubunitsCount, 2);
    EXPECT_EQ(card->SubunitsAnimations[0]->BackAnimation, "");
    EXPECT_EQ(card->ReservePrefabs[0]->Count, 3);
    EXPECT_TRUE(card->PlacementBehaviourIsBehaviourReactColumnUnits());
    ASSERT_NE(card->PlacementBehaviourAsBehaviourReactColumnUnits(), nullptr);
    EXPECT_EQ(card->PlacementBehaviourAsBehaviourReactColumnUnits()->AloneSequence, "a");
    EXPECT_EQ(card->PlacementBehaviourAsBehaviourReactColumnUnits()->AccompaniedSequence, "");
    EXPECT_EQ(card->BackImage, "back");

    const auto empty = Cards::Create(nullptr, Obj({}));
    EXPECT_FALSE(empty->ViewOptions->HideHp);
    EXPECT_EQ(empty->ViewOptions->SortingType, Cards::ViewOptionsStruct::SortingTypesE::None);
    EXPECT_EQ(empty->CardType, CardType::None);
    EXPECT_EQ(empty->Rarity(), nullptr);
    EXPECT_EQ(empty->CardClass(), nullptr);
    EXPECT_EQ(empty->Damage(), 0);
}

TEST(CardBulletRows, ReadEveryKey) {
    const auto bullet = CardBullets::Create(
        nullptr, Obj({{"speed", 12.5}, {"maxDistance", 9}, {"prefabEnemy", "e"}, {"isBallistaProjectile", 1},
                      {"ballistaRadius", 1.5}, {"disableBoomerangReturn", Flag(true)}, {"buffs", List({4, 5})}, {"ability", 2}}));
    EXPECT_FLOAT_EQ(bullet->Speed, 12.5f);
    EXPECT_FLOAT_EQ(bullet->MaxDistance, 9.0f);
    EXPECT_EQ(bullet->PrefabEnemy, "e");
    EXPECT_TRUE(bullet->IsBallistaProjectile);
    EXPECT_FLOAT_EQ(bullet->BallistaRadius, 1.5f);
    EXPECT_TRUE(bullet->DisableBoomerangReturn);
    EXPECT_FALSE(bullet->IsBoomerang);
    EXPECT_EQ(bullet->_Buffs.Ids, (std::vector<std::int32_t>{4, 5}));
    EXPECT_EQ(bullet->_Ability.Id, 2);
}

}  // namespace
}  // namespace ServerData
