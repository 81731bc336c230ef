/*
 * Measures one frame of a widget that plays a tween sequence, and the allocations that frame
 * makes. A manual clock is moved by 1/60 s, then the frame driver runs the components, so the
 * animation's time doesn't depend on the machine's speed. The sequence is played again as soon as
 * it stops, which keeps each measured frame busy.
 */
#include <benchmark/benchmark.h>

#include "bench/support/alloc_counter.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/game_object.h"
#include "platform/time/clock.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui/tween/tween_animation.h"

namespace {

using Modules::UI::AnimType;

// One frame of a widget whose player runs a sequence of the twelve step kinds, restarted
// whenever it ends; goal: no allocation per frame once it runs.
void BM_TwelveStepTweenFrame(benchmark::State& state) {
    Platform::ManualClock clock;
    Platform::Engine::FrameDriver driver(clock);
    auto& object = Platform::Engine::GameObject::Create("Panel");
    auto& rect = object.AddComponent<Platform::UI::RectTransform>();
    auto& group = object.AddComponent<Platform::UI::CanvasGroup>();
    auto& image = object.AddComponent<Platform::UI::Image>();
    auto& player = object.AddComponent<Modules::UI::TweenAnimation>();
    Modules::UI::Sequence sequence;
    for (int type = 0; type < 12; ++type) {
        Modules::UI::SequenceItem item;
        // Relies on the step kinds having the values 0 to 11.
        item.Type = static_cast<AnimType>(type);
        item.Duration = 0.05f;
        item.ChangeImageAlpha.Image = &image;
        item.CanvasGroupAlpha.Item = &group;
        // Each item gets the targets of all kinds, whatever its own type, so the loop needs no
        // case per type.
        for (auto* ref : {&item.RectPosY.Item, &item.RectPosX.Item, &item.RectWidth.Item, &item.RectHeight.Item,
                          &item.Scale.Item, &item.Top.Item, &item.Anchors.Item, &item.Pivot.Item,
                          &item.RectWidthPos.Item}) {
            *ref = &rect;
        }
        item.RectPosX.To = item.RectPosY.To = item.RectWidth.To = item.Scale.To = 1.0f;
        sequence.Items.push_back(item);
    }
    player.Sequences.push_back(sequence);
    player.PlayAll();
    auto frame = [&] {
        clock.Advance(1.0 / 60.0);
        driver.RunFrame();
        if (!player.IsPlaying()) player.PlayAll();
    };
    // Warms up for 120 / 60 = 2 s of clock time, while the steps' durations add up to 12 * 0.05 =
    // 0.6 s. First-run allocations thus fall before the count is read.
    for (int i = 0; i < 120; ++i) frame();
    const auto before = Bench::AllocationCount();
    for (auto _ : state) frame();
    benchmark::DoNotOptimize(rect.AnchoredPosition());
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_TwelveStepTweenFrame);

}  // namespace
