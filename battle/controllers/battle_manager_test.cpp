#include "battle/controllers/battle_manager.h"

#include <gtest/gtest.h>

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
