/*
 * Feeds a castle successive hit points and checks the recorded loss and the clamped speed, then a
 * castle with no hit points.
 */
#include "battle/time/castle_info.h"

#include <gtest/gtest.h>

namespace ORV::Battle::Logic {
namespace {

TEST(CastleInfo, RecordsTheLossOfEachSecond) {
    struct Step {
        std::int32_t Hp;
        std::int32_t Reduction;
        float Speed;
    };
    CastleInfo info(1000);
    EXPECT_EQ(info.FullHp(), 1000);
    // Healing from 900 to 950 is a loss of -50, shown as speed 0; 950 to -2000 loses 2950, and
    // 2.95 is cut to 1.
    const Step steps[] = {{900, 100, 0.1f}, {900, 0, 0.0f}, {950, -50, 0.0f}, {-2000, 2950, 1.0f}};
    for (const Step& s : steps) {
        info.Update(s.Hp);
        EXPECT_EQ(info.ReductionPerSecond, s.Reduction) << s.Hp;
        EXPECT_EQ(info.PrevHpValue, s.Hp);
        EXPECT_FLOAT_EQ(info.ReductionSpeed(), s.Speed) << s.Hp;
    }
}

TEST(CastleInfo, ACastleWithoutHitPointsHasNoSpeed) {
    CastleInfo info(0);
    info.Update(-10);
    EXPECT_EQ(info.ReductionPerSecond, 10);
    EXPECT_EQ(info.ReductionSpeed(), 0.0f);
}

}  // namespace
}  // namespace ORV::Battle::Logic
