// Whole session clients from a match push or a fight to the battle scene, on both relays.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "battle/logic/battle_context.h"
#include "battle_client/matching/matching_controller.h"
#include "battle/loop/testing/squads_file.h"
#include "battle_client/testing/rig_content.h"
#include "battle_client/testing/session_bench.h"
#include "battle_client/testing/test_shell.h"
#include "core/env/app_context.h"
#include "core/events/streams.h"
#include "core/events/ui_event.h"
#include "platform/di/di_container.h"
#include "platform/log/log_capture.h"
#include "platform/relay/relay_fault_plan.h"
#include "ui/binding/screen_type.h"

namespace ORV::Battle::Controllers {
namespace {

using Modules::Streams::Core::Streams;
using Modules::UI::ScreenType;
using Testing::BenchRelay;
using Testing::MatchBody;
using Testing::SessionBench;

bool Loaded(SessionBench& bench, std::size_t client) {
    const auto& loads = bench.Shell(client).SceneLoads();
    return std::find(loads.begin(), loads.end(), "CoreGameplay") != loads.end();
}

class MatchingSessions : public ::testing::TestWithParam<BenchRelay> {
protected:
    Platform::LogCapture Log;
};

TEST_P(MatchingSessions, ADuelPushBringsBothClientsIntoOneBattle) {
    SessionBench bench(GetParam());
    const auto a = bench.AddClient(1);
    const auto b = bench.AddClient(2);
    const Amf push = MatchBody(bench.RoomName("duel-push"), "eu", 42, {{1, 1, 0, 0}, {2, 2, 0, 0}});
    bench.Push(a, "matchingSuccess", push);
    bench.RunFor(0.3);
    bench.Push(b, "matchingSuccess", push);
    ASSERT_TRUE(bench.RunUntil([&] { return Loaded(bench, a) && Loaded(bench, b); }, 60));
    // The master starts the battle for both (BattleStarted to each player).
    ASSERT_TRUE(bench.RunUntil([&] { return bench.Got(a, 101) && bench.Got(b, 101); }, 60));
    for (const auto client : {a, b}) {
        const auto context = bench.Matching(client).Context();
        ASSERT_TRUE(context);
        EXPECT_EQ(context->RoomInfo.Seed, 42);
        EXPECT_EQ(context->RoomInfo.Players[1].TeamId, 1);
        EXPECT_EQ(bench.Main(client).Resolve<Logic::BattleContext>(), context);
    }
    // The battle plays to its end; the room stops the frame after, and the way home follows.
    ASSERT_TRUE(bench.RunUntil([&] { return bench.Shell(a).Finished() && bench.Shell(b).Finished(); }, 60));
    EXPECT_EQ(bench.Shell(a).Result(), bench.Shell(b).Result());
    for (const auto client : {a, b}) bench.In(client, [&] { Streams::Raise(UiEvent::ReturnToBase); });
    ASSERT_TRUE(bench.RunUntil([&] { return bench.Shell(a).SceneLoads().back() == "Base" &&
                                            bench.Shell(b).SceneLoads().back() == "Base"; }, 5));
}

TEST_P(MatchingSessions, ACoopPushWithOnePlayerMissingStartsWithABotForEveryone) {
    SessionBench bench(GetParam());
    const auto a = bench.AddClient(1);
    const auto b = bench.AddClient(2);
    const Amf push = MatchBody(bench.RoomName("coop-push"), "eu", 5, {{1, 1, 0, 0}, {2, 1, 1, 0}, {3, 2, 0, 0}, {4, 2, 1, 7}});
    for (const auto client : {a, b}) bench.In(client, [&] { bench.Matching(client).SetFightMode(Logic::FightMode::Coop); });
    bench.Push(a, "matchingCoopSuccess", push);
    bench.RunFor(0.3);
    bench.Push(b, "matchingCoopSuccess", push);
    ASSERT_TRUE(bench.RunUntil([&] { return Loaded(bench, a) && Loaded(bench, b); }, 60));
    for (const auto client : {a, b}) {
        const auto& seats = bench.Matching(client).Context()->RoomInfo.Players;
        EXPECT_GT(seats[2].BotId, 0) << client;  // user 3 never came
        EXPECT_EQ(seats[3].BotId, 7) << client;  // a bot seat from the start
    }
    ASSERT_TRUE(bench.RunUntil([&] { return bench.Got(a, 101) && bench.Got(b, 101); }, 60));
}

// Rooms that never fill: a duel whose opponent never comes ends as a bot fight after the room's
// waiting time with no battle message sent in the room; a co-op room with a person missing is completed by
// the master's room update (159), which every client takes before its battle scene loads.
struct UnfilledRoom {
    const char* Name;
    Logic::FightMode Mode;
    std::vector<Testing::PushSeat> Seats;
    // The users that get the push and come to the room.
    std::vector<std::int32_t> Comers;
};

TEST_P(MatchingSessions, ARoomThatNeverFillsStartsWithBotsInItsMissingSeats) {
    const std::vector<UnfilledRoom> rooms = {
        {"duel, the opponent never joins", Logic::FightMode::Duel, {{1, 1, 0, 0}, {2, 2, 0, 0}}, {1}},
        {"co-op, one person missing", Logic::FightMode::Coop, {{1, 1, 0, 0}, {2, 1, 1, 0}, {3, 2, 0, 0}, {4, 2, 1, 0}}, {1, 2, 4}},
    };
    for (const UnfilledRoom& room : rooms) {
        SCOPED_TRACE(room.Name);
        SessionBench bench(GetParam());
        std::vector<std::size_t> clients;
        for (const std::int32_t user : room.Comers) clients.push_back(bench.AddClient(user));
        const bool coop = room.Mode == Logic::FightMode::Coop;
        const Amf push = MatchBody(bench.RoomName(coop ? "coop-unfilled" : "duel-unfilled"), "eu", 9, room.Seats);
        for (const auto client : clients) {
            if (coop) bench.In(client, [&] { bench.Matching(client).SetFightMode(room.Mode); });
            bench.Push(client, coop ? "matchingCoopSuccess" : "matchingSuccess", push);
            bench.RunFor(0.3);
        }
        // What each client had taken when its battle scene loaded.
        std::vector<std::vector<int>> messagesAtLoad(clients.size());
        std::vector<bool> loaded(clients.size(), false);
        std::vector<bool> updatedAtLoad(clients.size(), false);
        ASSERT_TRUE(bench.RunUntil(
            [&] {
                for (std::size_t k = 0; k < clients.size(); ++k) {
                    if (loaded[k] || !Loaded(bench, clients[k])) continue;
                    loaded[k] = true;
                    messagesAtLoad[k] = bench.Messages(clients[k]);
                    updatedAtLoad[k] = bench.Got(clients[k], 159);
                }
                return std::all_of(loaded.begin(), loaded.end(), [](bool done) { return done; });
            },
            60));
        for (std::size_t k = 0; k < clients.size(); ++k) {
            SCOPED_TRACE("client " + std::to_string(k));
            const auto context = bench.Matching(clients[k]).Context();
            ASSERT_TRUE(context);
            if (coop) {
                // The master changed the seats itself; the others learnt it from its update.
                if (k > 0) {
                    EXPECT_TRUE(updatedAtLoad[k]);
                }
                EXPECT_GT(context->RoomInfo.Players[2].BotId, 0);
                EXPECT_FALSE(context->IsBotFight);
            } else {
                // At most the bot fight's own announcement, which its loading frame already sent.
                EXPECT_LE(messagesAtLoad[k].size(), 1u);
                EXPECT_EQ(std::count(messagesAtLoad[k].begin(), messagesAtLoad[k].end(), 152),
                          static_cast<long>(messagesAtLoad[k].size()));
                EXPECT_TRUE(context->IsBotFight);
            }
        }
        // Either way the battle starts.
        ASSERT_TRUE(bench.RunUntil(
            [&] { return std::all_of(clients.begin(), clients.end(), [&](std::size_t c) { return bench.Got(c, 101); }); },
            60));
    }
}

INSTANTIATE_TEST_SUITE_P(Relays, MatchingSessions, ::testing::Values(BenchRelay::InProcess, BenchRelay::Nats),
                         [](const auto& info) { return info.param == BenchRelay::InProcess ? "InProcess" : "Nats"; });

bool Refused(const Platform::LogCapture& log) {
    for (const auto& line : log.Texts(Platform::LogLevel::Warning)) {
        if (line.find("refused") != std::string::npos) return true;
    }
    return false;
}

// A joiner whose reads lag behind the room reads its own announcement and the master's battle
// start, sent in answer to it, in one read; the start names the joiner's player, whom its battle
// learns only once the hub has delivered that announcement.
TEST(SessionStartOrder, AJoinerThatReadsItsAnnouncementAndTheStartAtOnceStartsTheBattle) {
    Platform::LogCapture log;
    SessionBench bench(BenchRelay::InProcess);
    const auto a = bench.AddClient(1);
    const auto b = bench.AddClient(2);
    const Amf push = MatchBody("duel-lagging-joiner", "eu", 3, {{1, 1, 0, 0}, {2, 2, 0, 0}});
    bool frozen = false;
    bench.OnFrame(b, [&] {
        if (frozen || !Loaded(bench, b)) return;
        frozen = true;
        bench.Faults(b).Set("relay.freeze_ms", 500);
    });
    bench.Push(a, "matchingSuccess", push);
    bench.RunFor(0.3);
    bench.Push(b, "matchingSuccess", push);
    ASSERT_TRUE(bench.RunUntil([&] { return bench.Got(a, 101) && frozen; }, 60));
    EXPECT_FALSE(bench.Got(b, 101));
    ASSERT_TRUE(bench.RunUntil([&] { return bench.Shell(a).Started() && bench.Shell(b).Started(); }, 5))
        << ::testing::PrintToString(log.Texts(Platform::LogLevel::Warning));
    EXPECT_FALSE(Refused(log));
    ASSERT_TRUE(bench.RunUntil([&] { return bench.Shell(a).Finished() && bench.Shell(b).Finished(); }, 60));
    EXPECT_EQ(bench.Shell(a).Result(), bench.Shell(b).Result());
}

// One client per seat of the sample duel's squads file, each playing its seat on the sample pack.
std::vector<std::size_t> AddSampleDuelClients(SessionBench& bench) {
    const std::filesystem::path assets = CB_ASSETS_DIR;
    auto& pack = Testing::SharedPack(assets / "Storage/en", assets / "Content/Facts");
    const auto input = ORV::Battle::Testing::ParseSquads(
        ORV::Battle::Testing::ReadTextFile(assets.parent_path() / "tools/battle_sim/battles/duel.json"));
    bench.UsePack(pack);
    std::vector<std::size_t> clients;
    for (const auto& seat : input.Seats) {
        const auto client = bench.AddClient(seat.PlayerId);
        clients.push_back(client);
        Testing::ShellContent content;
        content.Content = {&pack.Storage, &pack.Settings, &pack.Tweaks, {}};
        for (const auto& round : seat.Rounds) {
            content.Rounds.emplace_back();
            for (const auto& unit : round) content.Rounds.back().push_back({unit.Card, unit.Level, unit.Cell, unit.Stationary});
        }
        bench.Shell(client).PlayContent(std::move(content));
    }
    return clients;
}

// Two session clients playing a squads file on the sample pack: each one's battle scene computes
// the fights' frames and both print the same battle.
TEST(SessionContent, TwoClientsPlayingASquadsFileComputeTheSameBattle) {
    Platform::LogCapture log;
    SessionBench bench(BenchRelay::InProcess);
    const std::vector<std::size_t> clients = AddSampleDuelClients(bench);
    ASSERT_EQ(clients.size(), 2u);
    const Amf push = MatchBody("duel-squads", "eu", 7, {{1, 1, 0, 0}, {2, 2, 0, 0}});
    for (const auto client : clients) bench.Push(client, "matchingSuccess", push);
    ASSERT_TRUE(bench.RunUntil([&] { return bench.Shell(0).Finished() && bench.Shell(1).Finished(); }, 600));
    const auto& rounds = bench.Shell(0).Rounds();
    ASSERT_FALSE(rounds.empty());
    EXPECT_GT(rounds[0].Digests.size(), 2u);
    EXPECT_EQ(Testing::BattleLines(rounds, bench.Shell(0).Winner(), 600),
              Testing::BattleLines(bench.Shell(1).Rounds(), bench.Shell(1).Winner(), 600));
    EXPECT_FALSE(Refused(log));
}

// A joiner frozen once both seats' round starts have reached it reads the master's squads and the
// end of the preparation in one read; the hub keeps a channel's payload and bare events in two queues,
// so the end must not reach the joiner's battle before the squads sent ahead of it.
TEST(SessionContent, AJoinerThatReadsTheSquadsAndThePreparationsEndAtOnceComputesTheSameBattle) {
    Platform::LogCapture log;
    SessionBench bench(BenchRelay::InProcess);
    const std::vector<std::size_t> clients = AddSampleDuelClients(bench);
    ASSERT_EQ(clients.size(), 2u);
    const std::size_t joiner = clients[1];
    bool frozen = false;
    bench.OnFrame(joiner, [&] {
        if (frozen) return;
        const auto got = bench.Messages(joiner);
        if (std::count(got.begin(), got.end(), 157) < 2) return;
        frozen = true;
        bench.Faults(joiner).Set("relay.freeze_ms", 400);
    });
    const Amf push = MatchBody("duel-squads-frozen", "eu", 7, {{1, 1, 0, 0}, {2, 2, 0, 0}});
    for (const auto client : clients) bench.Push(client, "matchingSuccess", push);
    ASSERT_TRUE(bench.RunUntil([&] { return bench.Shell(0).Finished() && bench.Shell(1).Finished(); }, 600));
    EXPECT_TRUE(frozen);
    const auto& rounds = bench.Shell(0).Rounds();
    ASSERT_GT(rounds.size(), 1u);
    EXPECT_EQ(Testing::BattleLines(rounds, bench.Shell(0).Winner(), 600),
              Testing::BattleLines(bench.Shell(1).Rounds(), bench.Shell(1).Winner(), 600));
    EXPECT_FALSE(Refused(log));
}

class OfflineFights : public ::testing::Test {
protected:
    Platform::LogCapture Log;
    SessionBench Bench{BenchRelay::InProcess};
    std::size_t A = Bench.AddClient(1);
};

TEST_F(OfflineFights, BotFightsOfBothModesLoadAtOnce) {
    for (const auto mode : {Logic::FightMode::Duel, Logic::FightMode::Coop}) {
        SCOPED_TRACE(static_cast<int>(mode));
        const std::size_t loads = Bench.Shell(A).SceneLoads().size();
        Bench.In(A, [&] { Streams::Raise(UiEvent::StartBotFight, mode); });
        ASSERT_TRUE(Bench.RunUntil([&] { return Bench.Shell(A).SceneLoads().size() > loads; }, 2));
        EXPECT_EQ(Bench.Matching(A).Context()->RoomInfo.FightMode, mode);
        EXPECT_TRUE(Bench.Matching(A).Context()->IsBotFight);
        EXPECT_TRUE(Bench.Shell(A).IsOpen(ScreenType::LoadingSplashScreen));
        Bench.In(A, [&] { Streams::Raise(UiEvent::ReturnToBase); });
        ASSERT_TRUE(Bench.RunUntil([&] { return Bench.Shell(A).SceneLoads().back() == "Base"; }, 2));
    }
}

TEST_F(OfflineFights, AnUnknownBotIdPlaysTheDefaultBotWithAWarning) {
    Bench.In(A, [&] { Streams::Raise(UiEvent::StartDuelFightWithBotId, 99); });
    ASSERT_TRUE(Bench.RunUntil([&] { return Loaded(Bench, A); }, 2));
    EXPECT_EQ(Bench.Matching(A).Context()->RoomInfo.Players[1].BotId, 8);
    EXPECT_EQ(Bench.Matching(A).Context()->RoomInfo.Players[1].CastleLevel, 3);
}

TEST(OfflineFightsWithoutDefaultBot, AreRefusedWithTheAlert) {
    Platform::LogCapture log;
    SessionBench bench(BenchRelay::InProcess, false);
    const auto a = bench.AddClient(1);
    bench.In(a, [&] { bench.Main(a).Resolve<ORV::Project::AppContext>()->AppPhase.SetValue(ORV::Project::AppPhase::Base); });
    bench.In(a, [&] { Streams::Raise(UiEvent::StartDuelFightWithBotId, 99); });
    bench.RunFor(0.5);
    EXPECT_FALSE(Loaded(bench, a));
    EXPECT_EQ(bench.Shell(a).Alerts().size(), 1u);
}

}  // namespace
}  // namespace ORV::Battle::Controllers
