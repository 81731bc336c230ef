/*
 * Checks that a bot seat comes out the same on two clients sharing a room seed, and that gaps in
 * the content have a fixed outcome. A Client bundles a battle context, two hand-made bot rows and
 * a factory whose services point back into that bundle. Seat sends a room seat through
 * CreateByRoomPlayerInfo, and the tests compare the result between clients or with fixed values.
 * Draws and used nicks carry over between seats, so compared clients must build their seats in the
 * same order.
 */
#include "battle/bots/bot_data_factory.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/logic/battle_context.h"
#include "battle/logic/testing/battle_fixtures.h"
#include "data/tables/bots.h"
#include "platform/log/log_capture.h"

namespace ORV::Battle::Logic {
namespace {

std::shared_ptr<ServerData::Bot::BotDeck> Deck(std::vector<std::pair<int, int>> cards) {
    auto deck = std::make_shared<ServerData::Bot::BotDeck>();
    for (auto [id, level] : cards) {
        auto card = std::make_shared<ServerData::Bot::BotDeck::BotCard>();
        card->_Card.Id = id;
        card->LevelIndex = level;
        deck->Cards.push_back(card);
    }
    return deck;
}

// One client: its battle context (seeded by the room) and its factory. Bot 4 has three nicks and
// three decks; bot 5 (the default) one nick and no deck; cards 1..20 have rows.
struct Client {
    // Clock stands before Context because members are built in declaration order and Context takes
    // the clock in its constructor.
    Testing::ManualBattleClock Clock;
    BattleContext Context{Testing::SampleRules(), Clock};
    ServerData::Bot Four, Five;
    Platform::Random::Generator Engine{99};
    std::optional<BotDataFactory> Factory;

    explicit Client(std::int32_t seed, FightMode mode = FightMode::Coop) {
        Context.Fill(Testing::SampleFill(mode, seed));
        Four.Id = 4;
        Four.Nicks = {"Ada", "Bea", "Cid"};
        Four.Decks = {Deck({{1, 0}, {2, 1}}), Deck({{3, 2}, {4, 0}}), Deck({{5, 1}, {77, 0}})};
        Five.Id = 5;
        Five.Nicks = {"Eve"};
        BotDataServices s;
        s.Context = &Context;
        // The services capture this and the addresses of members, so a Client must stay where it
        // was built. Returning rows by address also lets a test edit Four or Five after the
        // factory exists.
        s.BotRow = [this](std::int32_t id) -> const ServerData::Bot* {
            if (id == 4) return &Four;
            if (id == 5) return &Five;
            return nullptr;
        };
        s.DefaultBot = [this] { return &Five; };
        s.HasCard = [](std::int32_t id) { return id >= 1 && id <= 20; };
        s.Engine = &Engine;
        Factory.emplace(std::move(s));
    }
    Payloads::PlayerReadyData Seat(std::int32_t botId, std::int32_t uid, std::string botNick = {}) {
        RoomPlayerInfo seat;
        seat.BotId = botId;
        seat.UserId = uid;
        seat.TeamId = 1;
        seat.Order = uid % 2;
        seat.CastleLevel = 3;
        seat.BotNick = std::move(botNick);
        return Factory->CreateByRoomPlayerInfo(seat, 1200, 1300);
    }
};

std::vector<std::string> Nicks(Client& client, std::vector<std::pair<int, std::string>> seats) {
    std::vector<std::string> nicks;
    int uid = 10;
    // Uids run 11, 12, 13 and so on, the same for both clients, so a forced nick is the one
    // difference between the compared lists.
    for (auto& [bot, forced] : seats) nicks.push_back(client.Seat(bot, ++uid, forced).Nick);
    return nicks;
}

TEST(BotDataFactoryTest, TwoClientsOfOneSeedBuildTheSameBots) {
    Client a(17), b(17);
    b.Engine.Seed(1);  // local draws may differ
    for (int i = 0; i < 3; ++i) {
        const auto left = a.Seat(4, 20 + i);
        const auto right = b.Seat(4, 20 + i);
        EXPECT_EQ(left.Nick, right.Nick) << i;
        EXPECT_EQ(left.CardInfos, right.CardInfos) << i;
    }
    // Equal nicks and decks could still hide an extra draw on one side, which would shift whatever
    // the battle draws next.
    EXPECT_EQ(a.Context.Rand.Draws(), b.Context.Rand.Draws());
}

TEST(BotDataFactoryTest, SeatFieldsAndRowIdentity) {
    Client a(3);
    const auto bot = a.Seat(4, 42);
    EXPECT_EQ(bot.PlayerId, 42);
    EXPECT_EQ(bot.ReplaceBotId, 4);
    EXPECT_TRUE(bot.IsBot);
    EXPECT_EQ(bot.Rating, 1200);
    EXPECT_EQ(bot.RatingMax, 1300);
    EXPECT_EQ(bot.FightsCount, 100);
    EXPECT_GE(bot.WinCount, 50);
    EXPECT_LE(bot.WinCount, 99);
    EXPECT_EQ(bot.Team, 1);
    EXPECT_EQ(bot.CoopOrder, 0);
    EXPECT_EQ(bot.CastleLevel, 3);
}

TEST(BotDataFactoryTest, BotsOfOneIdGetDifferentNicksAndAForcedNickStillDraws) {
    Client plain(8), forced(8);
    const auto first = Nicks(plain, {{4, ""}, {4, ""}, {4, ""}});
    EXPECT_NE(first[0], first[1]);
    EXPECT_NE(first[1], first[2]);
    EXPECT_NE(first[0], first[2]);
    // The first seat must still make its own draw although Zed replaces the result; without it the
    // later seats could get other nicks than in the plain client.
    const auto second = Nicks(forced, {{4, "Zed"}, {4, ""}, {4, ""}});
    EXPECT_EQ(second[0], "Zed");
    EXPECT_EQ(second[1], first[1]);
    EXPECT_EQ(second[2], first[2]);
}

TEST(BotDataFactoryTest, MissingContentFallsBackAlikeOnEveryClient) {
    struct Case {
        const char* Name;
        int BotId;
        int Seats;
    } cases[] = {{"unknown bot takes the default row", 999, 1}, {"used-up nicks are taken again", 5, 3}};
    for (const Case& c : cases) {
        Platform::LogCapture log;
        Client a(5), b(5);
        for (int i = 0; i < c.Seats; ++i) {
            const auto left = a.Seat(c.BotId, 30 + i);
            const auto right = b.Seat(c.BotId, 30 + i);
            EXPECT_EQ(left.Nick, "Eve") << c.Name;
            EXPECT_EQ(left.ReplaceBotId, 5) << c.Name;
            EXPECT_TRUE(left.CardInfos.empty()) << c.Name;  // no decks
            EXPECT_EQ(left.Nick, right.Nick) << c.Name;
        }
        EXPECT_FALSE(log.Texts(Platform::LogLevel::Error).empty()) << c.Name;
    }
    Platform::LogCapture log;
    Client none(5);
    none.Five.Nicks.clear();
    EXPECT_EQ(none.Seat(5, 1).Nick, "unknown");
}

TEST(BotDataFactoryTest, DeckWithACardWithoutARowStaysEmpty) {
    Platform::LogCapture log;
    Client a(5);
    // A single deck takes chance out of the choice: card 77 has no row and must empty the whole
    // deck, card 5 included.
    a.Four.Decks = {Deck({{5, 1}, {77, 0}})};
    EXPECT_TRUE(a.Seat(4, 1).CardInfos.empty());
    a.Four.Decks = {Deck({{5, 1}, {6, 2}})};
    EXPECT_EQ(a.Seat(4, 2).CardInfos, (std::vector<ORV::Data::CardLevelInfo>{{5, 1}, {6, 2}}));
}

TEST(BotDataFactoryTest, TutorialSeatsTakeThePhaseCards) {
    Client a(5, FightMode::Duel);
    a.Context.IsTutorialFight = true;
    // Card 99 fails HasCard and is dropped alone, leaving 7 and 8, unlike an ordinary deck, which
    // one such card empties. The phase gives ids without levels, so both take level 0 from card
    // {1, 0} of bot 4's first deck.
    std::vector<std::int32_t> enemyCards{7, 99, 8};
    BotDataServices s;
    s.Context = &a.Context;
    s.BotRow = [&a](std::int32_t) { return &a.Four; };
    s.HasCard = [](std::int32_t id) { return id <= 20; };
    // Cards are given to FirstEnemy alone, so the expected deck also shows that team 1, order 0
    // maps to that seat.
    s.TutorialCards = [&enemyCards](TutorialBotSeat seat) -> const std::vector<std::int32_t>* {
        return seat == TutorialBotSeat::FirstEnemy ? &enemyCards : nullptr;
    };
    s.Engine = &a.Engine;
    BotDataFactory factory(std::move(s));
    RoomPlayerInfo seat;
    seat.BotId = 4;
    seat.TeamId = 1;
    seat.Order = 0;
    const auto bot = factory.CreateByRoomPlayerInfo(seat, 0, 0);
    // The level of the row's first deck's first card.
    EXPECT_EQ(bot.CardInfos, (std::vector<ORV::Data::CardLevelInfo>{{7, 0}, {8, 0}}));
    EXPECT_EQ(bot.Nick, "TutorialBotNick");
}

}  // namespace
}  // namespace ORV::Battle::Logic
