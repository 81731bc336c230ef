/*
 * Checks when lifetimes end, first for single handles and then for groups. Counters and recorded
 * numbers show how often and in what order the dispose actions ran, while a Subject raised after
 * an end shows whether an observer is still reached. Several tests dispose or add from inside a
 * running callback, where the order of steps in Dispose and Clear matters.
 */
#include "platform/reactive/composite_disposable.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "platform/reactive/subject.h"

namespace Platform::Reactive {
namespace {

TEST(Disposable, RunsItsActionOnce) {
    int calls = 0;
    auto d = MakeDisposable([&] { ++calls; });
    d.Dispose();
    // The first call moved the target out of the handle, so this one finds nothing to end.
    d.Dispose();
    EXPECT_EQ(calls, 1);
}

TEST(Disposable, EndsItsSubscriptionWhenDestroyed) {
    Subject<int> subject;
    std::vector<int> seen;
    {
        // The handle lives in this block, and its destructor ends the subscription before the
        // second value is raised.
        auto subscription = subject.Subscribe([&](const int& v) { seen.push_back(v); });
        subject.OnNext(1);
    }
    subject.OnNext(2);
    EXPECT_EQ(seen, std::vector<int>{1});
    EXPECT_FALSE(subject.HasObservers());
}

TEST(Disposable, MovingHandsOverTheSubscriptionAndAssigningEndsTheOldOne) {
    int first = 0, second = 0;
    auto a = MakeDisposable([&] { ++first; });
    Disposable moved(std::move(a));
    a.Dispose();
    EXPECT_EQ(first, 0) << "a moved-from handle holds nothing";
    // Move assignment disposes the held target before taking the new one, so first rises here and
    // second does not.
    moved = MakeDisposable([&] { ++second; });
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    // The alias puts the same object on both sides. Without the address check in operator=, the
    // handle would dispose its own target and second would already be 1.
    auto& alias = moved;
    moved = std::move(alias);
    EXPECT_EQ(second, 0) << "moving a handle into itself keeps it";
    EXPECT_TRUE(moved);
    moved.Dispose();
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(moved);
}

TEST(Disposable, DisposingInsideTheRunningCallbackIsSafe) {
    Subject<int> subject;
    std::vector<int> seen;
    Disposable self;
    self = subject.Subscribe([&](const int& v) {
        seen.push_back(v);
        // The observer removes itself while its value is being delivered. ObserverList only marks
        // the entry during a delivery and erases it afterwards, so the callback's captures outlive
        // the call.
        self.Dispose();
        self.Dispose();
    });
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(seen, std::vector<int>{1});
}

TEST(Disposable, DisposingAfterTheStreamIsGoneDoesNothing) {
    Disposable handle;
    {
        Subject<int> subject;
        handle = subject.Subscribe([](const int&) {});
    }
    // The handle's action refers to the observer list weakly, so with the stream gone it finds no
    // list and does nothing; the handle still becomes empty.
    handle.Dispose();
    EXPECT_FALSE(handle);
}

// A member function subscribed by an object that is then destroyed: the handle it owned ends
// the subscription, so raising afterwards reaches nothing (ASan checks the freed object).
TEST(Disposable, AnObjectThatOwnsItsSubscriptionIsNotCalledAfterItIsDestroyed) {
    struct Listener {
        explicit Listener(Subject<int>& source, int& calls)
            : Calls(calls), Subscription(source.Subscribe([this](const int& v) { OnValue(v); })) {}
        void OnValue(int v) { Calls += v; }
        int& Calls;
        // Declared after Calls, so it is set up once Calls is bound and is destroyed first, ending
        // the subscription while the rest of the object still exists.
        Disposable Subscription;
    };
    Subject<int> subject;
    int calls = 0;
    auto listener = std::make_unique<Listener>(subject, calls);
    subject.OnNext(1);
    listener.reset();
    subject.OnNext(2);
    EXPECT_EQ(calls, 1);
}

TEST(Disposable, ForeverKeepsTheSubscriptionAsLongAsItsStream) {
    auto subject = std::make_unique<Subject<int>>();
    auto held = std::make_shared<int>(0);
    std::weak_ptr<int> watch = held;
    // Moving held into the lambda leaves the observer as the sole owner of the integer, so watch
    // expires exactly when the observer is freed. Forever drops the handle's target without
    // running its action.
    subject->Subscribe([held = std::move(held)](const int& v) { *held += v; }).Forever();
    subject->OnNext(3);
    EXPECT_EQ(*watch.lock(), 3);
    EXPECT_TRUE(subject->HasObservers());
    subject.reset();
    EXPECT_TRUE(watch.expired());
}

TEST(Disposable, AddToAnOwnerEndsWithTheOwnersGroup) {
    struct Owner {
        CompositeDisposable& Disposables() { return Group; }
        CompositeDisposable Group;
    };
    Subject<int> subject;
    int calls = 0;
    {
        Owner owner;
        // Passing a pointer goes through Disposables(), passing the group adds directly; both land
        // in the same group, so one value makes two calls and the group counts two items.
        subject.Subscribe([&](const int&) { ++calls; }).AddTo(&owner);
        subject.Subscribe([&](const int&) { ++calls; }).AddTo(owner.Group);
        subject.OnNext(1);
        EXPECT_EQ(owner.Group.Count(), 2u);
    }
    subject.OnNext(2);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(subject.HasObservers());
}

TEST(CompositeDisposable, DisposesInAdditionOrderAndDisposesLateAdditionsAtOnce) {
    std::vector<int> order;
    CompositeDisposable group;
    group.Add(MakeDisposable([&] { order.push_back(1); }));
    group.Add(MakeDisposable([&] { order.push_back(2); }));
    group.Dispose();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    // With the disposed flag set, Add ends the item at once and does not store it, so the count
    // stays 0.
    group.Add(MakeDisposable([&] { order.push_back(3); }));
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(group.Count(), 0u);
}

TEST(CompositeDisposable, ClearKeepsTheGroupUsable) {
    int disposed = 0;
    CompositeDisposable group;
    group.Add(MakeDisposable([&] { ++disposed; }));
    group.Clear();
    group.Add(MakeDisposable([&] { ++disposed; }));
    EXPECT_EQ(disposed, 1);
    EXPECT_FALSE(group.IsDisposed());
}

TEST(CompositeDisposable, AnItemDisposingItsGroupIsSafe) {
    CompositeDisposable group;
    int disposed = 0;
    group.Add(MakeDisposable([&] {
        ++disposed;
        // Clear has already swapped the items out, so this nested call finds an empty group. The
        // outer loop then goes on to the second item, and each action runs once.
        group.Dispose();
    }));
    group.Add(MakeDisposable([&] { ++disposed; }));
    group.Dispose();
    EXPECT_EQ(disposed, 2);
}

TEST(CompositeDisposable, RenewMakesADisposedGroupFreshInPlace) {
    std::vector<int> order;
    CompositeDisposable group;
    group.Add(MakeDisposable([&] { order.push_back(1); }));
    group.Dispose();
    // Renew clears first and lowers the flag last, so what the group held ends before it accepts
    // items for its new lifetime.
    group.Renew();
    EXPECT_FALSE(group.IsDisposed());
    group.Add(MakeDisposable([&] { order.push_back(2); }));
    EXPECT_EQ(order, std::vector<int>{1}) << "an addition after renewal waits for the next disposal";
    EXPECT_EQ(group.Count(), 1u);
    // Renewing a live group ends what it holds, as Clear does.
    group.Renew();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    group.Dispose();
    group.Add(MakeDisposable([&] { order.push_back(3); }));
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(CompositeDisposable, AnAdditionMadeWhileClearingIsKept) {
    CompositeDisposable group;
    int late = 0;
    // Clear disposes just the items it swapped out. The one added by this action goes into the
    // emptied group, which is not marked disposed, and waits for the second Clear.
    group.Add(MakeDisposable([&] { group.Add(MakeDisposable([&] { ++late; })); }));
    group.Clear();
    EXPECT_EQ(group.Count(), 1u);
    EXPECT_EQ(late, 0);
    group.Clear();
    EXPECT_EQ(late, 1);
    EXPECT_EQ(group.Count(), 0u);
}

}  // namespace
}  // namespace Platform::Reactive
