// Whole session clients from a match push or a fight to the battle scene, on both relays.

#include <gtest/gtest.h>

#include <algorithm>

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
