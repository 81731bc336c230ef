// Clients of one fight with their own clocks and engine frames compute the same frames.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/loop/testing/loop_lockstep.h"

namespace ORV::Battle::Testing {
namespace {

using Logic::Team;

// Two lanes of melee fighters meet, two walk up empty columns to the castles, a mob stands in
// between; Blue's runner brings Red's castle down first.
void PlaceSkirmish(LoopField& field) {
    const auto& slow = field.Card(ServerData::CardType::Unit, 1, 10, 1.5f);
    const auto& fast = field.Card(ServerData::CardType::Unit, 1, 15, 3);
    const auto& walker = field.Card(ServerData::CardType::Unit, 1, 10, 2);
    const auto& mob = field.Card(ServerData::CardType::Unit, 1, 5, 0);
    // The second number of a cell tells the lanes apart: 1 and 4 share lane 0, 2 and 5 share lane
    // 1 with the mob 7, while 3 in lane 4 and 6 in lane 5 have nobody in front of them.
    field.Add({.Id = 1, .Team = Team::Blue, .Cell = {1, 0}, .Card = &walker});
    field.Add({.Id = 2, .Team = Team::Blue, .Cell = {2, 1}, .Card = &slow});
    field.Add({.Id = 3, .Team = Team::Blue, .Cell = {0, 4}, .Card = &fast});
    field.Add({.Id = 4, .Team = Team::Red, .Cell = {6, 0}, .Card = &walker});
    field.Add({.Id = 5, .Team = Team::Red, .Cell = {7, 1}, .Card = &slow});
    field.Add({.Id = 6, .Team = Team::Red, .Cell = {5, 5}, .Card = &walker});
    field.Add({.Id = 7, .Team = Team::Mob, .Cell = {4, 1}, .Card = &mob});
}

LockstepFight Skirmish(std::vector<EnginePattern> clients) {
    LockstepFight fight;
    fight.Clients = std::move(clients);
    fight.Setup.CastleHp = 60;
    fight.Place = PlaceSkirmish;
    return fight;
}

TEST(LoopLockstep, ClientsWithTheirOwnEngineFramesAgreeOnEveryFrame) {
    struct Case {
        const char* Name;
        std::vector<EnginePattern> Clients;
    };
    // As the names of the cases have it, the first pair is the master's, and the second number of
    // a pair holds back that client's reveal.
    const Case cases[] = {
        {"duel: one frame per tick and bursts of 7", {{16, 0}, {117, 0}}},
        {"duel: a late reveal on the other client", {{16, 0}, {33, 1500}}},
        {"duel: the master's reveal is late, the other client runs ahead", {{16, 700}, {16, 0}}},
        {"co-op: four patterns", {{16, 0}, {117, 0}, {50, 2000}, {7, 0}}},
        {"co-op: the master in bursts, one client ahead of it", {{117, 400}, {16, 0}, {16, 900}, {1000, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const LockstepFight fight = Skirmish(c.Clients);
        const LockstepResult result = PlayLockstepRound(fight);
        EXPECT_EQ(result.Verdict.Reason, RoundEndReason::CastleDown);
        EXPECT_EQ(result.Verdict.Winner, Logic::WinnerType::Blue);
        // An empty text means that no compared field differed on any frame.
        EXPECT_EQ(LockstepDifference(fight, result), "");
        for (std::size_t i = 0; i < c.Clients.size(); ++i) {
            // Frames count from 0, so a last frame of 41 means 42 computed. A client that ran
            // ahead must still stop at the same frame as the others.
            EXPECT_EQ(result.Frames[i], result.Verdict.LastFrame + 1) << "client " << i;
            EXPECT_EQ(result.RedCastles[i], 0) << "client " << i;
            EXPECT_EQ(result.BlueCastles[i], result.BlueCastles[0]) << "client " << i;
        }
    }
}

// The Red seat sees Blue's units as its opponents; the castles still follow the teams alone.
TEST(LoopLockstep, BlueAndRedClientsAgreeOnTheCastles) {
    LockstepFight fight = Skirmish({{16, 0}, {117, 0}});
    // Only client 1 is changed, at its first frame, so the two differ in this flag for the whole
    // fight. The empty difference expected below means that a flag which depends on the seat must
    // not count as one.
    fight.Tamper = [](std::size_t client, std::int32_t frame, LoopField& field) {
        if (client != 1 || frame != 0) return;
        for (Logic::UnitHandle handle : field.Field.Manager.Units) {
            Logic::BattleUnit& unit = *field.Field.Manager.Get(handle);
            unit.IsOpponent = unit.Team == Team::Blue;
        }
    };
    const LockstepResult result = PlayLockstepRound(fight);
    EXPECT_EQ(LockstepDifference(fight, result), "");
    EXPECT_EQ(result.RedCastles, (std::vector<std::int32_t>{0, 0}));
    EXPECT_EQ(result.BlueCastles[1], result.BlueCastles[0]);
    // Blue's castle has to be hit as well, or the equality above would hold for two untouched
    // castles and prove nothing.
    EXPECT_LT(result.BlueCastles[0], 60);
}

TEST(LoopLockstep, DifferenceNamesTheFirstFrameAndField) {
    LockstepFight fight = Skirmish({{16, 0}, {117, 0}});
    fight.Tamper = [](std::size_t client, std::int32_t frame, LoopField& field) {
        // The change is made on one client only, so its later frames may differ too; the report
        // must still name the frame where it began.
        if (client == 1 && frame == 41) field.Unit(5)->Hp -= 2;
    };
    const LockstepResult result = PlayLockstepRound(fight);
    // Unit 5 was placed fifth, hence index 4. The 100 is its untouched health, so the text holds
    // only while nobody hits that unit before frame 41; a new placing or other speeds can change
    // it.
    EXPECT_EQ(LockstepDifference(fight, result), "frame 41: units.Units[4].Hp = 100 vs 98 on client 1");
}

}  // namespace
}  // namespace ORV::Battle::Testing
