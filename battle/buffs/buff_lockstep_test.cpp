// Blue and Red clients run one script of every buff kind: their digests agree after each frame.

#include <gtest/gtest.h>

#include <algorithm>

#include "battle/buffs/testing/buff_lockstep.h"

namespace {

using ORV::Battle::Testing::BuffLockstep;

TEST(BuffLockstep, BlueAndRedAgreeEveryFrameOverEveryKind) {
    BuffLockstep run;
    std::size_t mostHeld = 0;
    while (run.Step()) {
        ASSERT_EQ(run.FirstDifference(), "") << "after frame " << run.Frame() - 1;
        mostHeld = std::max(mostHeld, run.HeldBuffs(0));
    }
    EXPECT_EQ(run.Digest(0), run.Digest(1));
    // The script really ran: every row started, the spawn joined the fight, and buffs came and went.
    for (std::int32_t row = 1; row <= 17; ++row) {
        const auto& started = run.Started(0);
        if (row == 12) {
            EXPECT_EQ(std::count(started.begin(), started.end(), row), 0) << "the filtered row is refused";
            continue;
        }
        EXPECT_NE(std::find(started.begin(), started.end(), row), started.end()) << "row " << row;
    }
    EXPECT_EQ(run.Units(0), 5u);
    EXPECT_GE(mostHeld, 8u);
    EXPECT_LT(run.HeldBuffs(0), mostHeld);
}

}  // namespace
