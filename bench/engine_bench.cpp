#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/alloc_counter.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/game_object.h"

namespace {

using namespace Platform::Engine;

struct Spinner : ComponentOf<Spinner> {
    int Frames = 0;
    void Update() override { benchmark::DoNotOptimize(++Frames); }
};

Routine EveryFrame(int* counter) {
    for (;;) {
        ++*counter;
        co_yield NextFrame();
    }
}

Routine Sleeper() {
    for (;;) co_yield WaitForSeconds(3600.0);
}

void ReportAllocations(benchmark::State& state, std::uint64_t before) {
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
}

// Frame-loop cost with that many running components, each with an update callback.
void BM_FrameWithComponentUpdates(benchmark::State& state) {
    Platform::ManualClock clock;
    FrameDriver driver(clock);
    for (int i = 0; i < state.range(0); ++i) GameObject::Create("unit").AddComponent<Spinner>();
    driver.RunFrame();
    const auto before = Bench::AllocationCount();
    for (auto _ : state) {
        clock.Advance(1.0 / 60.0);
        driver.RunFrame();
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_FrameWithComponentUpdates)->Arg(100)->Arg(10000);

// Cost per frame of routines that resume every frame.
void BM_FrameWithRunningRoutines(benchmark::State& state) {
    Platform::ManualClock clock;
    FrameDriver driver(clock);
    int counter = 0;
    for (int i = 0; i < state.range(0); ++i) driver.Routines().Start(EveryFrame(&counter));
    driver.RunFrame();
    const auto before = Bench::AllocationCount();
    for (auto _ : state) {
        clock.Advance(1.0 / 60.0);
        driver.RunFrame();
    }
    benchmark::DoNotOptimize(counter);
    ReportAllocations(state, before);
}
BENCHMARK(BM_FrameWithRunningRoutines)->Arg(1000);

// Cost per frame of routines that are only checked (waiting on seconds that have not passed).
void BM_FrameWithWaitingRoutines(benchmark::State& state) {
    Platform::ManualClock clock;
    FrameDriver driver(clock);
    for (int i = 0; i < state.range(0); ++i) driver.Routines().Start(Sleeper());
    driver.RunFrame();
    const auto before = Bench::AllocationCount();
    for (auto _ : state) {
        clock.Advance(1.0 / 60.0);
        driver.RunFrame();
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_FrameWithWaitingRoutines)->Arg(1000);

// What a Ref copy costs outside Instantiate, where it only checks that no copy is running.
void BM_CopyRef(benchmark::State& state) {
    auto object = GameObject::CreateTemplate("target");
    const Ref<GameObject> original(*object);
    for (auto _ : state) {
        Ref<GameObject> copy = original;
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_CopyRef);

// A screen of that many children whose root holds a reference to each.
struct Screen : ComponentOf<Screen> {
    std::vector<Ref<GameObject>> Parts;
};

void BM_InstantiateTemplateWithReferences(benchmark::State& state) {
    Platform::ManualClock clock;
    FrameDriver driver(clock);
    auto prefab = GameObject::CreateTemplate("screen");
    auto& screen = prefab->AddComponent<Screen>();
    for (int i = 0; i < state.range(0); ++i) screen.Parts.emplace_back(GameObject::Create("part", &prefab->GetTransform()));
    for (auto _ : state) {
        GameObject& copy = Instantiate(*prefab);
        benchmark::DoNotOptimize(copy.GetComponent<Screen>()->Parts.back().Get());
        DestroyImmediate(&copy);
    }
}
BENCHMARK(BM_InstantiateTemplateWithReferences)->Arg(10)->Arg(100);

}  // namespace
