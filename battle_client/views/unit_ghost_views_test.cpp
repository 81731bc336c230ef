/*
 * Drives the pool with a maker that records each view it makes, so the number of recorded views
 * tells reuse from creation and made[0] shows what Take and Release did to it.
 */
#include "battle_client/views/unit_ghost_views.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/grid/testing/grid_fakes.h"
#include "data/tables/cards.h"

namespace ORV::Battle::Views {
namespace {

// A view given back is taken again for its own card only, shown anew; a new card gets a new one.
TEST(UnitGhostViews, ViewsArePooledByCard) {
    UnitViewTemplate look;
    std::vector<std::shared_ptr<UnitView>> made;
    UnitGhostViews views([&](const ServerData::Cards&) {
        made.push_back(std::make_shared<UnitView>(look, UnitViewDeps{}));
        return made.back();
    });
    const auto first = Testing::MakeSquadCard(1, {});
    const auto second = Testing::MakeSquadCard(2, {});
    auto ghost = views.Take(*first);
    ASSERT_NE(ghost, nullptr);
    ghost->ShowGhost();
    EXPECT_TRUE(made[0]->Ghost.Active);
    EXPECT_TRUE(made[0]->IsShown());
    views.Release(ghost);
    EXPECT_FALSE(made[0]->IsShown());
    EXPECT_EQ(views.Pooled(), 1u);
    // One ghost is pooled here, but for the first card, so the maker runs again and the count goes
    // from 1 to 2.
    EXPECT_NE(views.Take(*second), nullptr);
    EXPECT_EQ(made.size(), 2u);
    auto again = views.Take(*first);
    EXPECT_EQ(made.size(), 2u);
    // The second card's ghost was never released, so taking back the first leaves the pool empty.
    EXPECT_EQ(views.Pooled(), 0u);
    EXPECT_TRUE(made[0]->IsShown());
    EXPECT_EQ(made[0]->Card, first.get());
}

TEST(UnitGhostViews, ACardWithoutAPictureGetsNoView) {
    UnitGhostViews views([](const ServerData::Cards&) { return std::shared_ptr<UnitView>(); });
    EXPECT_EQ(views.Take(*Testing::MakeSquadCard(1, {})), nullptr);
}

}  // namespace
}  // namespace ORV::Battle::Views
