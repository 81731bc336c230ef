/*
 * Checks how PooledAction treats emptiness, ownership and block reuse. Captured shared pointers
 * reveal through their use count when a callable is destroyed, and KeptBlocks reveals whether its
 * block came from the pool.
 */
#include "platform/memory/pooled_action.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

namespace Platform::Memory {
namespace {

TEST(PooledAction, EmptyOnesTestFalseAndCallingThemDoesNothing) {
    void (*none)() = nullptr;
    const std::function<void()> empty;
    // The list's elements are const and the type cannot be copied, so the loop must bind by
    // reference.
    for (const PooledAction& action : {PooledAction(), PooledAction(nullptr), PooledAction(none), PooledAction(empty)}) {
        EXPECT_FALSE(action);
        action();
    }
    EXPECT_TRUE(PooledAction([] {}));
}

TEST(PooledAction, TakesMoveOnlyCapturesAndDestroysThemOnceWithTheLastOwner) {
    auto counted = std::make_shared<int>(0);
    {
        // The captured unique_ptr makes the lambda move-only, which std::function would not
        // accept.
        PooledAction first([owned = std::make_unique<int>(7), counted] { *counted += *owned; });
        first();
        PooledAction second(std::move(first));
        EXPECT_FALSE(first);
        second();
        // Two calls add 7 each: the move carried the captures along intact.
        EXPECT_EQ(*counted, 14);
        PooledAction third;
        third = std::move(second);
        // One count is the test's own pointer, the other the single closure that was moved along.
        EXPECT_EQ(counted.use_count(), 2);
        third = PooledAction();
        EXPECT_EQ(counted.use_count(), 1) << "replaced: its captures went";
    }
    EXPECT_EQ(counted.use_count(), 1);
}

TEST(PooledAction, ABigCaptureMadeAndDroppedEveryFrameTakesItsBlockAgain) {
    if (!Pooling()) GTEST_SKIP() << "this build skips the pool";
    std::array<double, 12> values{};
    values[3] = 2;
    double sum = 0;
    { PooledAction warm([values, &sum] { sum += values[3]; }); }
    // Counted after the warm-up action has returned its block, so each frame can take that block
    // and leave one fewer.
    const std::size_t kept = KeptBlocks();
    for (int frame = 0; frame < 100; ++frame) {
        PooledAction action([values, &sum] { sum += values[3]; });
        action();
        EXPECT_EQ(KeptBlocks(), kept - 1);
    }
    EXPECT_EQ(KeptBlocks(), kept);
    EXPECT_EQ(sum, 200);
}

}  // namespace
}  // namespace Platform::Memory
