/*
 * Drives the operators by pushing values by hand into Subjects and a ReactiveProperty, and checks
 * what comes out at the end of the chain. Delivery is synchronous, so each expectation can follow
 * the push that causes it. HasObservers on a source shows whether the operator really let go of
 * its upstream. Sources are declared before the subscriptions, because AsObservable captures a
 * bare pointer to them and the handles must be destroyed first. The last test swaps the plain
 * callback for one that counts its copies.
 */
#include "platform/reactive/operators.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/reactive/reactive_property.h"
#include "platform/reactive/subject.h"

namespace Platform::Reactive {
namespace {

TEST(Operators, WhereAndSelectFilterAndMapInOrder) {
    Subject<int> subject;
    std::vector<int> seen;
    // The handle has to be kept in a variable: dropping it ends the subscription before the first
    // push.
    auto subscription = Select(Where(subject.AsObservable(), [](int v) { return v % 2 == 0; }),
                               [](int v) { return v * 10; })
                            .Subscribe([&](const int& v) { seen.push_back(v); });
    // Of 1 to 4 only 2 and 4 pass the filter, which gives 20 and 40. With the operators the other
    // way round, 10, 20, 30 and 40 would all be even and pass.
    for (int i = 1; i <= 4; ++i) subject.OnNext(i);
    EXPECT_EQ(seen, (std::vector<int>{20, 40}));
}

TEST(Operators, FirstTakesOneValueEvenWhenItIsReplayedDuringSubscribe) {
    ReactiveProperty<int> property(5);
    std::vector<int> seen;
    bool completed = false;
    Observer<int> observer;
    observer.OnNext = [&](const int& v) { seen.push_back(v); };
    observer.OnCompleted = [&] { completed = true; };
    // The property calls Next(5) before its Subscribe returns a handle, so First ends its stage
    // while Upstream is still empty. Stage::Hold then sees Done and disposes the handle as it
    // arrives.
    auto subscription = First(property.AsObservable()).Subscribe(observer);
    property.SetValue(6);
    EXPECT_EQ(seen, (std::vector<int>{5}));
    EXPECT_TRUE(completed);
    EXPECT_FALSE(property.HasObservers()) << "the upstream subscription ended with the value";
}

TEST(Operators, FirstOfAnEmptySequenceIsAnError) {
    Subject<int> subject;
    bool failed = false;
    auto subscription =
        First(subject.AsObservable()).Subscribe([](const int&) {}, [&](std::exception_ptr) { failed = true; });
    // No value came, so Done is still false and First turns the completion into an out_of_range
    // error. After a value the same callback returns silently.
    subject.OnCompleted();
    EXPECT_TRUE(failed);
}

TEST(Operators, TakeUntilCompletesWhenTheOtherStreamFires) {
    Subject<int> values;
    Subject<Unit> stop;
    std::vector<int> seen;
    bool completed = false;
    Observer<int> observer;
    observer.OnNext = [&](const int& v) { seen.push_back(v); };
    observer.OnCompleted = [&] { completed = true; };
    auto subscription = TakeUntil(values.AsObservable(), stop.AsObservable()).Subscribe(observer);
    values.OnNext(1);
    // Completes through the shared `end`, which disposes the trigger and the stage before the
    // target hears of it. Both subjects have therefore lost their observer by the time 2 is
    // pushed.
    stop.OnNext(Unit{});
    values.OnNext(2);
    EXPECT_EQ(seen, (std::vector<int>{1}));
    EXPECT_TRUE(completed);
    EXPECT_FALSE(values.HasObservers());
    EXPECT_FALSE(stop.HasObservers());
}

TEST(Operators, TakeCompletesAfterItsCountAndEndsTheUpstream) {
    struct Case {
        std::size_t Count;
        std::vector<int> Seen;
        bool Completed;
    };
    // Three values are pushed in each case. A count of 0 completes without subscribing at all, 2
    // completes inside the second value, and 5 still has two to go, so it stays open.
    const Case cases[] = {{0, {}, true}, {2, {1, 2}, true}, {5, {1, 2, 3}, false}};
    for (const Case& c : cases) {
        Subject<int> subject;
        std::vector<int> seen;
        bool completed = false;
        auto subscription = Take(subject.AsObservable(), c.Count)
                                .Subscribe(Observer<int>{.OnNext = [&](const int& v) { seen.push_back(v); },
                                                         .OnCompleted = [&] { completed = true; }});
        for (int i = 1; i <= 3; ++i) subject.OnNext(i);
        EXPECT_EQ(seen, c.Seen) << c.Count;
        EXPECT_EQ(completed, c.Completed) << c.Count;
        // An open Take keeps its upstream subscription and a completed one has none, so the two
        // flags are opposites.
        EXPECT_EQ(subject.HasObservers(), !c.Completed) << c.Count;
    }
}

TEST(Operators, MergeInterleavesBothAndCompletesWhenBothHave) {
    Subject<int> a;
    Subject<int> b;
    std::vector<int> seen;
    bool completed = false;
    auto subscription = Merge(a.AsObservable(), b.AsObservable())
                            .Subscribe(Observer<int>{.OnNext = [&](const int& v) { seen.push_back(v); },
                                                     .OnCompleted = [&] { completed = true; }});
    a.OnNext(1);
    b.OnNext(2);
    // Lowers the shared count of open inputs from 2 to 1, which is not yet completion; b must
    // still deliver 3 before its own completion brings the count to 0.
    a.OnCompleted();
    EXPECT_FALSE(completed);
    b.OnNext(3);
    b.OnCompleted();
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(completed);
}

TEST(Operators, MergeFailsWithTheFirstErrorAndLeavesBothSources) {
    Subject<int> a;
    Subject<int> b;
    int errors = 0;
    auto subscription = Merge(a.AsObservable(), b.AsObservable())
                            .Subscribe([](const int&) {}, [&](std::exception_ptr) { ++errors; });
    // The error comes from the second source, so the check on `a` shows that the failure also ends
    // the sibling that did nothing wrong.
    b.OnError(std::make_exception_ptr(std::runtime_error("lost")));
    EXPECT_EQ(errors, 1);
    EXPECT_FALSE(a.HasObservers());
}

TEST(Operators, DisposingAChainEndsEveryStage) {
    Subject<int> a;
    Subject<int> b;
    Subject<Unit> stop;
    int calls = 0;
    {
        // The limit of 10 is far above the single value that arrives, so neither Take nor `stop`
        // ends the chain; only the handle leaving its scope does. Disposal runs from TakeUntil
        // through Take to both inputs of Merge, while Select simply passes on the handle of its
        // source.
        auto subscription =
            TakeUntil(Take(Merge(Select(a.AsObservable(), [](int v) { return v; }), b.AsObservable()), 10),
                      stop.AsObservable())
                .Subscribe([&](const int&) { ++calls; });
        a.OnNext(1);
    }
    a.OnNext(2);
    b.OnNext(3);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(a.HasObservers());
    EXPECT_FALSE(b.HasObservers());
    EXPECT_FALSE(stop.HasObservers());
}

// The subscriber's callback counts its own copies: a subscription to a chain moves it into the
// last stage and never copies it, however many operators the chain has.
struct CountingCallback {
    // Both pointers refer to locals of the test and are shared by all copies, so a copy of a copy
    // is counted too.
    int* Copies;
    std::vector<int>* Seen;
    CountingCallback(int* copies, std::vector<int>* seen) : Copies(copies), Seen(seen) {}
    CountingCallback(const CountingCallback& other) : Copies(other.Copies), Seen(other.Seen) { ++*Copies; }
    // Has to be declared: with a user-written copy constructor there is no implicit move, and each
    // move would be counted as a copy.
    CountingCallback(CountingCallback&&) noexcept = default;
    void operator()(const int& v) const { Seen->push_back(v); }
};

TEST(Operators, AChainCopiesNoObserverWhateverItsDepth) {
    Subject<int> source;
    Subject<int> other;
    auto even = [](int v) { return v % 2 == 0; };
    auto tenfold = [](int v) { return v * 10; };
    struct Case {
        const char* Chain;
        Observable<int> Stream;
        std::vector<int> Seen;
    };
    // The streams share the two subjects but attach nothing until Subscribe. In the fourth chain
    // 20 and 40 use up Take(2), so 7 is missing; in the fifth, 40 counts towards Take(3) although
    // the later filter drops it, which leaves 20 and 7.
    const Case cases[] = {
        {"Where", Where(source.AsObservable(), even), {2, 4}},
        {"Where Select", Select(Where(source.AsObservable(), even), tenfold), {20, 40}},
        {"Where Select Merge",
         Merge(Select(Where(source.AsObservable(), even), tenfold), other.AsObservable()),
         {20, 40, 7}},
        {"Where Select Merge Take",
         Take(Merge(Select(Where(source.AsObservable(), even), tenfold), other.AsObservable()), 2),
         {20, 40}},
        {"Where Select Merge Take Where",
         Where(Take(Merge(Select(Where(source.AsObservable(), even), tenfold), other.AsObservable()), 3),
               [](int v) { return v != 40; }),
         {20, 7}},
    };
    for (const Case& c : cases) {
        int copies = 0;
        std::vector<int> seen;
        Observer<int> observer{.OnNext = CountingCallback(&copies, &seen)};
        // Copies made while building the observer don't matter; the count starts at Subscribe.
        copies = 0;
        // Moved in, as passing the variable itself would add a copy of the test's own. The handle
        // is declared after `copies` and `seen`, so each round unsubscribes before the locals its
        // callback points to are gone.
        auto subscription = c.Stream.Subscribe(std::move(observer));
        for (int i = 1; i <= 4; ++i) source.OnNext(i);
        other.OnNext(7);
        EXPECT_EQ(copies, 0) << c.Chain;
        EXPECT_EQ(seen, c.Seen) << c.Chain;
    }
}

}  // namespace
}  // namespace Platform::Reactive
