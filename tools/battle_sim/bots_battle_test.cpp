// Bots playing battle_sim seats: the same battle from the same seed, every battle and round
// ending, lockstep with bot seats on the master, the statistics report and the result flow.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "battle/loop/testing/headless_battle.h"
#include "battle/loop/testing/headless_pack.h"
#include "battle/loop/testing/squads_file.h"
#include "data/tables/bots.h"
#include "data/tables/game_settings.h"
#include "tools/battle_sim/sim_run.h"

namespace Tools::BattleSim {
namespace {

namespace Rig = ORV::Battle::Testing;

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

class BotBattles : public ::testing::Test {
protected:
    void SetUp() override {
        Rig::LoadSimPack(Assets / "Storage/en", Assets / "Content/Facts", Pack);
        DefaultBot = Pack.Storage.GameSettings()->DefaultBot()->Id;
    }
    Rig::HeadlessInput Input(const char* file, bool allBots) const {
        std::ifstream stream(Battles / file);
        auto input = Rig::ParseSquads({std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()});
        for (auto& seat : input.Seats) {
            if (allBots) seat.Bot = DefaultBot;
        }
        return input;
    }

    Rig::SimPack Pack;
    Rig::HeadlessContent Content{Pack.Storage, Pack.Settings, Pack.Tweaks, {}};
    std::int32_t DefaultBot = 0;
};

// Seeds 1 to 20: every battle ends with a result, every round by castle, time or abort, and the
// clients agree on every frame.
void ExpectEverySeedEnds(const Rig::HeadlessContent& content, const Rig::HeadlessInput& input,
                         std::int32_t first, std::int32_t last) {
    std::size_t castles = 0;
    for (std::int32_t seed = first; seed <= last; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Rig::HeadlessOptions options;
        options.Seed = seed;
        const auto result = Rig::HeadlessBattle(content, input, options).Run();
        ASSERT_FALSE(result.Rounds.empty());
        EXPECT_EQ(result.Refused, 0u);
        for (const auto& round : result.Rounds) {
            EXPECT_NE(round.Verdict.Reason, Rig::RoundEndReason::Outside) << "round " << round.Index;
            castles += round.Verdict.Reason == Rig::RoundEndReason::CastleDown ? 1 : 0;
        }
        EXPECT_EQ(Rig::HeadlessBattle::Difference(content, input, options, result), "");
    }
    // Bots that place nothing would never bring a castle down.
    EXPECT_GT(castles, 0u);
}

TEST_F(BotBattles, EveryDuelSeedEnds) { ExpectEverySeedEnds(Content, Input("duel.json", true), 1, 20); }
// Co-op battles are long under the sanitizers: two halves that the test runner runs side by side.
TEST_F(BotBattles, EveryCoopSeedEndsFrom1To10) { ExpectEverySeedEnds(Content, Input("coop.json", true), 1, 10); }
TEST_F(BotBattles, EveryCoopSeedEndsFrom11To20) { ExpectEverySeedEnds(Content, Input("coop.json", true), 11, 20); }

// Bot seats on the master, scripted seats elsewhere; clients on their own frame patterns agree on
// every frame, and the statistics of client 0 change nothing they compute.
TEST_F(BotBattles, LockstepWithBotSeatsOnTheMaster) {
    struct Case {
        const char* File;
        std::vector<std::size_t> Bots;
        std::vector<std::int32_t> StepMs;
    };
    const std::vector<Case> cases = {
        {"duel.json", {1}, {16, 117}},
        {"duel.json", {0}, {117, 33}},
        {"coop.json", {1, 2}, {16, 117, 50, 16}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.File);
        auto input = Input(c.File, false);
        for (std::size_t seat : c.Bots) input.Seats[seat].Bot = DefaultBot;
        Rig::HeadlessOptions options;
        options.Seed = 9;
        options.StepMs = c.StepMs;
        const auto plain = Rig::HeadlessBattle(Content, input, options).Run();
        EXPECT_EQ(Rig::HeadlessBattle::Difference(Content, input, options, plain), "");
        options.Statistics = true;
        const auto counted = Rig::HeadlessBattle(Content, input, options).Run();
        ASSERT_EQ(counted.Rounds.size(), plain.Rounds.size());
        for (std::size_t r = 0; r < plain.Rounds.size(); ++r) {
            EXPECT_EQ(counted.Rounds[r].Digests, plain.Rounds[r].Digests) << "round " << r;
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
    const auto reply = std::filesystem::temp_directory_path() / "battle_sim_reply_test.json";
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
    const auto input = Rig::ParseSquads(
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
