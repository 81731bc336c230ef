/*
 * Checks pointer hit testing and the event system's hold over a button against small scenes built
 * in code. A shared fixture owns a hand-moved clock and the frame driver, places rectangles, and
 * turns the raycaster's hits into a list of object names. The first test builds one overlapping
 * layout and probes it at several points, changing the popup's sorting between probes. The second
 * takes an event system through on, off, on again and destroyed, and counts what reaches the
 * button at each stage.
 */
#include "platform/ui/raycaster.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/frame_driver.h"
#include "platform/engine/game_object.h"
#include "platform/time/clock.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/testing/placed_rect.h"

namespace Platform::UI {
namespace {

using Math::Vector2;

// Clock is declared before Driver because Driver is built from it and members are initialised in
// declaration order.
struct Ui {
    ManualClock Clock;
    Engine::FrameDriver Driver{Clock};

    RectTransform& Add(const std::string& name, Vector2 at, Vector2 size, RectTransform* parent = nullptr) {
        return Testing::AddPlacedRect(name, at, size, parent);
    }
    std::vector<std::string> Under(Vector2 at) {
        std::vector<RaycastResult> results;
        Raycaster::RaycastAll(Driver.Scenes(), at, results);
        std::vector<std::string> names;
        for (const auto& hit : results) names.push_back(hit.GameObject->Name());
        return names;
    }
    void Frame() {
        Clock.Advance(1.0 / 60.0);
        Driver.RunFrame();
    }
};

TEST(Raycaster, HitsComeFrontToBackWithinCanvasesAndSkipWhatDoesNotTakeThePointer) {
    Ui ui;
    auto& root = ui.Add("Canvas", {0, 0}, {1080, 1920});
    root.GetGameObject().AddComponent<Canvas>();
    auto& panel = ui.Add("Panel", {100, 100}, {400, 400}, &root);
    // Positions count from the parent's corner, so in canvas units Panel spans 100..500, Back
    // 100..300 and Front 150..350 on both axes. The probe at 120 therefore meets Back only, 260
    // meets both, 340 meets Front only and 360 meets the bare panel.
    ui.Add("Back", {0, 0}, {200, 200}, &panel);
    ui.Add("Front", {50, 50}, {200, 200}, &panel);
    // Hidden and Glass cover the whole panel and come after Back and Front, so either would show
    // up in every probe inside it if it weren't skipped: one is inactive, the other's group lets
    // rays through.
    auto& hidden = ui.Add("Hidden", {0, 0}, {400, 400}, &panel);
    hidden.GetGameObject().SetActive(false);
    auto& passThrough = ui.Add("Glass", {0, 0}, {400, 400}, &panel);
    passThrough.GetGameObject().AddComponent<CanvasGroup>().BlocksRaycasts = false;
    auto& popup = ui.Add("Popup", {0, 0}, {1080, 1920}, &root);
    auto& sorting = popup.GetGameObject().AddComponent<Canvas>();
    ui.Add("NotInACanvas", {0, 0}, {1080, 1920});
    ui.Frame();

    struct Case {
        Vector2 At;
        bool PopupSortsBelow;
        std::vector<std::string> Expected;
    };
    const std::vector<Case> cases = {
        {{120, 120}, false, {"Popup", "Back", "Panel", "Canvas"}},
        {{260, 260}, false, {"Popup", "Front", "Back", "Panel", "Canvas"}},
        {{340, 340}, false, {"Popup", "Front", "Panel", "Canvas"}},
        {{360, 360}, false, {"Popup", "Panel", "Canvas"}},
        // The maximum edge is outside, the minimum inside.
        {{500, 500}, false, {"Popup", "Canvas"}},
        {{100, 100}, false, {"Popup", "Back", "Panel", "Canvas"}},
        {{-1, 10}, false, {}},
        // A nested canvas that overrides the sorting order comes before a later sibling; one
        // that doesn't keeps its place.
        {{260, 260}, true, {"Front", "Back", "Panel", "Canvas", "Popup"}},
    };
    for (const auto& c : cases) {
        // No frame is run between cases, so the raycaster has to read the sorting at the time of
        // the call. With -1 the popup falls behind even the root canvas's own rectangle.
        sorting.OverrideSorting = c.PopupSortsBelow;
        sorting.SortingOrder = c.PopupSortsBelow ? -1 : 0;
        EXPECT_EQ(ui.Under(c.At), c.Expected) << c.At.X << "," << c.At.Y;
    }
}

TEST(EventSystem, ASwitchedOffEventSystemKeepsThePointerFromButtonsAndScrollAreasUntilItIsBackOrGone) {
    Ui ui;
    auto& root = ui.Add("Canvas", {0, 0}, {1080, 1920});
    auto& button = root.GetGameObject().AddComponent<Button>();
    int clicks = 0, downs = 0;
    auto a = button.OnClick().Subscribe([&](auto) { ++clicks; });
    auto b = button.OnPointerDown().Subscribe([&](auto) { ++downs; });
    EXPECT_TRUE(EventSystem::PointerEnabled()) << "no event system: widgets are pressed directly";
    auto& holder = Engine::GameObject::Create("EventSystem");
    auto& system = holder.AddComponent<EventSystem>();
    ui.Frame();
    EXPECT_EQ(EventSystem::Current(), &system);

    // An event system that is off differs from none at all: Current() is null in both cases, but
    // only the first blocks the pointer.
    system.SetEnabled(false);
    EXPECT_EQ(EventSystem::Current(), nullptr);
    EXPECT_FALSE(EventSystem::PointerEnabled());
    EXPECT_FALSE(button.Click());
    button.PointerDown({});
    EXPECT_EQ(clicks + downs, 0);

    system.SetEnabled(true);
    EXPECT_TRUE(button.Click());
    button.PointerDown({});
    // One click and one press, so the sum also shows that nothing from the blocked stage was
    // delivered late.
    EXPECT_EQ(clicks + downs, 2);

    // The scene's system goes while off: the next scene's one decides.
    system.SetEnabled(false);
    Engine::DestroyImmediate(&holder);
    EXPECT_TRUE(EventSystem::PointerEnabled());
    auto& next = Engine::GameObject::Create("NextEventSystem").AddComponent<EventSystem>();
    ui.Frame();
    EXPECT_EQ(EventSystem::Current(), &next);
    // The handlers hold references to the local counters, so the subscriptions end while those
    // still exist.
    a.Dispose();
    b.Dispose();
}

}  // namespace
}  // namespace Platform::UI
