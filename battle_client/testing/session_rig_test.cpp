#include "battle_client/testing/session_rig.h"

#include <gtest/gtest.h>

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
    const std::vector<Case> cases = {
        {"duel", {Logic::FightMode::Duel, {{1, Team::Blue, 0}, {2, Team::Red, 0}}}},
        {"co-op",
         {Logic::FightMode::Coop, {{1, Team::Blue, 0}, {2, Team::Blue, 1}, {3, Team::Red, 0}, {4, Team::Red, 1}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Platform::LogCapture log;
        SessionRig rig(c.options);
        const bool finished = rig.Run(600.0);
        // A battle of honest clients refuses nothing and warns of nothing.
        for (const auto& line : log.Texts(Platform::LogLevel::Warning)) ADD_FAILURE() << line;
        for (const auto& line : log.Texts(Platform::LogLevel::Error)) ADD_FAILURE() << line;
        ASSERT_TRUE(finished);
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

TEST(SessionRig, AGuestCannotMakeItsOpponentEscape) {
    Platform::LogCapture log;
    SessionRig rig({Logic::FightMode::Duel, {{1, Team::Blue, 0}, {2, Team::Red, 0}}});
    ASSERT_FALSE(rig.Run(5.0));
    // The guest names the master's player as the leaver (seen on the master's frame 301).
    rig.RaiseToMaster(1, 4, std::int32_t{1});
    ASSERT_TRUE(rig.Run(600.0));
    const auto results = rig.Results();
    EXPECT_EQ(results[0].Refused, 1u);
    EXPECT_EQ(results[1].Refused, 0u);
    for (const auto& client : results) {
        EXPECT_EQ(client.History, (std::vector<WinnerType>{WinnerType::Nobody, WinnerType::Nobody}));
        EXPECT_EQ(client.Winner, WinnerType::Nobody);
    }
    EXPECT_EQ(log.Texts(Platform::LogLevel::Warning),
              (std::vector<std::string>{"#photon# [0301] refused 4 from actor 2: names player 1, not the sender's"}));
}

}  // namespace
}  // namespace ORV::Battle::Controllers::Testing
