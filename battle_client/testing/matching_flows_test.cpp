// Matchmaking's guards on one session client: what waits, what is ignored, what runs once.

#include <gtest/gtest.h>

#include "battle/logic/battle_context.h"
#include "battle_client/matching/matching_controller.h"
#include "battle_client/testing/session_bench.h"
#include "battle_client/testing/test_shell.h"
#include "core/env/app_context.h"
#include "core/events/streams.h"
#include "core/events/ui_event.h"
#include "data/profile/user_info.h"
#include "platform/di/di_container.h"
#include "platform/log/log_capture.h"
#include "platform/relay/room_client.h"

namespace ORV::Battle::Controllers {
namespace {

using Modules::Streams::Core::Streams;
using Testing::MatchBody;

// Puts matchmaking on one bench client into awkward moments and checks whether a start, push or
// return is held back, dropped or carried out once. Several tests begin a bot fight through the
// streams, wait until the shell has recorded the CoreGameplay load, and then raise or push
// something more. Results are read mainly from the shell's scene loads, the matching controller's
// context and the relay's state. Load counts are totals for the whole test, so a second battle is
// awaited as 2.
class MatchingFlows : public ::testing::Test {
protected:
    std::size_t CountLoads(const std::string& scene) {
        const auto& loads = Bench.Shell(A).SceneLoads();
        return static_cast<std::size_t>(std::count(loads.begin(), loads.end(), scene));
    }
    ORV::Project::AppContext& App() { return *Bench.Main(A).Resolve<ORV::Project::AppContext>(); }
    Platform::Relay::IRoomClient& Relay() { return *Bench.Main(A).Resolve<Platform::Relay::IRoomClient>(); }

    Platform::LogCapture Log;
    Testing::SessionBench Bench{Testing::BenchRelay::InProcess};
    std::size_t A = Bench.AddClient(1);
};

TEST_F(MatchingFlows, ARoomStartWaitsForTheRegionMeasurementAndFollowsAFrameLater) {
    Bench.In(A, [&] { App().IsRegionPinging.SetValue(true); });
    Bench.In(A, [&] { Streams::Raise(UiEvent::StartBotFight, Logic::FightMode::Duel); });
    // The start is raised once only, so this run shows it is held while the flag is up, and the
    // checks after the flag falls show it was not lost.
    Bench.RunFor(0.5);
    EXPECT_FALSE(Relay().OfflineMode());
    EXPECT_EQ(CountLoads("CoreGameplay"), 0u);
    Bench.In(A, [&] { App().IsRegionPinging.SetValue(false); });
    // A single frame is enough for the relay to go offline; the scene load may take longer and
    // gets a bounded wait.
    Bench.Frame();
    EXPECT_TRUE(Relay().OfflineMode());
    ASSERT_TRUE(Bench.RunUntil([&] { return CountLoads("CoreGameplay") == 1; }, 2));
}

TEST_F(MatchingFlows, AMatchPushDuringABattleIsIgnored) {
    Bench.In(A, [&] { Streams::Raise(UiEvent::StartBotFight, Logic::FightMode::Duel); });
    ASSERT_TRUE(Bench.RunUntil([&] { return CountLoads("CoreGameplay") == 1; }, 2));
    // Kept to compare identity: a new context with equal contents would fail the check below.
    const auto context = Bench.Matching(A).Context();
    Bench.Push(A, "matchingSuccess", MatchBody("late", "eu", 3, {{1, 1, 0, 0}, {2, 2, 0, 0}}));
    Bench.RunFor(0.5);
    EXPECT_EQ(Bench.Matching(A).Context(), context);
    EXPECT_EQ(CountLoads("CoreGameplay"), 1u);
    // The bot fight's offline mode still stands, so the push did not move the relay online.
    EXPECT_TRUE(Relay().OfflineMode());
}

TEST_F(MatchingFlows, ARefusedPushEndsInTheAlertAtHome) {
    // No battle runs here, so this refusal is a different case from the push ignored during a
    // battle.
    Bench.In(A, [&] { App().AppPhase.SetValue(ORV::Project::AppPhase::Base); });
    Bench.Push(A, "matchingSuccess", MatchBody("r", "eu", 3, {{8, 1, 0, 0}, {2, 2, 0, 0}}));
    Bench.RunFor(0.5);
    EXPECT_FALSE(Bench.Matching(A).Context());
    EXPECT_EQ(Bench.Shell(A).Alerts().size(), 1u);
    EXPECT_FALSE(Bench.Shell(A).IsOpen(Modules::UI::ScreenType::SearchOpponent));
}

TEST_F(MatchingFlows, ASecondWayHomeBeforeTheStopEndsDoesNothing) {
    Bench.In(A, [&] { Streams::Raise(UiEvent::StartBotFight, Logic::FightMode::Duel); });
    ASSERT_TRUE(Bench.RunUntil([&] { return CountLoads("CoreGameplay") == 1; }, 2));
    // Both returns are raised with no frame between them, so the second comes while the first is
    // still under way.
    Bench.In(A, [&] {
        Streams::Raise(UiEvent::ReturnToBase);
        Streams::Raise(UiEvent::ReturnToBase);
    });
    // Leaves time for a second load to show up, so that a count of 1 means dropped and not merely
    // late.
    Bench.RunFor(0.5);
    EXPECT_EQ(CountLoads("Base"), 1u);
    // Once home, a new way home after a new battle works again.
    Bench.In(A, [&] { Streams::Raise(UiEvent::StartBotFight, Logic::FightMode::Duel); });
    ASSERT_TRUE(Bench.RunUntil([&] { return CountLoads("CoreGameplay") == 2; }, 2));
    Bench.In(A, [&] { Streams::Raise(UiEvent::ReturnToBase); });
    // The guard has to be released after the first return; if it stayed set, this count would
    // remain 1.
    ASSERT_TRUE(Bench.RunUntil([&] { return CountLoads("Base") == 2; }, 2));
}

TEST_F(MatchingFlows, AnOfflineRestartRejoinsWithoutANewContextOrSceneLoad) {
    Bench.In(A, [&] { Streams::Raise(UiEvent::StartBotFight, Logic::FightMode::Duel); });
    ASSERT_TRUE(Bench.RunUntil([&] { return CountLoads("CoreGameplay") == 1; }, 2));
    const auto context = Bench.Matching(A).Context();
    // The event carries the context the controller already holds, and the restart is marked on
    // that same object.
    Bench.In(A, [&] { Streams::Raise(UiEvent::RestartOffline, context); });
    Bench.RunFor(0.5);
    EXPECT_TRUE(context->RoomInfo.IsRestart);
    EXPECT_EQ(Bench.Matching(A).Context(), context);
    EXPECT_TRUE(Relay().OfflineMode());
    // Being in a room while the load count is still 1 shows that the room was joined again under
    // the running scene.
    EXPECT_TRUE(Relay().InRoom());
    EXPECT_EQ(CountLoads("CoreGameplay"), 1u);
}

TEST_F(MatchingFlows, TheConsoleRoomStartsOnlineInItsMode) {
    Logic::EsrvRoomInfo room;
    room.FightMode = Logic::FightMode::Coop;
    room.RoomId = "console";
    room.Region = "us";
    // Gives users 1 to 4 the team and order pairs (0,0), (0,1), (1,0) and (1,1). User 1 is the
    // bench's client and the only seat without a bot; the others get bot 7.
    for (int i = 0; i < 4; ++i) {
        Logic::RoomPlayerInfo seat;
        seat.UserId = i + 1;
        seat.TeamId = i / 2;
        seat.Order = i % 2;
        seat.BotId = i == 0 ? 0 : 7;
        room.Players.push_back(seat);
    }
    Bench.In(A, [&] { Bench.Matching(A).OnRunRoomInfoConf(room); });
    // One person: the co-op room is full at once and loads.
    ASSERT_TRUE(Bench.RunUntil([&] { return CountLoads("CoreGameplay") == 1; }, 5));
    EXPECT_EQ(Bench.Matching(A).FightMode(), Logic::FightMode::Coop);
    // Three of the four seats are bots, yet this start stays online, unlike the bot fights above.
    EXPECT_FALSE(Relay().OfflineMode());
    EXPECT_EQ(Bench.Matching(A).Context()->RoomInfo.RoomId, "console");
}

// The bench's content has one league: its search interval holds no other league to draw from, so
// every bot seat of a co-op bot fight is the profile's own bot, each with a nick of its own.
TEST(MatchingCoopBots, ACoopBotFightInASingleLeagueKeepsTheProfilesBotForEveryBotSeat) {
    Platform::LogCapture log;
    Testing::SessionBench bench{Testing::BenchRelay::InProcess};
    const auto a = bench.AddClient(100);
    // Set before the fight starts, because the bot seats are filled from the profile at that
    // point.
    bench.In(a, [&] { bench.Main(a).Resolve<ORV::Data::UserInfo>()->BotId.SetValue(7); });
    bench.In(a, [&] { Streams::Raise(UiEvent::StartBotFight, Logic::FightMode::Coop); });
    ASSERT_TRUE(bench.RunUntil([&] { return bench.Matching(a).Context() != nullptr; }, 2));
    // A reference into the context the controller holds; no frame runs after this, so the seats
    // stay as they are while being read.
    const auto& seats = bench.Matching(a).Context()->RoomInfo.Players;
    ASSERT_EQ(seats.size(), 4u);
    std::vector<std::string> nicks;
    for (const auto& seat : seats) {
        // The profile's own seat is skipped, which leaves three nicks from the four seats.
        if (seat.UserId == 100) continue;
        EXPECT_EQ(seat.BotId, 7);
        EXPECT_EQ(seat.CastleLevel, 2);
        nicks.push_back(seat.BotNick);
    }
    // Sorted because the order in which nicks are dealt does not matter; comparing the whole list
    // also catches a nick given twice.
    std::sort(nicks.begin(), nicks.end());
    EXPECT_EQ(nicks, (std::vector<std::string>{"Ann", "Bea", "Cid"}));
}

}  // namespace
}  // namespace ORV::Battle::Controllers
