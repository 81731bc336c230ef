/*
 * Covers how a pool action's outcome reaches the main thread, by polling, by rethrowing, through a
 * routine and through the log, and then the promise guards. RunToEnd gives most tests an action
 * that has already ended, which makes their results independent of scheduling. The one test that
 * needs a running action holds it back with an atomic flag. Log captures show whether a failure
 * was reported, and by whom.
 */
#include "core/env/wait_for_thread_task.h"

#include <gtest/gtest.h>

#include <thread>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/env/promise_ext.h"
#include "platform/engine/frame_driver.h"
#include "platform/log/log_capture.h"
#include "platform/time/clock.h"

namespace ORV::Project {
namespace {

using Platform::LogCapture;
using Platform::LogLevel;

// Runs the action on its own pool and waits for the pool to finish it, so no test depends on
// timing.
std::unique_ptr<WaitForThreadTask> RunToEnd(std::function<void()> action) {
    Platform::Threading::ThreadPool pool(1);
    // The result is built before the local pool is destroyed, and the pool's destructor lets the
    // action finish. The wait stays usable afterwards because it keeps only the shared state.
    return std::make_unique<WaitForThreadTask>(std::move(action), pool);
}

TEST(WaitForThreadTask, ASucceededActionEndsTheWaitWithoutAFailure) {
    std::atomic<bool> ran{false};
    // Capturing a local by reference works here only because the action has ended before RunToEnd
    // returns.
    auto wait = RunToEnd([&] { ran = true; });
    EXPECT_TRUE(ran.load());
    EXPECT_FALSE(wait->KeepWaiting());
    EXPECT_FALSE(wait->Failed());
    EXPECT_NO_THROW(wait->ThrowIfFailed());
}

TEST(WaitForThreadTask, AFailedActionReachesTheWaiterAsAFailure) {
    auto wait = RunToEnd([] { throw std::runtime_error("disk full"); });
    EXPECT_FALSE(wait->KeepWaiting());
    EXPECT_TRUE(wait->Failed());
    try {
        // Failed has already looked at the error, but looking does not consume it; it can still be
        // rethrown with its original type and text.
        wait->ThrowIfFailed();
        ADD_FAILURE() << "no failure";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "disk full");
    }
}

TEST(WaitForThreadTask, KeepsWaitingWhileTheActionRuns) {
    // Declared before the pool and the wait, so it is destroyed after them and the spinning action
    // never reads a dead flag.
    std::atomic<bool> release{false};
    Platform::Threading::ThreadPool pool(1);
    WaitForThreadTask wait([&] {
        while (!release.load()) std::this_thread::yield();
    }, pool);
    // Holds even if the pool thread has not picked up the action yet, since the flag is set before
    // queueing.
    EXPECT_TRUE(wait.KeepWaiting());
    EXPECT_FALSE(wait.Failed());
    EXPECT_EQ(wait.Error(), nullptr);
    // Must be reached on every path, or the action would spin forever; the checks above are
    // therefore EXPECT, which does not return on failure.
    release = true;
    while (wait.KeepWaiting()) std::this_thread::yield();
    EXPECT_FALSE(wait.Failed());
}

TEST(WaitForThreadTask, AnUnexaminedFailureIsLoggedWhenTheWaitGoes) {
    LogCapture capture;
    // Destroyed at once without a call to Failed, Error or ThrowIfFailed, so the destructor has to
    // report the failure.
    RunToEnd([] { throw std::runtime_error("bad file"); }).reset();
    EXPECT_EQ(capture.Texts(LogLevel::Exception),
              std::vector<std::string>{"WaitForThreadTask action failed: bad file"});
    LogCapture examined;
    auto wait = RunToEnd([] { throw std::runtime_error("bad file"); });
    // This call alone counts as looking at the failure, so the reset below logs nothing.
    EXPECT_TRUE(wait->Failed());
    wait.reset();
    EXPECT_TRUE(examined.Texts(LogLevel::Exception).empty());
}

// Takes pointers, so the wait and the step list must outlive the routine.
Platform::Engine::Routine WaitThenContinue(const WaitForThreadTask* wait, std::vector<std::string>* steps) {
    steps->push_back("waiting");
    co_yield wait->Wait();
    // On a failure this throws out of the routine, and the last step is not recorded.
    wait->ThrowIfFailed();
    steps->push_back("continued");
}

TEST(WaitForThreadTask, ARoutineResumesAfterTheActionAndStopsOnItsFailure) {
    struct Case {
        bool Fails;
        std::vector<std::string> Steps;
        std::vector<std::string> Exceptions;
    };
    // The expected log text is the bare message, without the destructor's prefix: the failure is
    // reported once, by way of the routine, and not a second time by the wait.
    const Case cases[] = {
        {false, {"waiting", "continued"}, {}},
        {true, {"waiting"}, {"content unreadable"}},
    };
    for (const Case& c : cases) {
        LogCapture capture;
        Platform::ManualClock clock;
        Platform::Engine::FrameDriver driver(clock);
        std::vector<std::string> steps;
        const bool fails = c.Fails;
        auto wait = RunToEnd([fails] {
            if (fails) throw std::runtime_error("content unreadable");
        });
        driver.Routines().Start(WaitThenContinue(wait.get(), &steps));
        // The action has already ended, so a few frames are enough for the routine to resume and
        // finish.
        for (int i = 0; i < 3; ++i) {
            clock.Advance(1.0 / 60.0);
            driver.RunFrame();
        }
        EXPECT_EQ(steps, c.Steps);
        EXPECT_EQ(capture.Texts(LogLevel::Exception), c.Exceptions);
    }
}

TEST(PromiseExt, SettlesOnlyAPendingPromise) {
    using Platform::Promises::Promise;
    Promise<> rejected;
    rejected.Reject(std::runtime_error("first"));
    // The promise is already rejected, so this must neither throw nor turn it into a success.
    PromiseExt::ResolvePending(rejected);
    EXPECT_TRUE(rejected.IsRejected());
    rejected.Catch([](std::exception_ptr) {});

    Promise<int> resolved;
    resolved.Resolve(1);
    PromiseExt::RejectPending(resolved, std::string("late"));
    PromiseExt::ResolvePending(resolved, 2);
    // Neither the late rejection nor the second value replaces the first outcome.
    EXPECT_EQ(resolved.Value(), 1);

    Promise<int> pending;
    PromiseExt::RejectPending(pending, std::string("timed out"));
    // Asserted, because the message check below means nothing unless the promise was rejected.
    ASSERT_TRUE(pending.IsRejected());
    std::string message;
    pending.Catch([&](std::exception_ptr e) {
        try {
            // An exception_ptr cannot be inspected directly; rethrowing also proves that the
            // message was wrapped in a std::runtime_error.
            std::rethrow_exception(e);
        } catch (const std::runtime_error& error) {
            message = error.what();
        }
        return 0;
    });
    EXPECT_EQ(message, "timed out");
    Promise<> other;
    PromiseExt::RejectPending(other, std::make_exception_ptr(std::logic_error("x")));
    // The first rejection has settled the promise, so this one does nothing.
    PromiseExt::RejectPending(other, std::string("second"));
    EXPECT_TRUE(other.IsRejected());
    other.Catch([](std::exception_ptr) {});
    Promise<> fresh;
    PromiseExt::ResolvePending(fresh);
    EXPECT_TRUE(fresh.IsResolved());
}

}  // namespace
}  // namespace ORV::Project
