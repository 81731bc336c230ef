// The session rig on the sample pack: every client's scene computes the battle's frames, and the
// game controllers judge it as the battle's test referee does.

#include <gtest/gtest.h>

#include <filesystem>

#include "battle/loop/testing/headless_battle.h"
#include "battle/loop/testing/headless_pack.h"
#include "battle/loop/testing/squads_file.h"
#include "battle/players/player.h"
#include "battle_client/testing/rig_content.h"
#include "battle_client/testing/session_rig.h"

namespace ORV::Battle::Controllers::Testing {
namespace {

namespace Headless = ORV::Battle::Testing;

const std::filesystem::path Assets = CB_ASSETS_DIR;
// parent_path drops the last folder, so assets in "/x/assets" give battles in
// "/x/tools/battle_sim/battles". A trailing slash in CB_ASSETS_DIR would drop only the slash and
// look for the battles inside the assets.
const std::filesystem::path Battles = std::filesystem::path(CB_ASSETS_DIR).parent_path() / "tools/battle_sim/battles";

Headless::SimPack& Pack() { return SharedPack(Assets / "Storage/en", Assets / "Content/Facts"); }
// The talents pack (cards whose talents use every trigger and effect kind).
Headless::SimPack& TalentsPack() { return SharedPack(CB_TALENTS_PACK, Assets / "Content/Facts"); }

// The rig's scripted squads take their ids from the top of the seat's wide range.
std::int32_t RigUniqId(Logic::Team team, std::int32_t order, std::size_t index) {
    // A seat's group owns 100000 ids and the index counts down from the top one: group 4 gives
    // 499999 for index 0 and 499998 for index 1. Seats of different groups stay apart while the
    // index is below 100000.
    return 100000 * Logic::Player::UniqIdGroup(team, order) + 99999 - static_cast<std::int32_t>(index);
}

struct Battle {
    std::string Name;
    std::string File;
    // Chooses TalentsPack over Pack for both the rig and the referee; battles that leave it out
    // play on the sample pack.
    bool Talents = false;
};
const std::vector<Battle> SampleBattles = {{"duel", "duel.json"}, {"co-op", "coop.json"}};
const std::vector<Battle> AllBattles = {{"duel", "duel.json"},
                                        {"co-op", "coop.json"},
                                        {"talents duel", "talents_duel.json", true},
                                        {"talents co-op", "talents_coop.json", true}};

TEST(SessionRigContent, EveryClientComputesTheSameFrames) {
    for (const Battle& battle : SampleBattles) {
        SCOPED_TRACE(battle.Name);
        const auto input = Headless::ParseSquads(Headless::ReadTextFile(Battles / battle.File));
        SessionRig rig(RigOf(Pack(), input, 1));
        // Run tells whether the battle ended within the given seconds of rig time. The assertion
        // leaves the test here, so a battle cut short is not compared.
        ASSERT_TRUE(rig.Run(1200.0));
        const auto results = rig.Results();
        // Without this check a battle with no rounds would pass, as the loops below would compare
        // nothing.
        ASSERT_FALSE(results[0].Rounds.empty());
        for (std::size_t k = 0; k < results.size(); ++k) {
            SCOPED_TRACE("client " + std::to_string(k));
            EXPECT_EQ(results[k].Refused, 0u);
            // Has to stop the test on a mismatch: the loop runs over this client's rounds and
            // indexes client 0's with the same number.
            ASSERT_EQ(results[k].Rounds.size(), results[0].Rounds.size());
            for (std::size_t r = 0; r < results[k].Rounds.size(); ++r) {
                const RigRound& mine = results[k].Rounds[r];
                // Client 0 is the yardstick and is also compared with itself. For it only the
                // refusal and digest count checks can fail.
                const RigRound& master = results[0].Rounds[r];
                // Units fought: more than the round's start digest and its end one.
                EXPECT_GT(mine.Digests.size(), 2u);
                EXPECT_EQ(mine.Digests, master.Digests) << "round " << r;
                EXPECT_EQ(mine.LastFrame, master.LastFrame);
                EXPECT_EQ(mine.BlueCastle, master.BlueCastle);
                EXPECT_EQ(mine.RedCastle, master.RedCastle);
            }
        }
    }
}

// The same battle judged by the master's game controller and by the referee, on the sample pack
// and on the talents pack.
TEST(SessionRigContent, TheGameControllersJudgeAsTheReferee) {
    for (const Battle& battle : AllBattles) {
        SCOPED_TRACE(battle.Name);
        // One reference serves both sides, so the rig and the referee cannot end up on different
        // packs.
        Headless::SimPack& pack = battle.Talents ? TalentsPack() : Pack();
        const auto input = Headless::ParseSquads(Headless::ReadTextFile(Battles / battle.File));
        SessionRig rig(RigOf(pack, input, 1));
        ASSERT_TRUE(rig.Run(1200.0));
        // Copies the rounds of client 0, the master, so they do not hang on what Results returned.
        const auto rounds = rig.Results()[0].Rounds;

        Headless::HeadlessOptions options;
        // The seed has to equal the one given to RigOf above, or the two sides would play
        // different battles.
        options.Seed = 1;
        // Gives the referee's scripted units the ids the rig gives its own, so that both sides
        // field the same units.
        options.ScriptedUniqId = [](const Headless::HeadlessSeat& seat, std::size_t index) {
            return RigUniqId(seat.Team, seat.Order, index);
        };
        Headless::HeadlessBattle reference({pack.Storage, pack.Settings, pack.Tweaks, {}}, input, options);
        const auto expected = reference.Run();
        // Equal counts are needed before the loop uses one index for both lists.
        ASSERT_EQ(rounds.size(), expected.Rounds.size());
        for (std::size_t r = 0; r < rounds.size(); ++r) {
            SCOPED_TRACE("round " + std::to_string(r));
            const auto& want = expected.Rounds[r];
            EXPECT_EQ(rounds[r].Digests, want.Digests[0]);
            EXPECT_EQ(rounds[r].LastFrame, want.Verdict.LastFrame);
            EXPECT_EQ(rounds[r].Winner, want.Verdict.Winner);
            EXPECT_EQ(rounds[r].BlueCastle, want.BlueCastles[0]);
            EXPECT_EQ(rounds[r].RedCastle, want.RedCastles[0]);
        }
    }
}

// A bot seat plays on the master, as the game controller's teams start it.
TEST(SessionRigContent, ABotSeatPlaysOnTheMaster) {
    for (const Battle& battle : SampleBattles) {
        SCOPED_TRACE(battle.Name);
        auto input = Headless::ParseSquads(Headless::ReadTextFile(Battles / battle.File));
        // A seat with a bot number gets no client in MatchRoom. In a two-seat duel that leaves one
        // client, which takes the bot fight path instead of the room description.
        input.Seats.back().Bot = 1;
        // Drops the squads scripted for this seat, so that the bot alone decides what it fields.
        input.Seats.back().Rounds.clear();
        SessionRig rig(RigOf(Pack(), input, 3));
        // One client for each seat without a bot: four seats with one bot make three clients.
        ASSERT_EQ(rig.ClientCount(), input.Seats.size() - 1);
        ASSERT_TRUE(rig.Run(1200.0));
        const auto results = rig.Results();

        Headless::HeadlessOptions options;
        options.Seed = 3;
        options.ScriptedUniqId = [](const Headless::HeadlessSeat& seat, std::size_t index) {
            return RigUniqId(seat.Team, seat.Order, index);
        };
        // Takes the input after the bot edit, so the referee plays the same bot seat as the rig.
        Headless::HeadlessBattle reference({Pack().Storage, Pack().Settings, Pack().Tweaks, {}}, input, options);
        const auto expected = reference.Run();
        // Each client is held against the referee directly, which also shows that the clients
        // agree with one another.
        for (std::size_t k = 0; k < results.size(); ++k) {
            SCOPED_TRACE("client " + std::to_string(k));
            EXPECT_EQ(results[k].Refused, 0u);
            ASSERT_EQ(results[k].Rounds.size(), expected.Rounds.size());
            for (std::size_t r = 0; r < expected.Rounds.size(); ++r) {
                SCOPED_TRACE("round " + std::to_string(r));
                EXPECT_EQ(results[k].Rounds[r].Digests, expected.Rounds[r].Digests[0]);
                EXPECT_EQ(results[k].Rounds[r].LastFrame, expected.Rounds[r].Verdict.LastFrame);
                EXPECT_EQ(results[k].Rounds[r].Winner, expected.Rounds[r].Verdict.Winner);
            }
        }
    }
}

}  // namespace
}  // namespace ORV::Battle::Controllers::Testing
