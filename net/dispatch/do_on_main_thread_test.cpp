/*
 * Drives the dispatcher through a fake frame loop and checks the order, failure and shutdown rules
 * of its queue. The test thread plays the main thread, Frame advances a manual clock and runs one
 * frame, and short-lived threads act as workers. Workers are joined, or polled through Pending,
 * before a frame runs wherever a test depends on their posts being in the queue.
 */
#include "net/dispatch/do_on_main_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/context/fresh_context_per_test.h"
#include "platform/engine/frame_driver.h"
#include "platform/log/log_capture.h"
#include "platform/time/clock.h"

namespace Network {
namespace {

// Exists for the side effect of its initializer, which runs before the tests do; the value itself
// is not read.
[[maybe_unused]] const bool installed = Platform::Testing::InstallFreshContextPerTest();

// The test of a failing action relies on this body not running at the call, but only once the
// dispatcher starts the routine.
Platform::Engine::Routine MarkRan(bool* ran) {
    *ran = true;
    co_return;
}

struct DoOnMainThreadTest : testing::Test {
    void SetUp() override { dispatcher = DoOnMainThread::Instance(); }
    void Frame() {
        clock.Advance(1.0 / 60.0);
        driver.RunFrame();
    }
    // Waits (bounded) until a worker's state is reached.
    template <class F>
    static bool Eventually(F condition) {
        // At most 2000 sleeps of a millisecond, so a condition that is not met fails the caller's
        // assertion instead of hanging the run.
        for (int i = 0; i < 2000 && !condition(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return condition();
    }
    Platform::ManualClock clock;
    // Built from clock, so it must stay declared after it.
    Platform::Engine::FrameDriver driver{clock};
    DoOnMainThread* dispatcher = nullptr;
};

TEST_F(DoOnMainThreadTest, OnTheMainThreadAnActionRunsBeforeInvokeAsyncReturns) {
    bool ran = false;
    dispatcher->InvokeAsync([&] { ran = true; });
    EXPECT_TRUE(ran);
    bool invoked = false;
    dispatcher->Invoke([&] { invoked = true; });
    EXPECT_TRUE(invoked);
}

TEST_F(DoOnMainThreadTest, WorkerPostsRunInOrderInTheNextDrainAndPostsDuringADrainWait) {
    std::vector<int> order;
    auto queue = dispatcher->Queue();
    std::thread([&] {
        for (int i = 0; i < 3; ++i) queue->InvokeAsync([&order, i] { order.push_back(i); });
    }).join();
    std::promise<void> posted;
    // Post, because InvokeAsync on this thread would run the action at once instead of in the next
    // drain.
    queue->Post([&] {
        order.push_back(3);
        // Joining a posting thread from inside an action works only because the drain runs without
        // the queue's lock; with it held, the two would block each other.
        std::thread([&] {
            queue->InvokeAsync([&] { order.push_back(5); });
            posted.set_value();
        }).join();
        // Posted by this action on the main thread: runs at once.
        dispatcher->InvokeAsync([&] { order.push_back(4); });
    });
    EXPECT_TRUE(order.empty());
    Frame();
    // 5 was posted before 4 ran, yet it waits: the drain had already taken its batch, while 4 ran
    // directly on the main thread.
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    Frame();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(DoOnMainThreadTest, FourProducersKeepTheirOrder) {
    constexpr int Producers = 4;
    constexpr int Posts = 10000;
    // Needs no lock, because the actions that fill it run on the main thread, inside Frame.
    std::vector<std::vector<int>> seen(Producers);
    auto queue = dispatcher->Queue();
    std::atomic<int> done{0};
    std::vector<std::thread> threads;
    for (int p = 0; p < Producers; ++p) {
        threads.emplace_back([&, p] {
            for (int i = 0; i < Posts; ++i) queue->InvokeAsync([&seen, p, i] { seen[p].push_back(i); });
            ++done;
        });
    }
    // Frames run while the producers post.
    while (done.load() < Producers) Frame();
    for (auto& thread : threads) thread.join();
    // Picks up posts that arrived after the loop's last drain; with the producers joined, nothing
    // can follow them.
    Frame();
    for (int p = 0; p < Producers; ++p) {
        ASSERT_EQ(seen[p].size(), static_cast<std::size_t>(Posts));
        for (int i = 0; i < Posts; ++i) ASSERT_EQ(seen[p][i], i);
    }
}

TEST_F(DoOnMainThreadTest, AFailingActionEndsTheDrainAndTheRestRunNextFrame) {
    Platform::LogCapture log;
    std::vector<int> order;
    auto queue = dispatcher->Queue();
    bool routineRan = false;
    std::thread([&] {
        queue->Post([&] { order.push_back(1); });
        queue->Post([] { throw std::runtime_error("broken"); });
        queue->Post([&] { order.push_back(2); });
        queue->Invoke(MarkRan(&routineRan));
    }).join();
    Frame();
    EXPECT_EQ(order, std::vector<int>{1});
    // The failed drain makes Update return before it takes the routine work, so the start request
    // stays queued.
    EXPECT_FALSE(routineRan);
    EXPECT_EQ(log.Texts(Platform::LogLevel::Error), std::vector<std::string>{"DoOnMainThread action failed: broken"});
    queue->Post([&] { order.push_back(3); });
    Frame();
    // 2 went back to the queue during the failing frame, so it runs ahead of 3.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    Frame();
    EXPECT_TRUE(routineRan);
}

TEST_F(DoOnMainThreadTest, InvokeFromAWorkerWaitsForTheDrainAndLearnsOfFailure) {
    auto queue = dispatcher->Queue();
    std::atomic<bool> ran{false};
    auto waiter = std::async(std::launch::async, [&] { queue->Invoke([&] { ran = true; }); });
    // One pending action shows that the worker has posted, so the frame below is sure to find it.
    ASSERT_TRUE(Eventually([&] { return queue->Pending() == 1; }));
    EXPECT_EQ(waiter.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout);
    Frame();
    waiter.get();
    EXPECT_TRUE(ran);

    Platform::LogCapture log;
    auto failing = std::async(std::launch::async, [&] { queue->Invoke([] { throw std::runtime_error("no prefs"); }); });
    ASSERT_TRUE(Eventually([&] { return queue->Pending() == 1; }));
    Frame();
    try {
        failing.get();
        ADD_FAILURE() << "the failure did not reach the waiter";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "no prefs");
    }
}

TEST_F(DoOnMainThreadTest, AWaiterIsReleasedWhenTheDispatcherGoesAway) {
    auto queue = dispatcher->Queue();
    auto waiter = std::async(std::launch::async, [&] { queue->Invoke([] {}); });
    ASSERT_TRUE(Eventually([&] { return queue->Pending() == 1; }));
    Platform::Engine::DestroyImmediate(&dispatcher->GetGameObject());
    EXPECT_THROW(waiter.get(), DispatcherClosed);
    // Later posts are dropped, and a later Invoke fails at once.
    queue->Post([] { FAIL(); });
    EXPECT_EQ(queue->Pending(), 0u);
    // Called from another thread on purpose: on the main thread Invoke runs its action directly,
    // even when the queue is closed.
    EXPECT_THROW(std::async(std::launch::async, [&] { queue->Invoke([] {}); }).get(), DispatcherClosed);
}

}  // namespace
}  // namespace Network
