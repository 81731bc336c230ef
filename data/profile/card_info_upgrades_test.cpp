/*
 * Checks the upgrade helpers against a small store with one rarity of two steps and one card.
 */
#include "data/profile/card_info_upgrades.h"

#include <gtest/gtest.h>

#include "data/content/test_amf.h"
#include "data/profile/card_info.h"
#include "data/storage/storage.h"
#include "data/tables/card_rarity.h"
#include "data/tables/cards.h"

namespace ORV::Data {
namespace {

using Testing::List;
using Testing::Obj;
using Testing::Rows;

TEST(CardInfoUpgradesTest, AnOwnedCardReadsTheStepAtItsLevelIndex) {
    Storage store;
    // Both steps share the hp and damage extras; only the costs differ, so a wrong step shows in
    // them.
    const auto step = [](int money, int cards, int exp) {
        return Obj({{"extraHp", 10}, {"extraDamage", 5}, {"money", money}, {"cardCost", cards}, {"castleExp", exp}});
    };
    store.AddFileBinary("cardRarity", Rows({Obj({{"id", 1}, {"rarity", "common"},
                                                 {"upgrades", List({step(20, 2, 4), step(40, 4, 8)})}})}));
    // Base values for the later checks: 100 hp and 30 damage.
    store.AddFileBinary("cards", Rows({Obj({{"id", 5}, {"rarity", "common"}, {"hp", 100},
                                            {"attackType", Obj({{"choice", "melee"}, {"damage", 30}})}})}));
    const ServerData::CardRarity& rarity = *store.CardRaritys()->Find(1);
    const ServerData::Cards* row = store.Cards()->Find(5);
    struct Case {
        std::int32_t Level, Gold, Cards, Exp;
    };
    // Levels 0 and 1 pick the two steps. Level 2 is past the last step and -1 before the first,
    // and both must cost 0.
    for (const Case& c : {Case{0, 20, 2, 4}, Case{1, 40, 4, 8}, Case{2, 0, 0, 0}, Case{-1, 0, 0, 0}}) {
        const CardInfo card(row, 5, c.Level);
        EXPECT_EQ(GetUpgradeGoldCost(rarity, card), c.Gold) << c.Level;
        EXPECT_EQ(GetUpgradeCardCost(rarity, card), c.Cards) << c.Level;
        EXPECT_EQ(GetUpgradeCardCastleExp(rarity, card), c.Exp) << c.Level;
        // Compared with the rarity's own answer, so this tests the forwarding and not the formula.
        EXPECT_EQ(GetCurrentHp(rarity, card), rarity.GetCurrentHp(*row, c.Level)) << c.Level;
        EXPECT_EQ(GetCurrentDamage(rarity, card), rarity.GetCurrentDamage(*row, c.Level)) << c.Level;
    }
    // A card past the last step must still show more than its base values.
    EXPECT_GT(GetCurrentHp(rarity, CardInfo(row, 5, 2)), 100);
    EXPECT_GT(GetCurrentDamage(rarity, CardInfo(row, 5, 2)), 30);
    // Without a row the result is 0 even at a valid level.
    EXPECT_EQ(GetCurrentHp(rarity, CardInfo(nullptr, 5, 1)), 0);
    EXPECT_EQ(GetCurrentDamage(rarity, CardInfo(nullptr, 5, 1)), 0);
}

}  // namespace
}  // namespace ORV::Data
