// The headless battle of the sample pack: clients on any engine frame pattern digest as the master
// on every frame, a changed field is named, a look at the field changes nothing, a client past the
// master's last frame plays the round again, and bot battles end on every seed.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "battle/controllers/battle_manager.h"
#include "battle/loop/testing/headless_battle.h"
#include "battle/loop/testing/headless_pack.h"
#include "battle/loop/testing/field_watch.h"
#include "battle/loop/testing/lockstep_cases.h"
#include "battle/loop/testing/squads_file.h"
#include "data/tables/bots.h"
#include "data/tables/game_settings.h"

namespace ORV::Battle::Testing {
namespace {

const std::filesystem::path Assets = CB_ASSETS_DIR;
const std::filesystem::path Battles = std::filesystem::path(CB_ASSETS_DIR).parent_path() / "tools/battle_sim/battles";

class HeadlessLockstep : public ::testing::Test {
protected:
    void SetUp() override { LoadSimPack(Assets / "Storage/en", Assets / "Content/Facts", Pack); }

    HeadlessInput Input(const char* file) const {
        std::ifstream stream(Battles / file);
        return ParseSquads({std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()});
    }

    SimPack Pack;
    HeadlessContent Content{Pack.Storage, Pack.Settings, Pack.Tweaks, {}};
};

// One engine frame per round frame, bursts of 7, and others: every client digests as the master
// on every frame of every round, and as a master that ticks once per round frame.
TEST_F(HeadlessLockstep, ClientsAgreeWhateverTheirFramePattern) {
    for (const LockstepCase& c : LockstepCases()) {
        SCOPED_TRACE(c.File);
        const auto input = Input(c.File);
        HeadlessOptions steady;
        steady.Seed = 5;
        const auto reference = HeadlessBattle(Content, input, steady).Run();
        auto options = steady;
        options.StepMs = c.StepMs;
        const auto result = HeadlessBattle(Content, input, options).Run();
        EXPECT_EQ(HeadlessBattle::Difference(Content, input, options, result), "");
        EXPECT_EQ(result.Refused, 0u);
        ASSERT_EQ(result.Rounds.size(), reference.Rounds.size());
        for (std::size_t r = 0; r < result.Rounds.size(); ++r) {
            EXPECT_EQ(result.Rounds[r].Digests[0], reference.Rounds[r].Digests[0]) << "round " << r;
            EXPECT_EQ(result.Rounds[r].Verdict.LastFrame, reference.Rounds[r].Verdict.LastFrame);
            for (std::size_t k = 0; k < result.Rounds[r].Frames.size(); ++k) {
                EXPECT_EQ(result.Rounds[r].Frames[k], result.Rounds[r].Verdict.LastFrame + 1) << "client " << k;
            }
        }
        EXPECT_EQ(result.Winner, reference.Winner);
    }
}

TEST_F(HeadlessLockstep, AChangedFieldIsNamedWithItsFrameAndClient) {
    const auto input = Input("duel.json");
    HeadlessOptions options;
    options.StepMs = {16, 117};
    options.Tamper = [](std::size_t client, std::int32_t round, std::int32_t frame,
                        ORV::Battle::Logic::BattleManager& units) {
        if (client != 1 || round != 1 || frame != 40) return;
        if (auto* unit = units.Get(units.Units[2])) unit->Hp -= 2;
    };
    const auto result = HeadlessBattle(Content, input, options).Run();
    const std::string difference = HeadlessBattle::Difference(Content, input, options, result);
    EXPECT_EQ(difference.rfind("round 1 frame 40: units.Units[2].Hp = ", 0), 0u) << difference;
    EXPECT_NE(difference.find(" on client 1"), std::string::npos) << difference;
}

TEST_F(HeadlessLockstep, AWatchSeesTheCastlesAndTheLiveBulletsAndChangesNoDigest) {
    const auto input = Input("duel.json");
    HeadlessOptions plain;
    plain.StepMs = {16, 117};
    const auto reference = HeadlessBattle(Content, input, plain).Run();
    auto options = plain;
    FieldWatch watch;
    options.Watch = [&watch](std::size_t client, std::int32_t round, std::int32_t frame,
                             const ORV::Battle::Logic::FieldSnapshot& field) { watch.See(client, round, frame, field); };
    const auto result = HeadlessBattle(Content, input, options).Run();
    ASSERT_EQ(result.Rounds.size(), reference.Rounds.size());
    ASSERT_EQ(watch.Rounds.size(), result.Rounds.size());
    EXPECT_EQ(watch.Blind, 0u);
    for (std::size_t r = 0; r < result.Rounds.size(); ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(result.Rounds[r].Digests, reference.Rounds[r].Digests);
        EXPECT_GT(watch.Rounds[r].FirstBlue, 0) << "a round starts with a standing castle";
        // What the look saw lies between the round's start and its end.
        EXPECT_GE(watch.Rounds[r].LowestBlue, result.Rounds[r].BlueCastles.at(0));
        EXPECT_GE(watch.Rounds[r].LowestRed, result.Rounds[r].RedCastles.at(0));
    }
    EXPECT_GT(watch.Bullets, 0u) << "the duel's shooters fire";
}

// The master ends a round for a reason of its own at frame X while a client (or the master in a
// burst) has already simulated past it: that client plays the round again from its start record
// up to X, and every client digests alike after the round end and in the rounds after.
TEST_F(HeadlessLockstep, AClientPastTheMastersLastFramePlaysTheRoundAgain) {
    const auto input = Input("duel.json");
    std::size_t replays = 0;
    for (std::int32_t end = 300; end <= 306; ++end) {
        SCOPED_TRACE(end);
        HeadlessOptions options;
        options.StepMs = {117, 16};
        options.EndRoundAt = {end};
        const auto result = HeadlessBattle(Content, input, options).Run();
        EXPECT_EQ(HeadlessBattle::Difference(Content, input, options, result), "");
        const auto& first = result.Rounds.at(0);
        EXPECT_EQ(first.Verdict.LastFrame, end);
        for (std::size_t k = 0; k < first.Frames.size(); ++k) {
            EXPECT_EQ(first.Frames[k], end + 1) << "client " << k;
            replays += first.Replayed[k] ? 1 : 0;
            EXPECT_EQ(first.Digests[k].size(), static_cast<std::size_t>(end) + 2) << "client " << k;
        }
    }
    // Bursts of 7 frames leave the master past most of these frames.
    EXPECT_GT(replays, 0u);
}

class BotBattles : public ::testing::Test {
protected:
    void SetUp() override {
        LoadSimPack(Assets / "Storage/en", Assets / "Content/Facts", Pack);
        DefaultBot = Pack.Storage.GameSettings()->DefaultBot()->Id;
    }
    HeadlessInput Input(const char* file, bool allBots) const {
        std::ifstream stream(Battles / file);
        auto input = ParseSquads({std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()});
        for (auto& seat : input.Seats) {
            if (allBots) seat.Bot = DefaultBot;
        }
        return input;
    }

    SimPack Pack;
    HeadlessContent Content{Pack.Storage, Pack.Settings, Pack.Tweaks, {}};
    std::int32_t DefaultBot = 0;
};

// Seeds 1 to 20: every battle ends with a result, every round by castle, time or abort, and the
// clients agree on every frame.
void ExpectEverySeedEnds(const HeadlessContent& content, const HeadlessInput& input,
                         std::int32_t first, std::int32_t last) {
    std::size_t castles = 0;
    for (std::int32_t seed = first; seed <= last; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        HeadlessOptions options;
        options.Seed = seed;
        const auto result = HeadlessBattle(content, input, options).Run();
        ASSERT_FALSE(result.Rounds.empty());
        EXPECT_EQ(result.Refused, 0u);
        for (const auto& round : result.Rounds) {
            EXPECT_NE(round.Verdict.Reason, RoundEndReason::Outside) << "round " << round.Index;
            castles += round.Verdict.Reason == RoundEndReason::CastleDown ? 1 : 0;
        }
        EXPECT_EQ(HeadlessBattle::Difference(content, input, options, result), "");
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
    for (const LockstepCase& c : LockstepCases()) {
        SCOPED_TRACE(c.File);
        auto input = Input(c.File, false);
        for (std::size_t seat : c.BotSeats) input.Seats[seat].Bot = DefaultBot;
        HeadlessOptions options;
        options.Seed = 9;
        options.StepMs = c.StepMs;
        const auto plain = HeadlessBattle(Content, input, options).Run();
        EXPECT_EQ(HeadlessBattle::Difference(Content, input, options, plain), "");
        options.Statistics = true;
        const auto counted = HeadlessBattle(Content, input, options).Run();
        ASSERT_EQ(counted.Rounds.size(), plain.Rounds.size());
        for (std::size_t r = 0; r < plain.Rounds.size(); ++r) {
            EXPECT_EQ(counted.Rounds[r].Digests, plain.Rounds[r].Digests) << "round " << r;
        }
    }
}

}  // namespace
}  // namespace ORV::Battle::Testing
