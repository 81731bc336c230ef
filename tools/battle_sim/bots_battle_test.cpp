// Bots playing battle_sim seats on the session's clients: the same battle from the same seed,
// every battle and round ending, bot seats on the master, the statistics report and the result
// flow.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "battle/loop/testing/headless_pack.h"
#include "battle/loop/testing/lockstep_cases.h"
#include "battle/loop/testing/squads_file.h"
#include "battle_client/testing/session_rig.h"
#include "data/tables/bots.h"
#include "data/tables/game_settings.h"
#include "battle_client/testing/rig_content.h"
#include "tools/battle_sim/sim_run.h"

namespace Tools::BattleSim {
namespace {


const std::filesystem::path Assets = CB_ASSETS_DIR;
const std::filesystem::path Battles = std::filesystem::path(CB_ASSETS_DIR).parent_path() / "tools/battle_sim/battles";

SimArgs BotArgs(const char* file, std::int32_t seed) {
    SimArgs args;
    args.Content = Assets / "Storage/en";
    args.Squads = Battles / file;
    args.Seed = seed;
    args.AllBots = true;
    return args;
}

std::size_t RoundsIn(const std::vector<std::string>& lines) {
    std::size_t rounds = 0;
    for (const auto& line : lines) rounds += line.find(" winner ") != std::string::npos && line.rfind("round ", 0) == 0;
    return rounds;
}

TEST(BattleSimBots, ABattlePrintsTheSameLinesTwicePerSeed) {
    for (const char* file : {"duel.json", "coop.json"}) {
        for (std::int32_t seed : {3, 11}) {
            SCOPED_TRACE(std::string(file) + " seed " + std::to_string(seed));
            const auto first = RunSim(BotArgs(file, seed));
            EXPECT_EQ(first.Code, 0);
            ASSERT_FALSE(first.Lines.empty());
            EXPECT_EQ(first.Lines.back().rfind("battle winner ", 0), 0u) << first.Lines.back();
            EXPECT_EQ(RunSim(BotArgs(file, seed)).Lines, first.Lines);
        }
    }
}

// Seeds 1 to 20 with bots on every seat: every battle ends with a result, every round by castle,
// time or abort, and the clients agree on every frame (battle_sim's own check, exit code 1).
void ExpectEverySeedEnds(const char* file, std::int32_t first, std::int32_t last) {
    std::size_t castles = 0;
    for (std::int32_t seed = first; seed <= last; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        SimArgs args = BotArgs(file, seed);
        args.Every = 0;
        const auto output = RunSim(args);
        EXPECT_EQ(output.Code, 0) << (output.Errors.empty() ? "" : output.Errors[0]);
        ASSERT_FALSE(output.Lines.empty());
        EXPECT_EQ(output.Lines.back().rfind("battle winner ", 0), 0u) << output.Lines.back();
        for (const auto& line : output.Lines) castles += line.find(" by castle ") != std::string::npos ? 1 : 0;
    }
    // Bots that place nothing would never bring a castle down.
    EXPECT_GT(castles, 0u);
}

TEST(BattleSimBots, EveryDuelSeedEnds) { ExpectEverySeedEnds("duel.json", 1, 20); }
// Co-op battles are long under the sanitizers: two halves that the test runner runs side by side.
TEST(BattleSimBots, EveryCoopSeedEndsFrom1To10) { ExpectEverySeedEnds("coop.json", 1, 10); }
TEST(BattleSimBots, EveryCoopSeedEndsFrom11To20) { ExpectEverySeedEnds("coop.json", 11, 20); }

// Bot seats on the master beside the clients' seats, the master's own seat among them: every
// client digests as the master, and the statistics of client 0 change nothing they compute.
TEST(BattleSimBots, BotSeatsPlayOnTheMaster) {
    ORV::Battle::Testing::SimPack pack;
    ORV::Battle::Testing::LoadSimPack(Assets / "Storage/en", Assets / "Content/Facts", pack);
    const std::int32_t bot = pack.Storage.GameSettings()->DefaultBot()->Id;
    namespace Rig = ORV::Battle::Controllers::Testing;
    // The rig's clients step alike: the frame lengths of the cases are the referee's.
    for (const ORV::Battle::Testing::LockstepCase& c : ORV::Battle::Testing::LockstepCases()) {
        SCOPED_TRACE(std::string(c.File) + " bot seat " + std::to_string(c.BotSeats[0]));
        auto input = ORV::Battle::Testing::ParseSquads(ORV::Battle::Testing::ReadTextFile(Battles / c.File));
        for (std::size_t seat : c.BotSeats) input.Seats[seat].Bot = bot;
        auto options = ORV::Battle::Controllers::Testing::RigOf(pack, input, 9);
        std::vector<Rig::RigClientResult> plain;
        {
            Rig::SessionRig rig(options);
            ASSERT_TRUE(rig.Run(3600.0));
            plain = rig.Results();
        }
        ASSERT_EQ(plain.size(), input.Seats.size() - c.BotSeats.size());
        EXPECT_EQ(Rig::SessionRig::Difference(options, plain), "");
        for (const auto& client : plain) EXPECT_EQ(client.Refused, 0u);
        options.Statistics = true;
        Rig::SessionRig counted(options);
        ASSERT_TRUE(counted.Run(3600.0));
        const auto results = counted.Results();
        ASSERT_EQ(results[0].Rounds.size(), plain[0].Rounds.size());
        for (std::size_t r = 0; r < plain[0].Rounds.size(); ++r) {
            EXPECT_EQ(results[0].Rounds[r].Digests, plain[0].Rounds[r].Digests) << "round " << r;
        }
    }
}

TEST(BattleSimBots, TheStatisticsHoldEveryRound) {
    SimArgs args = BotArgs("duel.json", 4);
    args.Stats = true;
    const auto output = RunSim(args);
    ASSERT_EQ(output.Code, 0);
    const std::string* stats = nullptr;
    for (const auto& line : output.Lines) {
        if (line.rfind("stats ", 0) == 0) stats = &line;
    }
    ASSERT_NE(stats, nullptr);
    const auto record = nlohmann::json::parse(stats->substr(6));
    const std::size_t rounds = RoundsIn(output.Lines);
    EXPECT_EQ(record["type"], "duel");
    EXPECT_EQ(record["roundsCount"], rounds);
    ASSERT_GE(record["roundInfo"].size(), rounds);
    for (std::size_t r = 0; r < rounds; ++r) {
        EXPECT_GT(record["roundInfo"][r]["fightDuration"].get<float>(), 0.0f) << r;
    }
    EXPECT_GT(record["battleTotalDuration"].get<float>(), 0.0f);
    EXPECT_EQ(record["minFps"], 59);  // frames of 1/60 s, floored
    EXPECT_FALSE(record["lastSquad"].empty());
    EXPECT_EQ(record.count("botId"), 1u);
}

TEST(BattleSimBots, AReplyGivesTheRatingChangeAndTheNextScreen) {
    const auto reply = std::filesystem::temp_directory_path() / ("battle_sim_reply_test_" + std::to_string(::getpid()) + ".json");
    {
        std::ofstream out(reply);
        out << R"({"ev": [{"ec": "fightResult", "data": {"rating": 1015, "ratingMax": 1015, "ratingDiff": 15, "battleScoreDiff": 0}}]})";
    }
    SimArgs args = BotArgs("duel.json", 4);
    args.Reply = reply;
    const auto output = RunSim(args);
    std::filesystem::remove(reply);
    ASSERT_EQ(output.Code, 0);
    std::vector<std::string> tail;
    for (const auto& line : output.Lines) {
        if (line.rfind("rating ", 0) == 0 || line.rfind("opponent rating ", 0) == 0 || line.rfind("reward ", 0) == 0 ||
            line.rfind("screen ", 0) == 0)
            tail.push_back(line);
    }
    ASSERT_GE(tail.size(), 3u);
    // A bot's rating comes from its league.
    EXPECT_EQ(tail[0].substr(tail[0].find(" -> ")), " -> 1015 (+15)") << tail[0];
    EXPECT_EQ(tail[1].rfind("opponent rating ", 0), 0u);
    EXPECT_EQ(tail.back().rfind("screen ", 0), 0u);

    args.Reply = Battles / "missing.json";
    EXPECT_EQ(RunSim(args).Code, 2);
}

TEST(BattleSimBots, ParsesBotSeatsAndTheFlags) {
    const auto input = ORV::Battle::Testing::ParseSquads(
        R"({"mode": "duel", "seats": [{"player": 1, "team": "Blue", "bot": 2}, {"player": 2, "team": "Red", "rounds": []}]})");
    EXPECT_EQ(input.Seats[0].Bot, 2);
    EXPECT_EQ(input.Seats[1].Bot, 0);
    SimArgs args;
    EXPECT_EQ(ParseArgs({"--content", "c", "--seed", "1", "--squads", "s", "--stats", "--bots", "all", "--reply", "r"}, args), "");
    EXPECT_TRUE(args.Stats);
    EXPECT_TRUE(args.AllBots);
    EXPECT_EQ(args.Reply, "r");
    EXPECT_EQ(ParseArgs({"--content", "c", "--seed", "1", "--squads", "s", "--bots", "some"}, args),
              "--bots: only \"all\": some");
}

}  // namespace
}  // namespace Tools::BattleSim
