#include "platform/reactive/operators.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/reactive/reactive_property.h"
#include "platform/reactive/subject.h"

namespace Platform::Reactive {
namespace {

TEST(Operators, WhereAndSelectFilterAndMapInOrder) {
    Subject<int> subject;
    std::vector<int> seen;
    auto subscription = Select(Where(subject.AsObservable(), [](int v) { return v % 2 == 0; }),
                               [](int v) { return v * 10; })
                            .Subscribe([&](const int& v) { seen.push_back(v); });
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
    stop.OnNext(Unit{});
    values.OnNext(2);
    EXPECT_EQ(seen, (std::vector<int>{1}));
    EXPECT_TRUE(completed);
    EXPECT_FALSE(values.HasObservers());
    EXPECT_FALSE(stop.HasObservers());
}

}  // namespace
}  // namespace Platform::Reactive
