/*
 * Pins the contract of Promise through its visible effects: continuations append to local lists or
 * set flags, and the tests compare these after settling by hand. No test pumps a loop or waits, so
 * a continuation has to run inside the call that settles its promise, or inside Then itself when
 * the promise is already settled. Later tests cover combining promises, the log line for a dropped
 * rejection, and the release of captured objects.
 */
#include "platform/promise/promise.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/log/log_capture.h"

namespace Platform::Promises {
namespace {

// Rethrowing is the only standard way to look inside an exception_ptr. The pointer must not be
// null, and an exception not derived from std::exception would pass through this handler.
std::string Message(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    }
}

TEST(Promise, ThenRunsOnResolveOrAtOnceWhenAlreadyResolved) {
    std::vector<std::string> calls;
    Promise<int> pending;
    auto next = pending.Then([&](int v) {
        calls.push_back("then " + std::to_string(v));
        return v * 2;
    });
    EXPECT_TRUE(calls.empty());
    pending.Resolve(21);
    // The continuation's return value settles the next promise: 21 goes in, 21 * 2 = 42 comes out,
    // with no further call needed after Resolve.
    EXPECT_EQ(next.Value(), 42);
    Promise<>::Resolved().Then([&] { calls.push_back("at once"); });
    EXPECT_EQ(calls, (std::vector<std::string>{"then 21", "at once"}));
}

TEST(Promise, ThenWaitsForAReturnedPromise) {
    Promise<> inner;
    bool done = false;
    // The lambda returns a copy of inner, yet resolving inner below completes the chain, so copies
    // of a promise have to share one state.
    auto chained = Promise<>::Resolved().Then([&] { return inner; }).Then([&] { done = true; });
    EXPECT_FALSE(done);
    inner.Resolve();
    EXPECT_TRUE(done);
    EXPECT_TRUE(chained.IsResolved());
}

TEST(Promise, AnExceptionInAContinuationRejectsTheNextPromiseAndSkipsToCatch) {
    std::vector<std::string> calls;
    Promise<> start;
    // Traced: the first step throws, the second is passed over, Catch handles the error and so
    // turns the chain back to resolved, then Finally runs. That is why end is resolved and not
    // rejected.
    auto end = start.Then([] { throw std::runtime_error("broken step"); })
                   .Then([&] { calls.push_back("skipped"); })
                   .Catch([&](std::exception_ptr e) { calls.push_back("caught " + Message(e)); })
                   .Finally([&] { calls.push_back("finally"); });
    EXPECT_NO_THROW(start.Resolve()) << "nothing escapes into the caller";
    EXPECT_EQ(calls, (std::vector<std::string>{"caught broken step", "finally"}));
    EXPECT_TRUE(end.IsResolved());
}

TEST(Promise, CatchRecoversWithAValueAndFinallyKeepsTheOutcome) {
    auto recovered = Promise<int>::Rejected(std::make_exception_ptr(std::runtime_error("x"))).Catch([](std::exception_ptr) {
        return 7;
    });
    EXPECT_EQ(recovered.Value(), 7);
    Promise<int> rejected;
    int finallies = 0;
    // Finally doesn't handle the error: after stays rejected with the same "late", unlike the
    // promise returned by Catch above.
    auto after = rejected.Finally([&] { ++finallies; });
    rejected.Reject(std::runtime_error("late"));
    EXPECT_EQ(finallies, 1);
    ASSERT_TRUE(after.IsRejected());
    EXPECT_EQ(Message(after.Error()), "late");
    // Handles the rejection before after is dropped, since an unhandled one would be logged.
    after.Catch([](std::exception_ptr) { return 0; });
}

TEST(Promise, SettlingTwiceThrows) {
    Promise<> p;
    p.Resolve();
    EXPECT_THROW(p.Resolve(), std::logic_error);
    EXPECT_THROW(p.Reject(std::runtime_error("no")), std::logic_error);
}

TEST(Promise, AllGivesValuesInOrderAndRejectsWithTheFirstRejection) {
    Promise<int> a, b;
    auto all = Promise<int>::All({a, b});
    // Settled in reverse order on purpose: the result follows the positions in the list, {1, 2},
    // not the order of arrival.
    b.Resolve(2);
    EXPECT_TRUE(all.IsPending());
    a.Resolve(1);
    EXPECT_EQ(all.Value(), (std::vector<int>{1, 2}));

    // With nothing to wait for, the combined promise must be resolved at once, or its waiters
    // would hang for good.
    EXPECT_TRUE(Promise<>::All({}).IsResolved());
    Promise<> c, d;
    auto failed = Promise<>::All({c, d});
    c.Reject(std::runtime_error("first"));
    // The second rejection arrives after failed has settled. It must neither replace "first" nor
    // throw as a second settling would.
    d.Reject(std::runtime_error("second"));
    ASSERT_TRUE(failed.IsRejected());
    EXPECT_EQ(Message(failed.Error()), "first");
    failed.Catch([](std::exception_ptr) {});
}

TEST(Promise, RaceSettlesWithTheFirst) {
    Promise<std::string> slow, fast;
    auto race = Promise<std::string>::Race({slow, fast});
    fast.Resolve("fast");
    // The loser still settles later, which must leave the race's value alone.
    slow.Resolve("slow");
    EXPECT_EQ(race.Value(), "fast");
}

TEST(Promise, AnUnhandledRejectionIsLoggedWhenDropped) {
    LogCapture capture;
    {
        Promise<> p;
        p.Reject(std::runtime_error("nobody listened"));
    }
    {
        auto handled = Promise<>::Rejected(std::make_exception_ptr(std::runtime_error("heard")));
        handled.Catch([](std::exception_ptr) {});
    }
    // The inner scopes drop both promises before the log is read. The exact comparison also proves
    // that the rejection given a Catch logged nothing.
    EXPECT_EQ(capture.Texts(LogLevel::Exception),
              (std::vector<std::string>{"Unhandled promise rejection: nobody listened"}));
}

TEST(Promise, ContinuationsRunInAttachOrderAndADroppedPendingPromiseReleasesThem) {
    std::vector<int> order;
    Promise<> p;
    for (int i = 0; i < 5; ++i) p.Then([&order, i] { order.push_back(i); });
    p.Resolve();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));

    auto held = std::make_shared<int>(1);
    {
        Promise<> never;
        never.Then([held] {});
        never.Finally([held] {});
        // One reference here plus one in each of the two stored lambdas makes 3, so the promise
        // may not keep spare copies of a continuation.
        EXPECT_EQ(held.use_count(), 3);
    }
    EXPECT_EQ(held.use_count(), 1) << "what the continuations captured goes with the promise";
}

}  // namespace
}  // namespace Platform::Promises
