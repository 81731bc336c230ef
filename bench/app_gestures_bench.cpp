// The gesture recogniser's frame. Goals: a frame with no touch at most 1 µs; a gesture whose
// swipe is recognised (the raycast over a 200-object canvas, the event system switched off and
// on) at most 20 µs for its three frames, with no allocation of the recogniser's own once its
// raycast buffer has grown (allocs/op counts the hub's event too).

#include <benchmark/benchmark.h>

#include <string>

#include "app/input/gestures_controller.h"
#include "bench/support/alloc_counter.h"
#include "data/content/test_amf.h"
#include "data/storage/storage.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/time/clock.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/testing/placed_rect.h"
#include "ui/binding/screen_type.h"
#include "ui/screens/internal/last_activated_screen.h"
#include "ui/style/swipable_object.h"

namespace {

using ::Platform::Engine::TouchPhase;
namespace Engine = ::Platform::Engine;
namespace UI = ::Platform::UI;

// Sets up what a gesture tick works on: the settings, the active screen, the canvas tree and the
// event system. The active screen and the pointer's touches are reached through functions and are
// not members, so they are shared with code outside the rig.
struct Rig {
    Rig() {
        // Stored before SetStorage hands the store over, so the thresholds are there whenever the
        // controller looks them up.
        store.AddFileBinary("uiSettings", ORV::Data::Testing::Obj({{"id", 1},
                                                                   {"minSwipeLength", Amf(0.2)},
                                                                   {"maxSwipeDuration", Amf(0.5)},
                                                                   {"maxSwipeHorizontalOffset", Amf(0.3)}}));
        controller.Initialize();
        controller.SetStorage(&store);
        auto screen = std::make_shared<Modules::UI::ScreenInfo>();
        screen->Screen = Modules::UI::ScreenType::Home;
        Modules::UI::Internal::LastActivatedScreenEntry() = screen;
        // 200 objects: 20 rows of 9 cells under a root and its panel, the last row tagged.
        UI::RectTransform& root = Add("Canvas", nullptr, {1080, 1920});
        root.GetGameObject().AddComponent<UI::Canvas>();
        UI::RectTransform& panel = Add("Panel", &root, {1080, 1920});
        // Twenty rows and 20 * 9 = 180 cells make the 200 objects, with the root and panel on top
        // of that.
        for (int row = 0; row < 20; ++row) {
            UI::RectTransform& line = Add("Row" + std::to_string(row), &panel, {1080, 96});
            line.SetAnchoredPosition({0, 96.0f * static_cast<float>(row)});
            // Row 9 has an anchored y of 96 * 9 = 864 and is 96 high, close to the y of 900 that
            // Touch uses.
            if (row == 9) line.GetGameObject().AddComponent<Modules::UI::SwipableObject>();
            for (int cell = 0; cell < 9; ++cell) {
                UI::RectTransform& c = Add("Cell", &line, {120, 96});
                c.SetAnchoredPosition({120.0f * static_cast<float>(cell), 0});
            }
        }
        Engine::GameObject::Create("EventSystem").AddComponent<UI::EventSystem>();
        // The rig's only driver frame. The benchmarks then tick the controller directly, which
        // keeps the rest of the engine's frame out of the measurement.
        Frame();
    }
    static UI::RectTransform& Add(const std::string& name, UI::RectTransform* parent, ::Platform::Math::Vector2 size) {
        return UI::Testing::AddPlacedRect(name, {0, 0}, size, parent);
    }
    void Frame() {
        clock.Advance(1.0 / 60.0);
        driver.RunFrame();
    }
    // Rewrites the single touch in place and ticks once, so one call is one phase of a gesture. It
    // does not advance the manual clock.
    void Touch(TouchPhase phase, float x) {
        auto& touches = Engine::Input::Pointer().Touches;
        touches.resize(1);
        touches[0] = {0, phase, {x, 900}};
        controller.Tick();
    }

    ::Platform::ManualClock clock;
    Engine::FrameDriver driver{clock};
    ORV::Data::Storage store;
    // Declared after the store, so it is destroyed first, while the store it was given a pointer
    // to still exists.
    ORV::Project::GesturesController controller;
};

void BM_GesturesTickWithoutTouch(benchmark::State& state) {
    Rig rig;
    // The touches live outside the rig, so any left by an earlier run must be cleared for this to
    // measure an empty frame.
    Engine::Input::Pointer().Touches.clear();
    const auto before = Bench::AllocationCount();
    for (auto _ : state) rig.controller.Tick();
    state.counters["allocs/op"] =
        benchmark::Counter(static_cast<double>(Bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GesturesTickWithoutTouch);

void BM_GestureRecognisedOverA200ObjectCanvas(benchmark::State& state) {
    Rig rig;
    // The buffer grows once.
    rig.Touch(TouchPhase::Began, 100);
    rig.Touch(TouchPhase::Moved, 400);
    rig.Touch(TouchPhase::Ended, 400);
    // Read after the warm-up gesture, so the growth of the buffer is not counted.
    const auto before = Bench::AllocationCount();
    for (auto _ : state) {
        // One iteration is a whole gesture of three ticks, so both the time and allocs/op are per
        // gesture: 3,000 allocations over 1,000 iterations would show as 3. The finger moves 300
        // along x and not at all along y.
        rig.Touch(TouchPhase::Began, 100);
        rig.Touch(TouchPhase::Moved, 400);
        rig.Touch(TouchPhase::Ended, 400);
    }
    state.counters["allocs/op"] =
        benchmark::Counter(static_cast<double>(Bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GestureRecognisedOverA200ObjectCanvas);

}  // namespace
