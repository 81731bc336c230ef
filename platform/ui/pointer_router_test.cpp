/*
 * Checks the router by feeding it scripted touches and comparing the journal of events the buttons
 * raised. Screen builds the canvas, and Watch subscribes to each button and writes one line per
 * event, so a missing, extra or misplaced event fails the comparison. The first test goes through
 * the loaded scenes, the second through a single subtree.
 */
#include "platform/ui/pointer_router.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/frame_driver.h"
#include "platform/engine/game_object.h"
#include "platform/reactive/composite_disposable.h"
#include "platform/time/clock.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/testing/placed_rect.h"

namespace Platform::UI {
namespace {

using Engine::TouchPhase;
using Math::Vector2;

// A canvas with two buttons side by side; the left one holds a label, the right one lies under
// a plain panel.
struct Screen {
    // Members are built in declaration order: the clock has to exist before the driver that takes
    // it.
    ManualClock Clock;
    Engine::FrameDriver Driver{Clock};
    RectTransform& Root = Testing::AddPlacedRect("Canvas", {0, 0}, {1000, 1000});
    Button* Left = nullptr;
    Button* Right = nullptr;
    std::vector<std::string> Journal;
    // Declared after Journal, so it is destroyed first and the handlers are let go while the
    // journal they write to still exists.
    Reactive::CompositeDisposable Subscriptions;

    Screen() {
        Root.GetGameObject().AddComponent<Canvas>();
        // Covers 100 to 300 on both axes. The label inside it covers 150 to 250 across and 150 to
        // 200 up, as positions count from the parent's lower-left corner.
        auto& left = Testing::AddPlacedRect("Left", {100, 100}, {200, 200}, &Root);
        Testing::AddPlacedRect("Label", {50, 50}, {100, 50}, &left);
        // Covers 500 to 700 across, which leaves a gap from 300 to 500 where only the canvas is
        // hit. The panel is its child, so a hit on the panel climbs to this button.
        auto& right = Testing::AddPlacedRect("Right", {500, 100}, {200, 200}, &Root);
        Testing::AddPlacedRect("Panel", {0, 0}, {100, 100}, &right);
        Left = &Watch(left, "left");
        Right = &Watch(right, "right");
        Clock.Advance(1.0 / 60.0);
        Driver.RunFrame();
    }
    Button& Watch(RectTransform& rect, const std::string& name) {
        auto& button = rect.GetGameObject().AddComponent<Button>();
        // Builds a handler for one kind of event; its entry holds the button, the event and X cut
        // to a whole number, such as "left down 160". Y isn't recorded. The handlers capture this,
        // so a Screen has to stay where it was built.
        auto note = [this, name](const char* what) {
            return [this, name, what](const PointerEventData& e) {
                Journal.push_back(name + " " + what + " " + std::to_string(static_cast<int>(e.Position.X)));
            };
        };
        Subscriptions.Add(button.OnPointerDown().Subscribe(note("down")));
        Subscriptions.Add(button.OnPointerUp().Subscribe(note("up")));
        Subscriptions.Add(button.OnBeginDrag().Subscribe(note("begin")));
        Subscriptions.Add(button.OnDrag().Subscribe(note("drag")));
        Subscriptions.Add(button.OnEndDrag().Subscribe(note("end")));
        // The click's argument isn't used, so its entry has no position.
        Subscriptions.Add(button.OnClick().Subscribe([this, name](auto) { Journal.push_back(name + " click"); }));
        return button;
    }
};

struct RouteCase {
    const char* Name;
    std::vector<Engine::Touch> Touches;
    std::vector<std::string> Expected;
};

TEST(PointerRouter, DeliversAFingersPressDragReleaseAndClickToTheButtonItStartedOn) {
    // With a threshold of 10, the move from 150 to 155 is no drag, while 150 to 400 gives "begin
    // 400" and "drag 400" from one touch. A release at 600 without a move finds the right button
    // instead of the left, hence no click. In the last case the second start drops the first press
    // silently, so no "left up" appears.
    const std::vector<RouteCase> cases = {
        {"a tap on the label clicks its button",
         {{0, TouchPhase::Began, {160, 160}}, {0, TouchPhase::Ended, {160, 160}}},
         {"left down 160", "left up 160", "left click"}},
        {"a move under the threshold is no drag",
         {{0, TouchPhase::Began, {150, 150}}, {0, TouchPhase::Moved, {155, 150}}, {0, TouchPhase::Ended, {155, 150}}},
         {"left down 150", "left up 155", "left click"}},
        {"a drag keeps the finger on its button wherever it goes, and clicks nothing",
         {{0, TouchPhase::Began, {150, 150}}, {0, TouchPhase::Moved, {400, 150}}, {0, TouchPhase::Stationary, {400, 150}},
          {0, TouchPhase::Moved, {600, 150}}, {0, TouchPhase::Ended, {600, 150}}},
         {"left down 150", "left begin 400", "left drag 400", "left drag 600", "left up 600", "left end 600"}},
        {"a release over another button clicks neither",
         {{0, TouchPhase::Began, {150, 150}}, {0, TouchPhase::Ended, {600, 150}}}, {"left down 150", "left up 600"}},
        {"a button under a plain panel still takes the finger",
         {{0, TouchPhase::Began, {520, 120}}, {0, TouchPhase::Ended, {520, 120}}}, {"right down 520", "right up 520", "right click"}},
        {"a start over no button is left alone, and so are its moves",
         {{0, TouchPhase::Began, {450, 150}}, {0, TouchPhase::Moved, {150, 150}}, {0, TouchPhase::Ended, {150, 150}}}, {}},
        {"a cancelled finger releases without a click",
         {{0, TouchPhase::Began, {150, 150}}, {0, TouchPhase::Canceled, {150, 150}}}, {"left down 150", "left up 150"}},
        {"two fingers, each on its own button",
         {{0, TouchPhase::Began, {150, 150}}, {1, TouchPhase::Began, {600, 150}}, {1, TouchPhase::Ended, {600, 150}},
          {0, TouchPhase::Ended, {150, 150}}},
         {"left down 150", "right down 600", "right up 600", "right click", "left up 150", "left click"}},
        {"a new start of a finger ends nothing of the old press",
         {{0, TouchPhase::Began, {150, 150}}, {0, TouchPhase::Began, {600, 150}}, {0, TouchPhase::Ended, {600, 150}}},
         {"left down 150", "right down 600", "right up 600", "right click"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new screen and router for each case, so neither journal entries nor presses carry
        // over.
        Screen screen;
        PointerRouter router;
        // One call per touch, as if each came in its own frame; presses must therefore survive
        // between calls.
        for (const auto& touch : c.Touches) router.Route(screen.Driver.Scenes(), {touch});
        EXPECT_EQ(screen.Journal, c.Expected);
        EXPECT_EQ(router.Pressed(0), nullptr) << "every finger was lifted";
    }
}

TEST(PointerRouter, AnInactiveButtonTakesNoPressAndTheScreenRectIsTheRaycasts) {
    Screen screen;
    // The touch at (150, 150) lies inside the left button's rectangle, so only its inactive state
    // keeps it from being pressed. The canvas behind is still hit but has no button.
    screen.Left->GetGameObject().SetActive(false);
    PointerRouter router;
    router.Route(screen.Root.GetGameObject(), {{0, TouchPhase::Began, {150, 150}}});
    EXPECT_EQ(router.Pressed(0), nullptr);
    EXPECT_TRUE(screen.Journal.empty());
    // Child 0 of the right button is the panel: its corner is at (500, 100) and its size 100 by
    // 100, so the centre is (550, 150).
    const Math::Rect rect = PointerRouter::ScreenRect(screen.Right->GetGameObject().GetTransform().GetChild(0).GetGameObject());
    EXPECT_EQ(rect.Center(), Vector2(550, 150));
    EXPECT_EQ(PointerRouter::ScreenRect(screen.Root.GetGameObject()).Size(), Vector2(1000, 1000));
}

}  // namespace
}  // namespace Platform::UI
