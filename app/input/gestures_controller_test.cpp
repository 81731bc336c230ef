/*
 * Drives the gesture controller with scripted frames of input and compares the events it raises
 * with a list of strings. Builders such as Drag turn a gesture into frames; the Gestures fixture
 * writes each frame into the engine's shared pointer, moves a manual clock by 1/60 s and ticks the
 * controller, while its subscriptions note each event as text. Two tests add a canvas with a
 * button and an event system, and look at them from a frame's After hook. The pointer and the last
 * activated screen are global, so Run sets both again before every tick.
 */
#include "app/input/gestures_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/input/swipe_data.h"
#include "core/events/streams.h"
#include "core/events/ui_event.h"
#include "data/content/test_amf.h"
#include "data/storage/storage.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/log/log_capture.h"
#include "platform/time/clock.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/testing/placed_rect.h"
#include "ui/binding/screen_type.h"
#include "ui/screens/internal/last_activated_screen.h"
#include "ui/style/swipable_object.h"

namespace ORV::Project {
namespace {

using Modules::Streams::Core::Streams;
using Modules::UI::ScreenType;
using ORV::Data::Testing::Obj;
using ::Platform::Engine::Input;
using ::Platform::Engine::Touch;
using ::Platform::Engine::TouchPhase;
using ::Platform::Math::Vector2;
using ::Platform::Math::Vector3;

// One frame of input: the touches (or the mouse), the acceleration and the last activated screen.
struct Frame {
    std::vector<Touch> Touches;
    bool MouseDown = false, MouseHeld = false, MouseUp = false;
    Vector2 Mouse;
    Vector3 Acceleration;
    // Home accepts swipes, so a frame that names no screen does not hold one back.
    ScreenType Screen = ScreenType::Home;
    // Runs after the frame's tick: what a test checks or changes mid-script.
    std::function<void()> After;
};
using Script = std::vector<Frame>;

Frame Touching(std::vector<Touch> touches, ScreenType screen = ScreenType::Home) {
    Frame f;
    f.Touches = std::move(touches);
    f.Screen = screen;
    return f;
}
Frame Accelerating(Vector3 a) {
    Frame f;
    f.Acceleration = a;
    return f;
}
Frame Mousing(bool down, bool held, bool up, Vector2 at) {
    Frame f;
    f.MouseDown = down;
    f.MouseHeld = held;
    f.MouseUp = up;
    f.Mouse = at;
    return f;
}

// The id tells fingers apart: a second finger in the same frame needs one other than 0.
Touch Finger(TouchPhase phase, float x, float y = 900, int id = 0) { return {id, phase, {x, y}}; }

// A one-finger drag from x0 in `frames` moves of dx (and dy) each, then the lift.
Script Drag(float x0, float dx, int frames, ScreenType screen = ScreenType::Home, float dy = 0, float y = 900) {
    Script script;
    script.push_back(Touching({Finger(TouchPhase::Began, x0, y)}, screen));
    // Positions are counted from the start, one move per 1/60 s. Drag(100, 50, 6) gives 150, 200
    // and so on to 400; its fifth move is 250 px from the start, the first beyond 216, about 0.08
    // s after the touch.
    for (int i = 1; i <= frames; ++i)
        script.push_back(Touching({Finger(TouchPhase::Moved, x0 + dx * i, y + dy * i)}, screen));
    script.push_back(Touching({Finger(TouchPhase::Ended, x0 + dx * frames, y + dy * frames)}, screen));
    // The empty frame lets the finger count fall to 0 and separates this gesture from a script
    // joined on by Then.
    script.push_back(Touching({}, screen));
    return script;
}

Script Then(Script a, const Script& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Swipes need 216 px of the 1080 px screen, within 0.5 s, within 27 degrees of horizontal.
struct Gestures {
    // Without a store of the test's own the controller gets the valid settings written here. The
    // handlers capture this, so a fixture has to stay where it was built.
    explicit Gestures(Data::Storage* store = nullptr) {
        Store.AddFileBinary("uiSettings", Obj({{"id", 1},
                                               {"minSwipeLength", Amf(0.2)},
                                               {"maxSwipeDuration", Amf(0.5)},
                                               {"maxSwipeHorizontalOffset", Amf(0.3)}}));
        Controller.Initialize();
        Controller.SetStorage(store != nullptr ? store : &Store);
        Subscriptions.push_back(Streams::Subscribe(UiEvent::DeviceShaken, [this] { Events.push_back("shake"); }));
        Subscriptions.push_back(Streams::Subscribe<int>(UiEvent::TouchCountChanged,
                                                        [this](int n) { Events.push_back("touches " + std::to_string(n)); }));
        Subscriptions.push_back(Streams::Subscribe<SwipeData>(UiEvent::Swipe, [this](const SwipeData& s) {
            Events.push_back(std::string("swipe ") + (s.Direction == SwipeDirection::FromLeftToRight ? "right" : "left") +
                             (s.Context == SwipeContext::Deck ? " deck" : " global"));
        }));
    }
    // The entry outlives the fixture and would carry this test's last screen into the next test.
    ~Gestures() { Modules::UI::Internal::LastActivatedScreenEntry().reset(); }

    void Run(const Script& script) {
        for (const auto& f : script) {
            // All input fields of the frame are written each time, the empty ones too, so a button
            // or finger of the previous frame does not linger.
            auto& pointer = Input::Pointer();
            pointer.Touches = f.Touches;
            pointer.MouseButtonDown = f.MouseDown;
            pointer.MouseButton = f.MouseHeld;
            pointer.MouseButtonUp = f.MouseUp;
            pointer.MousePosition = f.Mouse;
            pointer.Acceleration = f.Acceleration;
            auto screen = std::make_shared<Modules::UI::ScreenInfo>();
            screen->Screen = f.Screen;
            Modules::UI::Internal::LastActivatedScreenEntry() = screen;
            // The order matters: the clock moves, RunFrame turns that into the frame's game time,
            // and then the controller ticks on it. The tick is called by hand because the fixture
            // does not register the controller with the driver.
            Clock.Advance(1.0 / 60.0);
            Driver.RunFrame();
            Controller.Tick();
            if (f.After) f.After();
        }
    }

    ::Platform::ManualClock Clock;
    ::Platform::Engine::FrameDriver Driver{Clock};
    Data::Storage Store;
    GesturesController Controller;
    std::vector<std::string> Events;
    // Declared last and so destroyed first, while the Events that the handlers append to still
    // exist.
    std::vector<::Platform::Reactive::Disposable> Subscriptions;
};

// A 1080 x 1920 canvas whose lower half is the deck's swipe area, with a button over all of it.
struct Canvas {
    Canvas() {
        auto& root = Add("Canvas", {0, 0}, {1080, 1920}, nullptr);
        root.GetGameObject().AddComponent<::Platform::UI::Canvas>();
        Add("Deck", {0, 0}, {1080, 960}, &root).GetGameObject().AddComponent<Modules::UI::SwipableObject>().Context =
            SwipeContext::Deck;
        // Added after the deck area and covering it, so the deck context must be found although
        // the button lies over the same point.
        Button = &Add("Button", {0, 0}, {1080, 1920}, &root).GetGameObject().AddComponent<::Platform::UI::Button>();
        System = &::Platform::Engine::GameObject::Create("EventSystem").AddComponent<::Platform::UI::EventSystem>();
    }
    static ::Platform::UI::RectTransform& Add(const std::string& name, Vector2 at, Vector2 size,
                                              ::Platform::UI::RectTransform* parent) {
        return ::Platform::UI::Testing::AddPlacedRect(name, at, size, parent);
    }
    ::Platform::UI::Button* Button;
    ::Platform::UI::EventSystem* System;
};

TEST(GesturesController, InputScriptsGiveTheirShakesTouchCountsAndSwipes) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Script shaking;
    // The reading flips between 5 and -5 on every frame, far beyond the threshold of 2. 170 frames
    // last about 2.83 s, and with the last shake time starting at 0 a spacing of one second leaves
    // room for two events, not three.
    for (int i = 0; i < 170; ++i) shaking.push_back(Accelerating({i % 2 == 0 ? 5.0f : -5.0f, 0, 0}));
    Script broken;
    // 70 frames last about 1.17 s, so the one-second spacing is over when the real reading of 5
    // arrives. Had a NaN entered the low-pass value, it would stay there, every later comparison
    // with the threshold would be false and the shake would be missing.
    for (int i = 0; i < 70; ++i) broken.push_back(Accelerating({nan, 0, 0}));
    broken.push_back(Accelerating({5.0f, 0, 0}));
    // The third frame has the same two fingers as the second and must raise nothing: only a change
    // of the count is an event.
    Script fingers = {Touching({Finger(TouchPhase::Began, 100)}),
                      Touching({Finger(TouchPhase::Stationary, 100), Finger(TouchPhase::Began, 500, 900, 1)}),
                      Touching({Finger(TouchPhase::Stationary, 100), Finger(TouchPhase::Stationary, 500, 900, 1)}),
                      Touching({Finger(TouchPhase::Stationary, 100)}), Touching({})};
    // Still frames in the middle of a swipe: neither a failure nor a step.
    Script pausing = Drag(100, 40, 3);
    // Index 4 is the lift of the three-move drag, so the still frames go in just before it, at the
    // last position of 220. The move to 400 then lands at index 7, again before the lift, and
    // brings the distance from 120 to 300 px, past the 216 needed.
    pausing.insert(pausing.begin() + 4, 3, Touching({Finger(TouchPhase::Stationary, 220)}));
    pausing.insert(pausing.begin() + 7, Touching({Finger(TouchPhase::Moved, 400)}));
    // The pointer goes from 800 to 550, 250 px to the left. No touch is ever present, so the
    // expected list has a swipe but no finger counts.
    const Script mouse = {Mousing(true, true, false, {800, 900}), Mousing(false, true, false, {700, 900}),
                          Mousing(false, true, false, {550, 900}), Mousing(false, false, true, {550, 900}), Touching({})};

    struct Case {
        std::string Name;
        Script Input;
        std::vector<std::string> Events;
        std::function<void(Gestures&)> Before = {};
    };
    // The slow drag passes 216 px on its 31st move (217 px), about 0.52 s after the touch and just
    // over the limit; with a time scale of 0 the same frames take no game time and do give a
    // swipe. The steep drag goes 40 px up for every 50 across, about 39 degrees against the 27
    // allowed.
    const std::vector<Case> cases = {
        {"a steady shake: at most one event a second", shaking, {"shake", "shake"}},
        {"readings that are not numbers are skipped and the filter keeps its value", broken, {"shake"}},
        {"a second finger gives 2, then 1", fingers, {"touches 1", "touches 2", "touches 1", "touches 0"}},
        {"a swipe on Home", Drag(100, 50, 6), {"touches 1", "swipe right global", "touches 0"}},
        {"a swipe on Deck", Drag(900, -50, 6, ScreenType::Deck), {"touches 1", "swipe left global", "touches 0"}},
        {"a swipe on Bank", Drag(100, 50, 6, ScreenType::Bank), {"touches 1", "swipe right global", "touches 0"}},
        {"none on the main menu", Drag(100, 50, 6, ScreenType::MainMenu), {"touches 1", "touches 0"}},
        {"none with swipes off", Drag(100, 50, 6), {"touches 1", "touches 0"},
         [](Gestures& g) { g.Controller.SetSwipesActive(false); }},
        {"a drag slower than 0.5 s", Drag(100, 7, 40), {"touches 1", "touches 0"}},
        {"the same drag while game time stands still", Drag(100, 7, 40), {"touches 1", "swipe right global", "touches 0"},
         [](Gestures& g) { g.Driver.SetTimeScale(0.0f); }},
        {"a drag that turns back", Then(Drag(500, 20, 4), {}), {"touches 1", "touches 0"}},
        {"a drag too steep", Drag(100, 50, 6, ScreenType::Home, 40), {"touches 1", "touches 0"}},
        {"a pause mid-swipe", pausing, {"touches 1", "swipe right global", "touches 0"}},
        {"one swipe per gesture however far it goes", Drag(0, 100, 9), {"touches 1", "swipe right global", "touches 0"}},
        {"the mouse stands in without touches", mouse, {"swipe left global"}},
        {"two swipes in a row", Then(Drag(100, 50, 6), Drag(900, -50, 6)),
         {"touches 1", "swipe right global", "touches 0", "touches 1", "swipe left global", "touches 0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new fixture for each case, so that the filter value, the last shake time and the
        // finger count start afresh.
        Gestures gestures;
        // Runs when the settings are already in place but before the first frame.
        if (c.Before) c.Before(gestures);
        gestures.Run(c.Input);
        EXPECT_EQ(gestures.Events, c.Events);
    }
}

// The finger goes 120 px right to 620 and then back to 240, which is 260 px left of its start and
// within the time limit. Measured from the start alone that would be a left swipe, so the empty
// result shows that the turn itself ended the attempt.
TEST(GesturesController, ADragThatTurnsBackIsDroppedBeforeItReachesTheLength) {
    Gestures gestures;
    Script script = {Touching({Finger(TouchPhase::Began, 500)})};
    for (float x : {540.f, 580.f, 620.f, 560.f, 480.f, 400.f, 320.f, 240.f}) script.push_back(Touching({Finger(TouchPhase::Moved, x)}));
    script.push_back(Touching({Finger(TouchPhase::Ended, 240)}));
    script.push_back(Touching({}));
    gestures.Run(script);
    EXPECT_EQ(gestures.Events, (std::vector<std::string>{"touches 1", "touches 0"}));
}

TEST(GesturesController, TheContextComesFromTheAreaUnderTheFingerAndButtonsAreDeadOnlyWhileTheSwipeLasts) {
    Gestures gestures;
    Canvas canvas;
    // A height of 400 lies inside the deck area, which ends at 960; the second drag below, at
    // 1500, lies above it and must give the global context.
    Script deck = Drag(100, 50, 6, ScreenType::Home, 0, 400);
    // Recognised on the fifth move (250 px): from then to the lift the button takes nothing.
    for (int i = 0; i <= 6; ++i) {
        const bool recognised = i >= 5;
        // Clicked after the tick of each frame, so the fifth move already finds the button dead in
        // the frame that recognises the swipe.
        deck[i].After = [&, recognised] { EXPECT_EQ(canvas.Button->Click(), !recognised) << "frame " << &deck; };
    }
    deck[7].After = [&] { EXPECT_TRUE(canvas.Button->Click()) << "alive after the lift"; };
    gestures.Run(Then(deck, Drag(100, 50, 6, ScreenType::Home, 0, 1500)));
    EXPECT_EQ(gestures.Events, (std::vector<std::string>{"touches 1", "swipe right deck", "touches 0", "touches 1",
                                                         "swipe right global", "touches 0"}));
    EXPECT_TRUE(canvas.System->Enabled());
}

TEST(GesturesController, ASceneChangeMidSwipeLeavesNothingToSwitchBackOn) {
    Gestures gestures;
    Canvas canvas;
    Script script = Drag(100, 50, 8, ScreenType::Home, 0, 1500);
    // The swipe was recognised at frame 5, so here the event system is already off and goes away
    // while the controller still refers to it.
    script[6].After = [&] {
        ASSERT_FALSE(canvas.System->Enabled());
        ::Platform::Engine::DestroyImmediate(&canvas.System->GetGameObject());
    };
    ::Platform::UI::EventSystem* next = nullptr;
    // The new scene's event system appears with the finger still down: one more move and the lift
    // follow, and neither may switch it off.
    script[7].After = [&] {
        next = &::Platform::Engine::GameObject::Create("NextEventSystem").AddComponent<::Platform::UI::EventSystem>();
    };
    gestures.Run(script);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->Enabled());
    // Checked besides the object's own flag, because the pointer must work again although the
    // system that was switched off no longer exists.
    EXPECT_TRUE(::Platform::UI::EventSystem::PointerEnabled());
    EXPECT_EQ(gestures.Events, (std::vector<std::string>{"touches 1", "swipe right global", "touches 0"}));
}

// Every case runs a drag that gives a swipe with valid settings, so a missing swipe is due to the
// settings alone. The finger counts must still come: bad settings stop swipes, not the rest of the
// controller.
TEST(GesturesController, SettingsThatCannotMakeASwipeTurnSwipesOffWithOneWarning) {
    struct Case {
        std::string Name;
        double Length, Duration, Offset;
        bool Missing = false;
        std::size_t Warnings = 1;
    };
    const std::vector<Case> cases = {
        {"no length", 0, 0.5, 0.3}, {"negative duration", 0.2, -1, 0.3}, {"no offset", 0.2, 0.5, 0},
        {"no settings at all", 0, 0, 0, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Data::Storage store;
        if (!c.Missing)
            store.AddFileBinary("uiSettings", Obj({{"id", 1},
                                                   {"minSwipeLength", Amf(c.Length)},
                                                   {"maxSwipeDuration", Amf(c.Duration)},
                                                   {"maxSwipeHorizontalOffset", Amf(c.Offset)}}));
        ::Platform::LogCapture log;
        // Built after the log capture, because SetStorage runs in this constructor and that is
        // where the warning is given.
        Gestures gestures(&store);
        gestures.Run(Drag(100, 50, 6));
        EXPECT_EQ(gestures.Events, (std::vector<std::string>{"touches 1", "touches 0"}));
        // A store without the settings is a normal state and warns 0 times; a value that is zero
        // or negative warns once.
        EXPECT_EQ(log.Texts(::Platform::LogLevel::Warning).size(), c.Warnings);
    }
}

}  // namespace
}  // namespace ORV::Project
