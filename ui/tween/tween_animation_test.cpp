/*
 * Runs TweenAnimation components on a hand-moved clock and compares widget properties frame by
 * frame with expected values. A test builds a Widget, fills a Sequence with items from MakeStep,
 * moves it into the player and starts it. The fixture's Step then advances the clock and runs a
 * frame, in which the player's Update does the work. TweenProgress is also checked alone, and
 * RunScript samples a long mixed sequence twice to show that equal input gives equal values.
 */
#include "ui/tween/tween_animation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

#include "platform/context/fresh_context_per_test.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/game_object.h"
#include "platform/time/clock.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui/tween/tween_progress.h"

namespace Modules::UI {
namespace {

[[maybe_unused]] const bool installed = Platform::Testing::InstallFreshContextPerTest();

using Platform::Engine::GameObject;
using Platform::Math::Vector2;

// One widget with every property a step can drive, and its player.
struct Widget {
    // Declared first because the initialisers below add their components to it.
    GameObject& Object = GameObject::Create("Panel");
    Platform::UI::RectTransform& Rect = Object.AddComponent<Platform::UI::RectTransform>();
    Platform::UI::CanvasGroup& Group = Object.AddComponent<Platform::UI::CanvasGroup>();
    Platform::UI::Image& Image = Object.AddComponent<Platform::UI::Image>();
    TweenAnimation& Player = Object.AddComponent<TweenAnimation>();
};

struct Tweens : ::testing::Test {
    Platform::ManualClock Clock;
    Platform::Engine::FrameDriver Driver{Clock};
    // The default of 0.25 s adds up exactly in binary, so a 1 s step ends on its fourth frame and
    // not one later.
    void Step(double seconds = 0.25) {
        Clock.Advance(seconds);
        Driver.RunFrame();
    }
};

// Builds an item whose playable set points at w. A null set leaves the playables alone, which is
// enough for Delay; calling an empty std::function would throw.
SequenceItem MakeStep(AnimType type, float duration, std::function<void(SequenceItem&, Widget&)> set, Widget& w) {
    SequenceItem item;
    item.Type = type;
    item.Duration = duration;
    if (set) set(item, w);
    return item;
}

// PlayAll itself must show the start value, before any frame runs; the player must report playing
// until the fourth frame and be idle after it.
TEST_F(Tweens, EveryStepTypeDrivesItsPropertyFromStartToEnd) {
    struct Case {
        AnimType Type;
        std::function<void(SequenceItem&, Widget&)> Set;
        std::function<float(Widget&)> Read;
        // After Play, then after each frame of a quarter of the step.
        std::vector<float> Values;
    };
    const std::vector<float> ramp{0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    // Read folds what a step writes into one float. Scale multiplies the three axes, so a quarter
    // of the way gives 0.25 * 0.25 * 1 = 0.0625 with z untouched. Anchors sums 0.25 + 0.75 = 1.
    // Pivot weighs y double, so {0, 1} reads 2 where a swapped {1, 0} would read 1. Anchors and
    // Pivot do not ramp: they hold their target from the first play.
    const Case cases[] = {
        {AnimType::Delay, nullptr, [](Widget& w) { return w.Group.Alpha; }, {1.0f, 1.0f, 1.0f, 1.0f, 1.0f}},
        {AnimType::ChangeImageAlpha,
         [](SequenceItem& s, Widget& w) { s.ChangeImageAlpha.Image = &w.Image; s.ChangeImageAlpha.To = 1.0f; },
         [](Widget& w) { return w.Image.Color().A; }, ramp},
        {AnimType::RectPosY, [](SequenceItem& s, Widget& w) { s.RectPosY.Item = &w.Rect; s.RectPosY.To = 1.0f; },
         [](Widget& w) { return w.Rect.AnchoredPosition().Y; }, ramp},
        {AnimType::CanvasGroupAlpha,
         [](SequenceItem& s, Widget& w) { s.CanvasGroupAlpha.Item = &w.Group; s.CanvasGroupAlpha.From = 1.0f; },
         [](Widget& w) { return w.Group.Alpha; }, {1.0f, 0.75f, 0.5f, 0.25f, 0.0f}},
        {AnimType::RectPosX, [](SequenceItem& s, Widget& w) { s.RectPosX.Item = &w.Rect; s.RectPosX.To = 1.0f; },
         [](Widget& w) { return w.Rect.AnchoredPosition().X; }, ramp},
        {AnimType::RectWidth, [](SequenceItem& s, Widget& w) { s.RectWidth.Item = &w.Rect; s.RectWidth.To = 1.0f; },
         [](Widget& w) { return w.Rect.SizeDelta().X; }, ramp},
        {AnimType::RectHeight, [](SequenceItem& s, Widget& w) { s.RectHeight.Item = &w.Rect; s.RectHeight.To = 1.0f; },
         [](Widget& w) { return w.Rect.SizeDelta().Y; }, ramp},
        {AnimType::Scale, [](SequenceItem& s, Widget& w) { s.Scale.Item = &w.Rect; s.Scale.To = 1.0f; },
         [](Widget& w) { return w.Rect.LocalScale().X * w.Rect.LocalScale().Y * w.Rect.LocalScale().Z; },
         {0.0f, 0.0625f, 0.25f, 0.5625f, 1.0f}},
        {AnimType::Top, [](SequenceItem& s, Widget& w) { s.Top.Item = &w.Rect; s.Top.To = 1.0f; },
         [](Widget& w) { return -w.Rect.OffsetMax().Y; }, ramp},
        {AnimType::Anchors,
         [](SequenceItem& s, Widget& w) {
             s.Anchors.Item = &w.Rect;
             s.Anchors.AnchorMin = {0.25f, 0.0f};
             s.Anchors.AnchorMax = {0.75f, 1.0f};
         },
         [](Widget& w) { return w.Rect.AnchorMin().X + w.Rect.AnchorMax().X; }, {1.0f, 1.0f, 1.0f, 1.0f, 1.0f}},
        {AnimType::Pivot, [](SequenceItem& s, Widget& w) { s.Pivot.Item = &w.Rect; s.Pivot.PivotVector = {0.0f, 1.0f}; },
         [](Widget& w) { return w.Rect.Pivot().X + 2.0f * w.Rect.Pivot().Y; }, {2.0f, 2.0f, 2.0f, 2.0f, 2.0f}},
        {AnimType::RectWidthPos,
         [](SequenceItem& s, Widget& w) { s.RectWidthPos.Item = &w.Rect; s.RectWidthPos.To = 0.5f; },
         [](Widget& w) { return w.Rect.AnchoredPosition().X; }, {0.0f, 12.5f, 25.0f, 37.5f, 50.0f}},
    };
    for (const Case& c : cases) {
        // Each row gets its own widget, so a property left changed by one type cannot satisfy
        // another.
        Widget w;
        // Alpha starts at 1, so the 0 that the image row reads after PlayAll must come from the
        // step.
        w.Image.SetColor({0.5f, 0.25f, 0.125f, 1.0f});
        Sequence sequence;
        sequence.Items.push_back(MakeStep(c.Type, 1.0f, c.Set, w));
        w.Player.Sequences.push_back(std::move(sequence));
        w.Player.PlayAll();
        std::vector<float> values{c.Read(w)};
        for (int frame = 0; frame < 4; ++frame) {
            EXPECT_TRUE(w.Player.IsPlaying()) << static_cast<int>(c.Type);
            Step();
            values.push_back(c.Read(w));
        }
        ASSERT_EQ(values.size(), c.Values.size());
        for (std::size_t i = 0; i < values.size(); ++i) {
            EXPECT_NEAR(values[i], c.Values[i], 1e-6f) << "type " << static_cast<int>(c.Type) << " at " << i;
        }
        EXPECT_FALSE(w.Player.IsPlaying()) << static_cast<int>(c.Type);
        EXPECT_EQ(w.Image.Color().R, 0.5f) << "alpha steps keep the colour";
        EXPECT_EQ(w.Rect.LocalScale().Z, 1.0f) << "scale steps keep z";
        // Widget holds only references, so leaving the scope destroys nothing; the object has to
        // be removed explicitly.
        Platform::Engine::DestroyImmediate(&w.Object);
    }
}

TEST_F(Tweens, ANextStepStartsInTheFrameItsPredecessorEndedAndDropsTheRest) {
    Widget w;
    Sequence sequence;
    sequence.Items.push_back(MakeStep(AnimType::CanvasGroupAlpha, 0.5f, [](SequenceItem& s, Widget& x) {
        s.CanvasGroupAlpha.Item = &x.Group;
        s.CanvasGroupAlpha.From = 1.0f;
    }, w));
    sequence.Items.push_back(MakeStep(AnimType::RectPosY, 0.5f, [](SequenceItem& s, Widget& x) {
        s.RectPosY.Item = &x.Rect;
        s.RectPosY.To = 10.0f;
    }, w));
    w.Player.Sequences.push_back(std::move(sequence));
    w.Player.PlayAll();
    struct Frame {
        float Alpha, Y;
        bool Playing;
    };
    // Frames of 0.2 s: the first step ends at 0.6 (0.1 late); the second runs from 0.6.
    const Frame frames[] = {{0.6f, 0.0f, true}, {0.2f, 0.0f, true}, {0.0f, 0.0f, true},
                            {0.0f, 4.0f, true}, {0.0f, 8.0f, true}, {0.0f, 10.0f, false}};
    // The second step counts from 0.6, not 0.5: at 0.8 it has run 0.2 of its 0.5 s and Y is 10 *
    // 0.4 = 4. At 1.2 it is past its end and is held at 10.
    for (const Frame& f : frames) {
        Step(0.2);
        EXPECT_NEAR(w.Group.Alpha, f.Alpha, 1e-6f);
        EXPECT_NEAR(w.Rect.AnchoredPosition().Y, f.Y, 1e-5f);
        EXPECT_EQ(w.Player.IsPlaying(), f.Playing);
    }
}

TEST_F(Tweens, ADelayOnlyWaitsItsDuration) {
    Widget w;
    Sequence sequence;
    sequence.Items.push_back(MakeStep(AnimType::Delay, 0.5f, nullptr, w));
    w.Player.Sequences.push_back(std::move(sequence));
    w.Player.PlayAll();
    const Vector2 position = w.Rect.AnchoredPosition();
    Step(0.25);
    EXPECT_TRUE(w.Player.IsPlaying());
    Step(0.25);
    EXPECT_FALSE(w.Player.IsPlaying());
    EXPECT_EQ(w.Rect.AnchoredPosition(), position);
    EXPECT_EQ(w.Group.Alpha, 1.0f);
}

TEST_F(Tweens, AStepOfNoDurationEndsOnItsFirstUpdateAtItsEndValue) {
    // NaN is neither above nor below 0, so it takes the same path as no duration.
    for (float duration : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        Widget w;
        Sequence sequence;
        sequence.Items.push_back(MakeStep(AnimType::CanvasGroupAlpha, duration, [](SequenceItem& s, Widget& x) {
            s.CanvasGroupAlpha.Item = &x.Group;
            s.CanvasGroupAlpha.To = 0.5f;
        }, w));
        w.Player.Sequences.push_back(std::move(sequence));
        w.Player.PlayAll();
        Step(0.0);
        EXPECT_EQ(w.Group.Alpha, 0.5f) << duration;
        EXPECT_FALSE(w.Player.IsPlaying()) << duration;
        Platform::Engine::DestroyImmediate(&w.Object);
    }
}

TEST(TweenProgressTest, ADurationOfZeroOrLessIsOverAtOnce) {
    struct Case {
        double Elapsed;
        float Duration;
        float Progress;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Inside the range progress is plain division, 0.5 / 2 = 0.25. Outside it is clamped: -1 s
    // gives 0, which the deck player relies on for cards that have not started, and 3 s gives 1.
    const Case cases[] = {{0.0, 0.0f, 1.0f}, {0.3, 0.0f, 1.0f}, {0.0, -2.0f, 1.0f}, {0.5, -2.0f, 1.0f},
                          {0.0, nan, 1.0f},  {0.5, 2.0f, 0.25f}, {-1.0, 2.0f, 0.0f}, {3.0, 2.0f, 1.0f}};
    for (const Case& c : cases) EXPECT_EQ(TweenProgress(c.Elapsed, c.Duration), c.Progress) << c.Elapsed << " " << c.Duration;
}

TEST_F(Tweens, AStartTakenFromTheRectangleIsFixedAtTheFirstPlay) {
    Widget w;
    w.Rect.SetAnchoredPosition({30.0f, 5.0f});
    Sequence sequence;
    sequence.Items.push_back(MakeStep(AnimType::RectPosX, 0.5f, [](SequenceItem& s, Widget& x) {
        s.RectPosX.Item = &x.Rect;
        // With HasFrom off, the -100 below must be ignored and the rectangle's own 30 used.
        s.RectPosX.HasFrom = false;
        s.RectPosX.From = -100.0f;
        s.RectPosX.To = 10.0f;
    }, w));
    w.Player.Sequences.push_back(std::move(sequence));
    // The second run begins with the rectangle at 10, where the first left it, yet must start at
    // 30 again; halfway is 30 - 20 * 0.5 = 20.
    for (int run = 0; run < 2; ++run) {
        w.Player.PlayAll();
        EXPECT_EQ(w.Rect.AnchoredPosition(), (Vector2{30.0f, 5.0f})) << "run " << run;
        Step(0.25);
        EXPECT_EQ(w.Rect.AnchoredPosition().X, 20.0f) << "run " << run;
        Step(0.25);
        EXPECT_EQ(w.Rect.AnchoredPosition().X, 10.0f);
    }
}

TEST_F(Tweens, SequencesStartByNameAndStopWhereTheyStand) {
    Widget w;
    for (const char* name : {"Show", "Hide", "Show"}) {
        Sequence sequence;
        sequence.Name = name;
        sequence.Items.push_back(MakeStep(AnimType::Delay, 1.0f, nullptr, w));
        w.Player.Sequences.push_back(std::move(sequence));
    }
    w.Player.PlaySequence("show");
    EXPECT_FALSE(w.Player.IsPlaying()) << "names match exactly";
    w.Player.PlaySequence("Show");
    EXPECT_TRUE(w.Player.Sequences[0].IsPlaying());
    EXPECT_FALSE(w.Player.Sequences[1].IsPlaying());
    EXPECT_TRUE(w.Player.Sequences[2].IsPlaying());

    Sequence fade;
    fade.Items.push_back(MakeStep(AnimType::CanvasGroupAlpha, 1.0f, [](SequenceItem& s, Widget& x) {
        s.CanvasGroupAlpha.Item = &x.Group;
        s.CanvasGroupAlpha.From = 1.0f;
    }, w));
    // Replacing the list drops the Show sequences that are still playing, so IsPlaying speaks for
    // the fade alone.
    w.Player.Sequences = {std::move(fade)};
    w.Player.PlayAll();
    Step(0.5);
    w.Player.StopAll();
    // Time passes after the stop, and alpha has to stay at the 0.5 it had reached.
    Step(0.25);
    EXPECT_EQ(w.Group.Alpha, 0.5f);
    EXPECT_FALSE(w.Player.IsPlaying());
    w.Player.PlayAll();
    EXPECT_EQ(w.Group.Alpha, 1.0f) << "playing again starts from the first step's start";
}

TEST_F(Tweens, RealTimeDrivesThemWhenTheGameClockStandsAndADisabledPlayerJumpsAhead) {
    Widget w;
    Sequence sequence;
    sequence.Items.push_back(MakeStep(AnimType::RectWidth, 1.0f, [](SequenceItem& s, Widget& x) {
        s.RectWidth.Item = &x.Rect;
        s.RectWidth.To = 100.0f;
    }, w));
    w.Player.Sequences.push_back(std::move(sequence));
    // Game time stands from here on; the width still grows, since sequences read the real-time
    // clock.
    Driver.SetTimeScale(0.0f);
    w.Player.PlayAll();
    Step(0.25);
    EXPECT_EQ(w.Rect.SizeDelta().X, 25.0f);
    w.Player.SetEnabled(false);
    // No Update reaches the disabled player, but 0.25 s go by, so the next enabled frame finds
    // 0.75 s since the start and jumps from 25 to 75.
    Step(0.25);
    EXPECT_EQ(w.Rect.SizeDelta().X, 25.0f);
    w.Player.SetEnabled(true);
    Step(0.25);
    EXPECT_EQ(w.Rect.SizeDelta().X, 75.0f);
}

// Every step type in one sequence, and a second sequence beside it, sampled each frame.
std::vector<float> RunScript() {
    // Clock, driver and widget are local, so each call starts the script from a new clock.
    Platform::ManualClock clock;
    Platform::Engine::FrameDriver driver(clock);
    Widget w;
    Sequence all;
    const float from = 3.0f, to = -7.0f;
    // The casts cover the AnimType values 0 to 11; a new type needs a higher bound to be sampled.
    for (int type = 0; type < 12; ++type) {
        SequenceItem item;
        item.Type = static_cast<AnimType>(type);
        // From 0.1 s up to 0.87 s, 5.82 s in all.
        item.Duration = 0.1f + 0.07f * static_cast<float>(type);
        item.ChangeImageAlpha.Image = &w.Image;
        item.CanvasGroupAlpha.Item = &w.Group;
        for (auto* p : {&item.RectPosY.Item, &item.RectPosX.Item, &item.RectWidth.Item, &item.RectHeight.Item,
                        &item.Scale.Item, &item.Top.Item, &item.Anchors.Item, &item.Pivot.Item, &item.RectWidthPos.Item}) {
            *p = &w.Rect;
        }
        item.ChangeImageAlpha.From = item.CanvasGroupAlpha.From = item.RectPosY.From = item.RectPosX.From = from;
        item.RectWidth.From = item.RectHeight.From = item.Scale.From = item.Top.From = item.RectWidthPos.From = from;
        item.ChangeImageAlpha.To = item.CanvasGroupAlpha.To = item.RectPosY.To = item.RectPosX.To = to;
        item.RectWidth.To = item.RectHeight.To = item.Scale.To = item.Top.To = item.RectWidthPos.To = to;
        item.Anchors.AnchorMin = {0.1f, 0.2f};
        item.Anchors.AnchorMax = {0.9f, 0.8f};
        item.Pivot.PivotVector = {0.3f, 0.7f};
        all.Items.push_back(item);
    }
    w.Player.Sequences.push_back(all);
    std::vector<float> values;
    w.Player.PlayAll();
    // The sequence ends well before 400 frames, which last over 7 s; the cap keeps one that never
    // ends from hanging the test.
    for (int frame = 0; frame < 400 && w.Player.IsPlaying(); ++frame) {
        // Frame lengths cycle through seven values from about 16.7 to 22.7 ms, taken from the
        // frame number alone, so both runs see the same times.
        clock.Advance(1.0 / 60.0 + 0.001 * (frame % 7));
        driver.RunFrame();
        const auto& r = w.Rect;
        for (float v : {w.Image.Color().A, w.Group.Alpha, r.AnchoredPosition().X, r.AnchoredPosition().Y,
                        r.SizeDelta().X, r.SizeDelta().Y, r.LocalScale().X, r.OffsetMax().Y, r.AnchorMin().X,
                        r.AnchorMax().Y, r.Pivot().X}) {
            values.push_back(v);
        }
    }
    return values;
}

TEST(TweenDeterminism, TwoRunsOfOneScriptGiveTheSameValuesFrameByFrame) {
    const std::vector<float> first = RunScript();
    const std::vector<float> second = RunScript();
    // Two empty lists would be equal too; this asks for more than 100 frames of eleven values.
    ASSERT_GT(first.size(), 11u * 100u);
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        // Compares bits: unlike ==, this tells 0 from -0 and lets identical NaNs pass.
        ASSERT_EQ(std::memcmp(&first[i], &second[i], sizeof(float)), 0) << "value " << i;
    }
}

}  // namespace
}  // namespace Modules::UI
