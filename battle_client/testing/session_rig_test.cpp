/*
 * Plays short battles on the session rig with its built-in content and checks what every client
 * reports at the end. A test describes the seats, lets the rig run for some seconds of rig time
 * and reads one result for each client, in seat order, so index 0 is the master and index 1 the
 * guest of a duel. The refusal tests stop early, send a forged message in the guest's name and
 * then play on to the end. The log capture is created before the rig, so it also holds what the
 * rig logs while its clients enter the room.
 */
#include "battle_client/testing/session_rig.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "battle/payloads/global_payloads.h"
#include "battle/payloads/master_payloads.h"
#include "battle/payloads/player_payloads.h"
#include "platform/log/log_capture.h"

namespace ORV::Battle::Controllers::Testing {
namespace {

using Logic::Team;
using Logic::WinnerType;

TEST(SessionRig, TheMastersControllerJudgesABattleThatEveryClientFinishes) {
    struct Case {
        std::string name;
        RigOptions options;
    };
    // A seat is given as player id, team and order within the team, so the co-op case has orders 0
    // and 1 on both sides.
    const std::vector<Case> cases = {
        {"duel", {Logic::FightMode::Duel, {{1, Team::Blue, 0}, {2, Team::Red, 0}}}},
        {"co-op",
         {Logic::FightMode::Coop, {{1, Team::Blue, 0}, {2, Team::Blue, 1}, {3, Team::Red, 0}, {4, Team::Red, 1}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Platform::LogCapture log;
        SessionRig rig(c.options);
        // The result is kept and asserted only after the log was read, so a battle that does not
        // finish still shows its warnings and errors.
        const bool finished = rig.Run(600.0);
        // A battle of honest clients refuses nothing and warns of nothing.
        for (const auto& line : log.Texts(Platform::LogLevel::Warning)) ADD_FAILURE() << line;
        for (const auto& line : log.Texts(Platform::LogLevel::Error)) ADD_FAILURE() << line;
        ASSERT_TRUE(finished);
        // Every client is checked, not just the judging master, so a verdict that failed to reach
        // a guest shows up here.
        for (const auto& client : rig.Results()) {
            // Full castles: two drawn rounds end the battle.
            EXPECT_EQ(client.History, (std::vector<WinnerType>{WinnerType::Nobody, WinnerType::Nobody}));
            EXPECT_EQ(client.Winner, WinnerType::Nobody);
            EXPECT_EQ(client.RoundsStarted, 2);
            EXPECT_EQ(client.Commands, (std::vector<std::string>{"fightStarted", "fightFinish"}));
            EXPECT_EQ(client.Refused, 0u);
        }
    }
}

// Follows scripted squads from the seats to each client's record of them. Every client must have
// noted the squads of all scripted players, its own among them.
TEST(SessionRig, ScriptedSquadsReachEveryClientThroughItsGate) {
    // Round 0 raises two units, round 1 and later the one-unit squad.
    const std::vector<std::vector<RigUnit>> rounds = {{{10, 0, {1, 1}}, {10, 0, {2, 3}, true}}, {{10, 0, {1, 2}}}};
    struct Case {
        std::string name;
        RigOptions options;
        std::vector<std::string> squads;
    };
    // Ids count down from the top of the seat's range and start again each round. Player 1 gets
    // 499999 and 499998 in round 0 and 499999 again in round 1. The red duel seat starts at
    // 699999, the second blue co-op seat at 399999. Seats without a script add no line.
    const std::vector<Case> cases = {
        {"duel",
         {Logic::FightMode::Duel, {{1, Team::Blue, 0, false, rounds}, {2, Team::Red, 0, false, rounds}}},
         {"player 1 round 0: 499999 499998", "player 1 round 1: 499999", "player 2 round 0: 699999 699998",
          "player 2 round 1: 699999"}},
        {"co-op",
         {Logic::FightMode::Coop,
          {{1, Team::Blue, 0, false, rounds}, {2, Team::Blue, 1, false, rounds}, {3, Team::Red, 0}, {4, Team::Red, 1}}},
         {"player 1 round 0: 499999 499998", "player 1 round 1: 499999", "player 2 round 0: 399999 399998",
          "player 2 round 1: 399999"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Platform::LogCapture log;
        SessionRig rig(c.options);
        ASSERT_TRUE(rig.Run(600.0));
        for (const auto& line : log.Texts(Platform::LogLevel::Warning)) ADD_FAILURE() << line;
        // Taken by value so the list can be sorted. Squads of different players may come in any
        // order, and sorting brings them into the order the cases are written in.
        for (auto client : rig.Results()) {
            std::sort(client.Squads.begin(), client.Squads.end());
            EXPECT_EQ(client.Squads, c.squads);
            EXPECT_EQ(client.Refused, 0u);
        }
    }
}

// The forged escape goes to the master alone. The master must refuse it and the battle must end in
// the same two draws as an undisturbed one.
TEST(SessionRig, AGuestCannotMakeItsOpponentEscape) {
    Platform::LogCapture log;
    SessionRig rig({Logic::FightMode::Duel, {{1, Team::Blue, 0}, {2, Team::Red, 0}}});
    // Five seconds are 300 frames of 1/60 second, so the battle is still on and the message raised
    // next is seen in frame 301, the number in the expected warning.
    ASSERT_FALSE(rig.Run(5.0));
    // The guest names the master's player as the leaver (seen on the master's frame 301).
    rig.RaiseToMaster(1, 4, std::int32_t{1});
    ASSERT_TRUE(rig.Run(600.0));
    const auto results = rig.Results();
    // Only the receiver counts a refusal, so the guest that sent the message stays at zero.
    EXPECT_EQ(results[0].Refused, 1u);
    EXPECT_EQ(results[1].Refused, 0u);
    for (const auto& client : results) {
        EXPECT_EQ(client.History, (std::vector<WinnerType>{WinnerType::Nobody, WinnerType::Nobody}));
        EXPECT_EQ(client.Winner, WinnerType::Nobody);
    }
    // The whole list is compared, so a second warning would fail the test as well. The guest is
    // actor 2 because the seats enter the room in order.
    EXPECT_EQ(log.Texts(Platform::LogLevel::Warning),
              (std::vector<std::string>{"#photon# [0301] refused 4 from actor 2: names player 1, not the sender's"}));
}

// What the guest (client 1, player 2, actor 2) forges in the first preparation, which neither
// seat ends; every client that receives it refuses it.
TEST(SessionRig, ARefusedMessageLeavesEveryClientAsItWas) {
    using namespace Payloads;
    // Wraps a payload under its exact type, so a shared pointer stays a shared pointer inside the
    // any. Codes that carry nothing use an empty any instead.
    auto held = [](auto payload) { return std::any(payload); };
    SquadUnitInfo unit;
    unit.UniqId = 101;
    unit.CardUnitId = 10;
    unit.OwnerId = 1;
    unit.Coords = Logic::Coords(1, 1);
    // Unlike most of the forgeries this one names the guest itself with its own user id, so it
    // covers a repeated message rather than one about another player.
    auto ready = std::make_shared<PlayerReadyData>();
    ready->PlayerId = 2;
    ready->Nick = "player 2";
    ready->PhotonUserId = SessionRig::UserIdOf(2);
    ready->Team = static_cast<std::int32_t>(Team::Red);
    ready->CastleLevel = 1;
    struct Case {
        std::string name;
        std::uint8_t code;
        std::any content;
        // Selects how the message is raised and with it how many clients must refuse it: 1 for the
        // master alone, 2 for everybody, the sender included.
        bool toMaster;
    };
    const std::vector<Case> cases = {
        {"a buy for the master's player", 1, held(BuyCardUnitData::Create(1, 10)), true},
        {"an escape naming the master's player", 4, std::int32_t{1}, true},
        {"a round end", 102, held(PlayerEndRoundData::Create(true, false, {WinnerType::Red}, {}, 100)), false},
        {"a battle end", 103, held(PlayerBattleFinishData::Create({WinnerType::Red}, true, "n", WinnerType::Red)), false},
        {"a code nobody sends", 104, std::any{}, false},
        {"a preparation end", 151, std::any{}, false},
        {"its announcement again", 152, held(ready), false},
        {"a squad for the master's player", 153, held(SquadUpdateData::Create(1, 1, {unit})), false},
        {"the master's player ready", 155, std::int32_t{1}, false},
        {"a pick", 156, held(PlayerPickedData::Create(1, false)), false},
        {"a round start", 157, held(PlayerStartRoundData::Create(2, 1, true, ShopData{})), false},
        {"a ping naming the master's player", 6, held(MasterPingData::Create(1, 40000)), true},
        {"a ping answer from a guest", 107, held(PlayerPingAcceptData::Create(60000)), false},
        {"a state reset from a guest", 105, held(ResetSharedStateData::Create(SharedState{})), false},
        {"a focus change of the master's player", 158, held(PlayerFocusChangedData::Create(1, false)), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Platform::LogCapture log;
        // A fresh rig for each case keeps the refusal counts apart. The last seat value keeps both
        // players from ending the preparation, so the forgery arrives while it is still running.
        SessionRig rig({Logic::FightMode::Duel, {{1, Team::Blue, 0, true}, {2, Team::Red, 0, true}}});
        ASSERT_FALSE(rig.Run(5.0));
        // Messages still under way are handed over before the digests are taken; otherwise their
        // effect would look like that of the forged one.
        rig.Deliver();
        const auto before = rig.Digests();
        // Drops earlier warnings, so that the count below covers the forged message only.
        log.Clear();
        if (c.toMaster) {
            rig.RaiseToMaster(1, c.code, c.content);
        } else {
            rig.RaiseToAll(1, c.code, c.content);
        }
        rig.Deliver();
        // Compares the digests of all clients, so a change on a client that was not meant to
        // receive the message would be noticed too.
        EXPECT_EQ(rig.Digests(), before);
        const std::size_t receivers = c.toMaster ? 1 : 2;
        const auto results = rig.Results();
        EXPECT_EQ(results[0].Refused, 1u);
        // The guest refuses its own message only when it went to everybody: 2 - 1 = 1, against 1 -
        // 1 = 0 for the master alone.
        EXPECT_EQ(results[1].Refused, receivers - 1);
        const auto warnings = log.Texts(Platform::LogLevel::Warning);
        ASSERT_EQ(warnings.size(), receivers);
        for (const auto& line : warnings) {
            // Checks the code and the sender but leaves the reason after the colon open, as it
            // differs from case to case.
            EXPECT_NE(line.find("refused " + std::to_string(c.code) + " from actor 2: "), std::string::npos) << line;
        }
        // The battle goes on as if nothing came.
        EXPECT_TRUE(rig.Run(600.0));
        // Reads the results again, because the ones above were taken before the battle was played
        // to its end.
        for (const auto& client : rig.Results()) {
            EXPECT_EQ(client.History, (std::vector<WinnerType>{WinnerType::Nobody, WinnerType::Nobody}));
            EXPECT_EQ(client.Commands, (std::vector<std::string>{"fightStarted", "fightFinish"}));
        }
    }
}

}  // namespace
}  // namespace ORV::Battle::Controllers::Testing
