/*
 * Both tests rely on the pool's destructor: leaving the inner scope runs what is queued and joins
 * the workers, so the results can be read without waiting.
 */
#include "platform/threading/thread_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

#include "platform/log/log_capture.h"

namespace Platform::Threading {
namespace {

TEST(ThreadPool, RunsEveryQueuedItemBeforeItIsDestroyed) {
    std::atomic<int> done{0};
    {
        ThreadPool pool(3);
        for (int i = 0; i < 100; ++i) pool.QueueUserWorkItem([&] { done.fetch_add(1); });
    }
    EXPECT_EQ(done.load(), 100);
}

TEST(ThreadPool, AThrowingItemIsLoggedAndTheWorkerGoesOn) {
    LogCapture capture;
    std::atomic<int> done{0};
    {
        // With a single worker, the second item can run only if that thread survived the first
        // one's exception.
        ThreadPool pool(1);
        pool.QueueUserWorkItem([] { throw std::runtime_error("disk gone"); });
        pool.QueueUserWorkItem([&] { done.fetch_add(1); });
    }
    EXPECT_EQ(done.load(), 1);
    EXPECT_EQ(capture.Texts(LogLevel::Exception), std::vector<std::string>{"Thread pool work item failed: disk gone"});
}

}  // namespace
}  // namespace Platform::Threading
