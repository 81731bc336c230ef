/*
 * Checks how a ReactiveProperty and a Subject treat their subscribers over time: what a new one is
 * told, what later ones miss, and what happens when a callback subscribes, unsubscribes or assigns
 * while a notification is running. The callbacks append to local vectors, so the expected lists
 * fix the order of calls as well as the values.
 */
#include "platform/reactive/reactive_property.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/reactive/subject.h"

namespace Platform::Reactive {
namespace {

TEST(ReactiveProperty, ReplaysTheCurrentValueAndNotifiesOnlyChanges) {
    ReactiveProperty<int> property(1);
    std::vector<int> seen;
    auto subscription = property.Subscribe([&](const int& v) { seen.push_back(v); });
    // Equal to the current value, so it is dropped, as is the second 2. The list is the replayed
    // 1, the change to 2 and the forced 2.
    property.SetValue(1);
    property.SetValue(2);
    property.SetValue(2);
    property.SetValueAndForceNotify(2);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 2}));
    subscription.Dispose();
    property.SetValue(3);
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_FALSE(property.HasObservers());
}

TEST(ReactiveProperty, ObserversInSubscriptionOrderMayUnsubscribeWhileNotified) {
    ReactiveProperty<std::string> property("a");
    std::vector<std::string> calls;
    // Declared ahead of Subscribe so that the callback can reach its own handle. During the replay
    // of "a" the handle is still empty, hence the wait for "b".
    Disposable first;
    first = property.Subscribe([&](const std::string& v) {
        calls.push_back("first " + v);
        if (v == "b") first.Dispose();
    });
    auto second = property.Subscribe([&](const std::string& v) { calls.push_back("second " + v); });
    property.SetValue("b");
    property.SetValue("c");
    EXPECT_EQ(calls, (std::vector<std::string>{"first a", "second a", "first b", "second b", "second c"}));
}

TEST(ReactiveProperty, AssignmentInsideANotificationReachesEveryone) {
    ReactiveProperty<int> property(0);
    std::vector<int> seen;
    auto a = property.Subscribe([&](const int& v) {
        // The nested assignment notifies everyone with 2 before the outer loop reaches `b` with
        // its copy of 1. So `b` sees 0, 2, 1, although the property ends at 2.
        if (v == 1) property.SetValue(2);
    });
    auto b = property.Subscribe([&](const int& v) { seen.push_back(v); });
    property.SetValue(1);
    EXPECT_EQ(property.Value(), 2);
    EXPECT_EQ(seen, (std::vector<int>{0, 2, 1}));
}

TEST(ReactiveProperty, DisposeCompletesSubscribers) {
    ReactiveProperty<int> property(0);
    int completed = 0;
    Observer<int> observer;
    observer.OnCompleted = [&] { ++completed; };
    auto early = property.Subscribe(observer);
    property.Dispose();
    // Subscribing after Dispose completes the observer at once, without a replay; together with
    // the early one that makes two.
    auto late = property.Subscribe(observer);
    EXPECT_EQ(completed, 2);
}

TEST(Subject, DeliversOnlyLaterValuesAndTellsLateSubscribersHowItEnded) {
    Subject<int> subject;
    std::vector<int> seen;
    subject.OnNext(1);
    auto subscription = subject.Subscribe([&](const int& v) { seen.push_back(v); });
    subject.OnNext(2);
    subject.OnCompleted();
    subject.OnNext(3);
    EXPECT_EQ(seen, (std::vector<int>{2}));
    bool completed = false;
    Observer<int> late;
    late.OnCompleted = [&] { completed = true; };
    auto lateSubscription = subject.Subscribe(late);
    EXPECT_TRUE(completed);
}

TEST(Subject, ASubscriptionMadeDuringDeliveryStartsWithTheNextValue) {
    Subject<int> subject;
    std::vector<int> late;
    std::vector<Disposable> keep;
    keep.push_back(subject.Subscribe([&](const int&) {
        // The size check subscribes once only: `keep` holds one handle at the first value and two
        // at the second. The new observer joins in the middle of the delivery of 1 and must not
        // receive it.
        if (keep.size() == 1) keep.push_back(subject.Subscribe([&](const int& v) { late.push_back(v); }));
    }));
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(late, (std::vector<int>{2}));
}

}  // namespace
}  // namespace Platform::Reactive
