/*
 * Runs two painters through the frame driver and reads the record after each frame, to pin when
 * OnGUI runs and what the record then holds.
 */
#include "platform/engine/gui.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/game_object.h"
#include "platform/time/clock.h"

namespace Platform::Engine {
namespace {

class Painter : public ComponentOf<Painter> {
public:
    std::string Text;
    int LateUpdates = 0;
    // Stays -1 if OnGUI never ran, which differs from the 0 seen when it runs before the first
    // LateUpdate.
    int LateUpdatesSeenInGui = -1;

protected:
    void LateUpdate() override { ++LateUpdates; }
    void OnGUI() override {
        LateUpdatesSeenInGui = LateUpdates;
        Gui::Label({0, 0, 10, 10}, Text, {});
    }
};

TEST(GuiPass, RunsAfterLateUpdateOnRunningComponentsAndStartsAFreshRecord) {
    ManualClock clock;
    FrameDriver driver(clock);
    auto& first = GameObject::Create("First").AddComponent<Painter>();
    first.Text = std::string("a");
    auto& second = GameObject::Create("Second").AddComponent<Painter>();
    second.Text = std::string("b");
    // Drawn before the pass begins, so it must be gone afterwards: two entries, not three.
    Gui::Label({}, "left from before", {});

    driver.RunFrame();
    ASSERT_EQ(Gui::Drawn().size(), 2U);
    EXPECT_EQ(Gui::Drawn()[0].Text, "a");
    EXPECT_EQ(Gui::Drawn()[1].Text, "b");
    EXPECT_EQ(first.LateUpdatesSeenInGui, 1);

    // A disabled component draws nothing, and one entry rather than three shows the last frame's
    // were dropped.
    second.SetEnabled(false);
    driver.RunFrame();
    ASSERT_EQ(Gui::Drawn().size(), 1U);
    EXPECT_EQ(Gui::Drawn()[0].Text, "a");
}

}  // namespace
}  // namespace Platform::Engine
