/*
 * Checks the deck order and a seat's shop: card ids, draw limits and weights, buying and selling,
 * fixed sequences and booked shops. MakePlayer gives an initialised seat with id 7, and ShopIds
 * reduces its shop to card ids for comparing. The generators have fixed seeds, but the
 * expectations rest on the draw rules and not on which cards a seed happens to give.
 */
#include "battle/players/player.h"

#include <gtest/gtest.h>

#include "platform/log/log_capture.h"

namespace ORV::Battle::Logic {
namespace {

// Team, order and deck are set before Init, which needs the deck for the weights. The deck keeps
// the order given, as SortDeck is not called, and the cards have no content row.
std::unique_ptr<Player> MakePlayer(std::vector<std::int32_t> cardIds, ShopRules rules = {2, 2.0f},
                                   Team team = Team::Blue, std::int32_t order = 0) {
    auto player = std::make_unique<Player>(rules);
    player->PlayerId = 7;
    player->Team = team;
    player->CoopOrder = order;
    for (std::int32_t id : cardIds) player->Deck.push_back({nullptr, id, 0});
    player->Init(nullptr);
    return player;
}

std::vector<std::int32_t> ShopIds(const Player& player) {
    std::vector<std::int32_t> ids;
    for (const auto& card : player.ShopData.Cards) ids.push_back(card.CardId);
    return ids;
}

TEST(SortDeckTest, SortedCardsArePlacedFromTheMiddleOutwards) {
    struct Case {
        std::int32_t Count;
        std::vector<std::int32_t> Positions;
    };
    // Counts 8 and 7 end on the left and the right edge, 3 is the smallest count that is
    // rearranged, and 2 keeps its order.
    const Case cases[] = {{8, {4, 3, 5, 2, 6, 1, 7, 0}}, {7, {3, 2, 4, 1, 5, 0, 6}}, {3, {1, 0, 2}}, {2, {0, 1}}};
    for (const auto& c : cases) EXPECT_EQ(DeckPositions(c.Count), c.Positions) << c.Count;
}

TEST(SortDeckTest, HigherLevelFirstThenLowerIdAndStrongestInTheMiddle) {
    // Without content rows all rarities tie at 0, so level and then id decide.
    std::vector<DeckCard> deck = {{nullptr, 5, 1}, {nullptr, 3, 2}, {nullptr, 4, 1}};
    SortDeck(deck);
    // Sorted 3 (level 2), 4, 5 go to positions 1, 0, 2.
    EXPECT_EQ(deck, (std::vector<DeckCard>{{nullptr, 4, 1}, {nullptr, 3, 2}, {nullptr, 5, 1}}));
    std::vector<DeckCard> two = {{nullptr, 9, 0}, {nullptr, 2, 0}};
    SortDeck(two);
    EXPECT_EQ(two[0].CardId, 2);
}

TEST(PlayerTest, ShopCardIdsPerSeatAndPastTheHundredth) {
    Platform::LogCapture log;
    struct Case {
        Team Side;
        std::int32_t Order;
        std::int32_t First;
    };
    // Each first id is the seat's group times 100: Red with order 0 is 1 * 2 + 4 - 0 = 6, hence
    // 600.
    const Case cases[] = {{Team::Red, 0, 600}, {Team::Blue, 1, 300}, {Team::Blue, 0, 400}, {Team::Red, 1, 500}};
    for (const auto& c : cases) {
        auto player = MakePlayer({1}, {}, c.Side, c.Order);
        EXPECT_EQ(player->GetNextCardUniqId(), c.First);
        EXPECT_EQ(player->GetNextCardUniqId(), c.First + 1);
    }
    auto player = MakePlayer({1});
    player->NextUniqIndex = 99;
    EXPECT_EQ(player->GetNextCardUniqId(), 499);
    EXPECT_EQ(player->GetNextCardUniqId(), 400100);  // the 101st does not enter the next seat's ids
}

TEST(PlayerTest, FirstRoundNeverRepeatsUntilTheDeckIsExhausted) {
    Platform::LogCapture log;
    auto player = MakePlayer({1, 2, 3});
    player->Summons.Value(5);
    Platform::Random::Generator draw(3);
    player->FillBattleShop(nullptr, draw);
    auto ids = ShopIds(*player);
    ASSERT_EQ(ids.size(), 5u);
    // Only the first three are compared: by then every card has been drawn once, so the last two
    // come from the whole deck and may be any card.
    std::vector<std::int32_t> first(ids.begin(), ids.begin() + 3);
    std::sort(first.begin(), first.end());
    EXPECT_EQ(first, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(log.Texts(Platform::LogLevel::Info).back(), "#logic# FillBattleShop #7: Cards count: 5");
    EXPECT_EQ(player->ShopData.Cards[0].UniqId, 400);
}

TEST(PlayerTest, WeightFallsByTheDividerAndTheLimitHoldsAcrossRounds) {
    Platform::LogCapture log;
    auto player = MakePlayer({1, 2}, {1, 4.0f});
    player->Summons.Value(1);
    Platform::Random::Generator draw(1);
    player->FillBattleShop(nullptr, draw);
    const std::int32_t drawn = player->ShopData.Cards[0].CardId;
    for (const auto& [id, weight] : player->CardWeights()) {
        // Two cards start at 0.5 each, and the single draw divides one of them by 4, to 0.125.
        EXPECT_FLOAT_EQ(weight, id == drawn ? 0.5f / 4.0f : 0.5f);
    }
    // This ends the no-repeat rule, so in the next shop only the limit can keep the drawn card
    // out.
    player->RoundFinished();
    player->FillBattleShop(nullptr, draw);
    EXPECT_NE(player->ShopData.Cards[0].CardId, drawn);  // the limit of 1 was reached
}

TEST(PlayerTest, BadDividerReadsOneAndBuyingNeedsTheCardAndASummon) {
    Platform::LogCapture log;
    auto player = MakePlayer({1, 2}, {2, -3.0f});
    player->Summons.Value(1);
    Platform::Random::Generator draw(2);
    player->FillBattleShop(nullptr, draw);
    // The divider of -3 was replaced by 1, so the weights stay at 0.5 each after a draw; dividing
    // by -3 would have left a sum of about 0.33.
    EXPECT_FLOAT_EQ(player->CardWeights()[0].second + player->CardWeights()[1].second, 1.0f);
    const auto card = player->ShopData.Cards[0];
    // Here a summon is left but the card is missing; the next attempt has the card but no summon.
    // Each refusal thus has one cause.
    player->OnBuyCardUnit(99);
    EXPECT_EQ(player->ShopData.Cards.size(), 1u);
    player->Summons.Value(0);
    player->OnBuyCardUnit(card.CardId);
    EXPECT_EQ(player->ShopData.Cards.size(), 1u);
    player->Summons.Value(1);
    player->OnBuyCardUnit(card.CardId);
    EXPECT_TRUE(player->ShopData.Cards.empty());
    EXPECT_EQ(player->Summons.Value(), 0);
    player->OnSellCardUnit(card);
    EXPECT_EQ(player->ShopData.Cards, std::vector<Payloads::ShopCard>{card});
    EXPECT_EQ(player->Summons.Value(), 1);
}

TEST(PlayerTest, SummonSequenceGivesExactlyItsCards) {
    Platform::LogCapture log;
    auto player = MakePlayer({1, 2});
    Platform::Random::Generator draw(2);
    // The ids of 0 are placeholders that the shop replaces with 400 and 401, while the cell of the
    // first entry is kept.
    std::vector<Payloads::ShopCard> sequence = {{0, 2, 1, Coords(1, 2)}, {0, 1, 0}};
    player->FillBattleShop(&sequence, draw);
    ASSERT_EQ(player->ShopData.Cards.size(), 2u);
    EXPECT_EQ(player->ShopData.Cards[0], Payloads::ShopCard(400, 2, 1, Coords(1, 2)));
    EXPECT_EQ(player->ShopData.Cards[1], Payloads::ShopCard(401, 1, 0));
    // A fixed shop leaves no trace in the draw state, so it does not shift the weights of later
    // rounds.
    EXPECT_TRUE(player->EmittedCards().empty());
}

TEST(PlayerTest, DrawsContinueAfterATakeOverFromBookedShops) {
    Platform::LogCapture log;
    auto master = MakePlayer({1, 2, 3, 4}, {2, 3.0f});
    auto other = MakePlayer({1, 2, 3, 4}, {2, 3.0f});
    Platform::Random::Generator masterDraw(11);
    // Nine draws meet four cards with a limit of 2: eight use up what the limit allows and the
    // ninth comes from the equal-weight fallback, so the booking of that case is covered too.
    for (int round = 0; round < 3; ++round) {
        master->Summons.Value(3);
        master->FillBattleShop(nullptr, masterDraw);
        // Booking has to come before the master's next fill, which clears this shop.
        other->BookShop(master->ShopData.Cards);
        master->RoundFinished();
        other->RoundFinished();
    }
    EXPECT_EQ(other->EmittedCards(), master->EmittedCards());
    // The floats can be compared exactly because both seats made the same divisions in the same
    // order.
    EXPECT_EQ(other->CardWeights(), master->CardWeights());
    // The new master continues with whatever generator it holds; from equal state equal shops.
    Platform::Random::Generator a(5), b(5);
    master->Summons.Value(3);
    other->Summons.Value(3);
    master->FillBattleShop(nullptr, a);
    other->FillBattleShop(nullptr, b);
    EXPECT_EQ(ShopIds(*other), ShopIds(*master));
}

}  // namespace
}  // namespace ORV::Battle::Logic
