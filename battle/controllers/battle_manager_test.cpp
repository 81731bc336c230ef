#include "battle/controllers/battle_manager.h"

#include <gtest/gtest.h>

#include "battle/payloads/shared_state.h"

namespace ORV::Battle::Logic {
namespace {

TEST(BattleManagerTest, SpawnedIdsStayBelowTheShopIdsThenMoveAway) {
    const std::pair<std::int32_t, std::int32_t> cases[] = {{1, 1}, {299, 299}, {300, 1000300}, {301, 1000301}};
    for (auto [counter, id] : cases) EXPECT_EQ(SpawnedUnitId(counter), id) << counter;
}

TEST(BattleManagerTest, EnemyCastleIsKeyedOnTheTeamNotTheViewFlag) {
    EXPECT_EQ(EnemyCastleOf(Team::Blue), Team::Red);
    EXPECT_EQ(EnemyCastleOf(Team::Red), Team::Blue);
    EXPECT_EQ(EnemyCastleOf(Team::Mob), std::nullopt);
}

}  // namespace
}  // namespace ORV::Battle::Logic

namespace ORV::Battle::Logic {
namespace {

// The battle's players and their shared states meet here: a state names its player locally,
// while a received state (which carries no player) is still found by the player id.
TEST(BattleManagerTest, PlayersFindTheirSharedStates) {
    BattleManager manager;
    for (std::int32_t id : {4, 9}) {
        manager.Players.push_back(std::make_unique<Player>(ShopRules{}));
        manager.Players.back()->PlayerId = id;
    }
    Player& nine = *manager.Players[1];

    Payloads::SharedState local;
    local.States.resize(2);
    local.States[0].PlayerId = 4;
    local.States[1].PlayerId = 9;
    local.States[1].Player = &nine;
    EXPECT_EQ(local.GetState(nine), &local.States[1]);
    EXPECT_EQ(local.GetState(*manager.Players[0]), nullptr);  // its state names no player yet

    Payloads::SharedState received;
    received.States.resize(1);
    received.States[0].PlayerId = 9;
    received.States[0].LastSummons = 6;
    Payloads::SharedPlayerStateInfo* found = nullptr;
    EXPECT_TRUE(received.TryGetState(&nine, found));
    EXPECT_EQ(found, &received.States[0]);
    EXPECT_FALSE(received.TryGetState(static_cast<const Player*>(nullptr), found));
    EXPECT_EQ(found, nullptr);

    local.Fill(received);
    EXPECT_EQ(local.States[1].LastSummons, 6);
    EXPECT_EQ(local.States[1].Player, &nine);  // Fill leaves the local player in place
}

}  // namespace
}  // namespace ORV::Battle::Logic
