/*
 * Checks what a subscriber to the app-wide state is told: the current value at once, then real
 * changes only, and how many frame-rate samples stay. Each test builds its own AppContext, so no
 * value or subscription carries over to the next.
 */
#include "core/env/app_context.h"

#include <gtest/gtest.h>

#include <vector>

namespace ORV::Project {
namespace {

TEST(AppContext, StartsEmptyAndUnknown) {
    AppContext context;
    EXPECT_FALSE(context.IsUiPreloading.Value());
    EXPECT_FALSE(context.IsRegionPinging.Value());
    EXPECT_FALSE(context.IsAdAvail.Value());
    EXPECT_EQ(context.AppPhase.Value(), AppPhase::Unknown);
    EXPECT_EQ(static_cast<int>(context.TopScreen.Value()), 0);
    EXPECT_TRUE(context.Fps.Queue.empty());
    EXPECT_EQ(context.Fps.Limit(), 60);
}

TEST(AppContext, PhaseReplaysToANewSubscriberAndNotifiesOnlyOnChange) {
    AppContext context;
    context.AppPhase.SetValue(AppPhase::Loading);
    context.AppPhase.SetValue(AppPhase::Base);
    std::vector<AppPhase> seen;
    // Loading was replaced before anyone subscribed, so the replay gives Base alone and not the
    // history.
    auto subscription = context.AppPhase.Subscribe([&](const AppPhase& phase) { seen.push_back(phase); });
    EXPECT_EQ(seen, std::vector<AppPhase>{AppPhase::Base});
    context.AppPhase.SetValue(AppPhase::Base);
    EXPECT_EQ(seen, std::vector<AppPhase>{AppPhase::Base});
    context.AppPhase.SetValue(AppPhase::Battle);
    EXPECT_EQ(seen, (std::vector<AppPhase>{AppPhase::Base, AppPhase::Battle}));
    subscription.Dispose();
}

TEST(AppContext, FlagsAndTopScreenFollowTheSameRules) {
    AppContext context;
    std::vector<bool> flags;
    std::vector<int> screens;
    auto a = context.IsAdAvail.Subscribe([&](const bool& value) { flags.push_back(value); });
    auto b = context.TopScreen.Subscribe([&](const Modules::UI::ScreenType& s) { screens.push_back(static_cast<int>(s)); });
    // False is already the value, so this adds nothing; the first false in flags comes from the
    // replay.
    context.IsAdAvail.SetValue(false);
    context.IsAdAvail.SetValue(true);
    context.IsAdAvail.SetValue(true);
    context.TopScreen.SetValue(static_cast<Modules::UI::ScreenType>(3));
    context.TopScreen.SetValue(static_cast<Modules::UI::ScreenType>(3));
    // Going back to the starting value is still a change from 3, hence the second 0.
    context.TopScreen.SetValue(Modules::UI::ScreenType{});
    EXPECT_EQ(flags, (std::vector<bool>{false, true}));
    EXPECT_EQ(screens, (std::vector<int>{0, 3, 0}));
}

TEST(AppContext, FpsKeepsTheNewestSixtySamples) {
    AppContext context;
    for (int i = 1; i <= 59; ++i) context.Fps.Enqueue(static_cast<float>(i));
    EXPECT_FALSE(context.Fps.IsFull());
    context.Fps.Enqueue(60.0f);
    EXPECT_TRUE(context.Fps.IsFull());
    // The 61st sample pushes out the oldest, 1, so the queue runs from 2 to 61 and stays full.
    context.Fps.Enqueue(61.0f);
    EXPECT_TRUE(context.Fps.IsFull());
    EXPECT_EQ(context.Fps.Queue.front(), 2.0f);
    EXPECT_EQ(context.Fps.Queue.back(), 61.0f);
}

}  // namespace
}  // namespace ORV::Project
