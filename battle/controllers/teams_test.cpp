/*
 * Exercises seating, readiness, relay matching, ping ids and bot ratings on a real manager and
 * context. Tests add ready records by hand, call Init and then compare the lookups; bot seats come
 * from the context's room info and get their records from the lambda in Make. The teams keep
 * references to the fixture's manager, context and player factory, so a Teams object has to be
 * gone before the fixture is.
 */
#include "battle/controllers/teams.h"

#include <gtest/gtest.h>

#include "battle/logic/testing/battle_fixtures.h"
#include "core/events/streams.h"
#include "core/events/ui_event.h"
#include "platform/log/log_capture.h"

namespace ORV::Battle::Logic {
namespace {

// Fights are ten times the id and wins equal it, so a sum shows who was counted: ids 3 and 4 give
// 70 fights.
Payloads::PlayerReadyData Ready(std::int32_t id, Team team, std::int32_t order, std::string nick, bool bot = false) {
    Payloads::PlayerReadyData data;
    data.PlayerId = id;
    data.Team = static_cast<std::int32_t>(team);
    data.CoopOrder = order;
    data.Nick = std::move(nick);
    data.FightsCount = 10 * id;
    data.WinCount = id;
    data.Rating = 1500;
    data.IsBot = bot;
    return data;
}

class TeamsTest : public ::testing::Test {
protected:
    explicit TeamsTest(FightMode mode = FightMode::Coop) : _context(Testing::SampleRules(), _clock) {
        auto fill = Testing::SampleFill(mode, 7);
        _context.Fill(fill);
    }
    // Teams can be neither copied nor moved, so the returned temporary is built directly in the
    // caller's variable. The address that Init stores in the context therefore stays right.
    Teams Make(std::int32_t self, std::vector<LeagueBots> leagues = {}) {
        return Teams(_manager, _context, _factory,
                     [](const RoomPlayerInfo& seat, std::int32_t rating, std::int32_t max) {
                         auto data = Ready(seat.UserId, static_cast<Team>(seat.TeamId), seat.Order, "bot", true);
                         data.Rating = rating;
                         data.RatingMax = max;
                         return data;
                     },
                     std::move(leagues), self);
    }

    Platform::LogCapture _log;
    Testing::ManualBattleClock _clock;
    BattleContext _context;
    BattleManager _manager;
    PlayerFactory _factory{{2, 2.0f}, nullptr};
};

TEST_F(TeamsTest, CoopSeatsNicksTeammatesAndReadiness) {
    Teams teams = Make(1);
    teams.AddPlayer(Ready(3, Team::Red, 0, "c"));
    teams.AddPlayer(Ready(1, Team::Blue, 0, "a"));
    teams.AddPlayer(Ready(4, Team::Red, 1, "d"));
    for (std::int32_t id : {1, 3, 4}) teams.SetPlayerBattleReady(id);
    // Each of the three players has announced, yet the check wants four players in the list.
    EXPECT_FALSE(teams.AllPlayersAreReadyForBattle());
    teams.AddPlayer(Ready(2, Team::Blue, 1, "b"));
    // Player 5 asks for Blue order 1, which player 2 took first, and player 6 for order 2, which
    // has no seat. Both stay in the manager's list, but the lookups below never meet them.
    teams.AddPlayer(Ready(5, Team::Blue, 1, "taken"));
    teams.AddPlayer(Ready(6, Team::Red, 2, "no order"));
    teams.Init(true);
    EXPECT_EQ(teams.Self->PlayerId, 1);
    EXPECT_EQ(teams.Teammate()->PlayerId, 2);
    EXPECT_EQ(teams.PlayersByTeams[0][1]->PlayerId, 2);
    EXPECT_EQ(teams.GetOpponentInfo(*teams.Self).Nick, "c + d");
    EXPECT_EQ(teams.GetOpponentInfo(*teams.Self).FightsCount, 70);
    EXPECT_TRUE(teams.IsTeammates(1, 2));
    EXPECT_FALSE(teams.IsTeammates(1, 1));
    EXPECT_FALSE(teams.IsTeammates(1, 99));
    EXPECT_TRUE(teams.IsTeammateOrSelf(1));
    EXPECT_FALSE(teams.IsTeammate(3));
    // This has to be a copy, since the returned reference leads to a list that the next call
    // refills.
    const auto first = teams.GetPickedPlayers();
    teams.SwapPickedPlayers();
    EXPECT_EQ(teams.GetPickedPlayers()[0]->PlayerId, 2);
    teams.SwapPickedPlayers();
    EXPECT_EQ(teams.GetPickedPlayers(), first);
    Player& red = *teams.GetPlayer(3);
    // Red order 0 falls in group 6, so the first id is 6 * 10000 + 0 and the second adds the
    // counter's 1.
    EXPECT_EQ(teams.GetNextPingId(red), 60000);
    EXPECT_EQ(teams.GetNextPingId(red), 60001);
    teams.Dispose();
    EXPECT_TRUE(_manager.Players.empty());
    EXPECT_EQ(_log.Texts(Platform::LogLevel::Info).back(), "Teams disposed");
}

TEST_F(TeamsTest, PlayersTakeTheirRelayPlayerByUserIdAndTeamsReadyIsRaised) {
    using Modules::Streams::Core::Streams;
    // Subscriptions are static state; clearing them before and after keeps this handler, which
    // refers to locals, out of other tests.
    Streams::ResetForTests();
    std::int32_t ready = 0;
    Teams teams = Make(1);
    auto subscription = Streams::Subscribe(UiEvent::TeamsReady, [&] {
        ++ready;
        EXPECT_EQ(_context.Teams, &teams);  // the context knows them before anyone hears of them
    });
    auto human = [](std::int32_t id, Team team, std::int32_t order, std::string user) {
        auto data = Ready(id, team, order, "p" + std::to_string(id));
        data.PhotonUserId = std::move(user);
        return data;
    };
    teams.AddPlayer(human(1, Team::Blue, 0, "u1"));
    teams.AddPlayer(human(2, Team::Red, 0, "u2"));
    teams.AddPlayer(human(3, Team::Blue, 1, "gone"));
    teams.AddPlayer(Ready(4, Team::Red, 1, "bot", true));
    // The relay players come in another order than the battle players, so matching by position
    // would fail the cases below.
    teams.Init(false, {{"u2", true}, {"u1", false}});
    EXPECT_EQ(ready, 1);
    struct Case {
        std::int32_t Id;
        const char* User;  // null: no relay player
        bool Master;
    };
    // User id "gone" isn't in the relay list, and 99 names no player; both lookups have to end in
    // null.
    const Case cases[] = {{1, "u1", false}, {2, "u2", true}, {3, nullptr, false}, {4, nullptr, false}, {99, nullptr, false}};
    for (const auto& c : cases) {
        const RelayRoomPlayer* relay = teams.GetRelayPlayer(c.Id);
        if (c.User == nullptr) {
            EXPECT_EQ(relay, nullptr) << c.Id;
            continue;
        }
        ASSERT_NE(relay, nullptr) << c.Id;
        EXPECT_EQ(relay->UserId, c.User);
        // Compares addresses, not contents: both must refer to the same element of RelayPlayers.
        EXPECT_EQ(teams.GetPlayer(c.Id)->RelayPlayer, relay);
        EXPECT_EQ(teams.GetPlayer(c.Id)->IsRelayMaster, c.Master) << c.Id;
    }
    Streams::ResetForTests();
}

TEST_F(TeamsTest, DuelHasNoTeammateAndOneNick) {
    Teams teams = Make(1);
    teams.AddPlayer(Ready(1, Team::Blue, 0, "a"));
    teams.AddPlayer(Ready(2, Team::Red, 0, "b"));
    teams.Init(false);
    EXPECT_EQ(teams.Teammate(), nullptr);
    EXPECT_EQ(teams.GetOpponentInfo(*teams.Self).Nick, "b");
    EXPECT_EQ(teams.GetOpponents()[0]->PlayerId, 2);
    // The empty order-1 seat stays in the result as null rather than being left out, so callers
    // must check the entries.
    EXPECT_EQ(teams.GetOpponents()[1], nullptr);
}

TEST_F(TeamsTest, BotRatingsComeFromTheSharedGeneratorInSeatOrder) {
    const std::vector<LeagueBots> leagues = {{1000, {8}}, {2000, {8, 9}}, {3000, {}}, {4000, {9}}};
    RoomPlayerInfo bot1;
    bot1.TeamId = 1;
    bot1.UserId = 50;
    bot1.BotId = 8;
    RoomPlayerInfo unknown = bot1;
    unknown.UserId = 51;
    unknown.Order = 1;
    unknown.BotId = 77;
    _context.RoomInfo.Players = {bot1, unknown};
    std::vector<std::int32_t> ratings[2];
    // Both passes start from the same seed and an empty player list, so equal ratings show that
    // the draws repeat.
    for (auto& out : ratings) {
        _manager.Players.clear();
        _context.Rand.Seed(99);
        Teams teams = Make(1, leagues);
        // Added before Init because bot 77 is in no league and borrows this player's 1500 while
        // Init runs.
        teams.AddPlayer(Ready(1, Team::Blue, 0, "a"));
        teams.Init(true);
        for (const auto& player : _manager.Players) out.push_back(player->Rating);
    }
    EXPECT_EQ(ratings[0], ratings[1]);
    EXPECT_EQ(_context.Teams, nullptr);  // gone with the teams, never left dangling
    ASSERT_EQ(ratings[0].size(), 3u);
    // Bot 8 is in the run 1000, 2000 that the 3000 league ends.
    EXPECT_GE(ratings[0][1], 2000);
    EXPECT_LT(ratings[0][1], 3000);
    EXPECT_EQ(ratings[0][2], 1500);  // no league: the Blue order-0 player's rating
    EXPECT_TRUE(_manager.Players[1]->IsBot);
}

}  // namespace
}  // namespace ORV::Battle::Logic
