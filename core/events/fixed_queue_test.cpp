/*
 * Checks the queue at its boundaries: one below the limit, at it, one past it, at limit zero and
 * after clearing.
 */
#include "core/events/fixed_queue.h"

#include <gtest/gtest.h>

#include <vector>

namespace Modules::Streams::Core {
namespace {

std::vector<float> Items(const FixedQueue<float>& queue) { return {queue.Queue.begin(), queue.Queue.end()}; }

TEST(FixedQueue, FillsUpToItsLimitThenDropsTheOldest) {
    FixedQueue<float> samples(60);
    for (int i = 1; i <= 59; ++i) samples.Enqueue(static_cast<float>(i));
    EXPECT_FALSE(samples.IsFull());
    samples.Enqueue(60.0f);
    EXPECT_TRUE(samples.IsFull());
    // The size reaches 61, so the excess is min(61, 61 - 60) = 1 and only the 1 at the front goes.
    samples.Enqueue(61.0f);
    EXPECT_TRUE(samples.IsFull());
    // Stops the test here on a wrong size, since front() and back() on an empty vector are
    // undefined.
    ASSERT_EQ(samples.Queue.size(), 60u);
    EXPECT_EQ(samples.Queue.front(), 2.0f);
    EXPECT_EQ(samples.Queue.back(), 61.0f);
}

TEST(FixedQueue, KeepsTheNewestInTheOrderAdded) {
    FixedQueue<float> queue(3);
    for (float f : {1.0f, 2.0f, 3.0f, 4.0f, 5.0f}) queue.Enqueue(f);
    EXPECT_EQ(Items(queue), (std::vector<float>{3.0f, 4.0f, 5.0f}));
    EXPECT_EQ(queue.Limit(), 3);
}

TEST(FixedQueue, LimitZeroIsAlwaysEmptyAndAlwaysFull) {
    FixedQueue<float> queue(0);
    EXPECT_TRUE(queue.IsFull());
    // The item is appended first, then trimmed at once: size 1 minus limit 0 leaves an excess of
    // 1.
    queue.Enqueue(1.0f);
    EXPECT_TRUE(queue.Queue.empty());
    EXPECT_TRUE(queue.IsFull());
}

TEST(FixedQueue, ClearOnAFullQueueMakesItEmptyAndNotFull) {
    FixedQueue<float> queue(2);
    queue.Enqueue(1.0f);
    queue.Enqueue(2.0f);
    ASSERT_TRUE(queue.IsFull());
    queue.Clear();
    EXPECT_TRUE(queue.Queue.empty());
    EXPECT_FALSE(queue.IsFull());
}

}  // namespace
}  // namespace Modules::Streams::Core
