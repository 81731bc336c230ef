#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "platform/animation/animation_clip.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/game_object.h"
#include "platform/log/log.h"
#include "platform/time/clock.h"
#include "ui/binding/reference_view.h"
#include "ui/states/visual_states.h"

namespace {

using Platform::Animation::AnimationClip;
using Platform::Animation::AnimationCurve;
using Platform::Animation::ClipProperty;

constexpr int ViewCount = 200;

// 200 views, each with a state processor and a tree of five states; `running` of them keep a
// looping clip going. Measures one frame of the driver (which updates every view) and reports
// the allocations per frame. Goals: idle views cost near nothing (all 200 under 20 us a frame),
// no allocation per frame in steady state.
void StatesFrame(benchmark::State& state, int running) {
    Platform::NullLogSink quiet;
    Platform::Log::SetSink(&quiet);
    Modules::UI::InstallVisualStates();
    Platform::ManualClock clock;
    Platform::Engine::FrameDriver driver(clock);
    auto clip = std::make_shared<AnimationClip>(
        "pulse", std::vector<Platform::Animation::ClipCurve>{{"", ClipProperty::LocalScaleX, AnimationCurve({{0, 1}, {0.4f, 1.2f}, {0.8f, 1}})}},
        std::vector<Platform::Animation::AnimationEvent>{}, true);
    std::vector<Modules::UI::ReferenceView*> views;
    for (int i = 0; i < ViewCount; ++i) {
        auto& object = Platform::Engine::GameObject::Create("View");
        auto& view = object.AddComponent<Modules::UI::ReferenceView>();
        for (int role = 1; role <= 5; ++role) {
            Modules::UI::StateReference s;
            s.Role = static_cast<Modules::UI::StateRole>(role);
            s.Node.HasParent = role > 1;
            s.Node.ParentRole = static_cast<Modules::UI::StateRole>(role - 1);
            if (role == 5) {
                Modules::UI::StateDescription change;
                change.Type = Modules::UI::StateDescriptionTargetType::Animation;
                change.AnimationClip = clip;
                change.AnimationTarget = object;
                s.Description.push_back(change);
            }
            view.States.push_back(s);
        }
        views.push_back(&view);
    }
    for (int i = 0; i < running; ++i) views[static_cast<std::size_t>(i)]->ApplyState(views[static_cast<std::size_t>(i)]->States.back());
    auto frame = [&] {
        clock.Advance(1.0 / 60.0);
        driver.RunFrame();
    };
    for (int i = 0; i < 120; ++i) frame();
    const auto before = Bench::AllocationCount();
    for (auto _ : state) frame();
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
    Platform::Log::SetSink(nullptr);
}

void BM_TwoHundredIdleViewsFrame(benchmark::State& state) { StatesFrame(state, 0); }
BENCHMARK(BM_TwoHundredIdleViewsFrame);

void BM_TwoHundredViewsWithARunningClipFrame(benchmark::State& state) { StatesFrame(state, ViewCount); }
BENCHMARK(BM_TwoHundredViewsWithARunningClipFrame);

// An empty frame of the driver, to tell the views' share from the loop's own.
void BM_EmptyFrame(benchmark::State& state) {
    Platform::ManualClock clock;
    Platform::Engine::FrameDriver driver(clock);
    for (auto _ : state) {
        clock.Advance(1.0 / 60.0);
        driver.RunFrame();
    }
}
BENCHMARK(BM_EmptyFrame);

}  // namespace
