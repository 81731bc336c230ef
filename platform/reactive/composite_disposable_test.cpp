#include "platform/reactive/composite_disposable.h"

#include <gtest/gtest.h>

#include <vector>

namespace Platform::Reactive {
namespace {

TEST(Disposable, RunsItsActionOnce) {
    int calls = 0;
    auto d = MakeDisposable([&] { ++calls; });
    d.Dispose();
    d.Dispose();
    EXPECT_EQ(calls, 1);
}

TEST(CompositeDisposable, DisposesInAdditionOrderAndDisposesLateAdditionsAtOnce) {
    std::vector<int> order;
    CompositeDisposable group;
    group.Add(MakeDisposable([&] { order.push_back(1); }));
    group.Add(MakeDisposable([&] { order.push_back(2); }));
    group.Dispose();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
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

}  // namespace
}  // namespace Platform::Reactive
