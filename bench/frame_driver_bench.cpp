/*
 * Registers a varying number of tickables with one frame driver, then times RunFrame alone and
 * reports heap allocations per frame beside the time.
 */
#include <benchmark/benchmark.h>

#include "bench/support/alloc_counter.h"
#include "platform/engine/frame_driver.h"

namespace {

struct Counter : Platform::Engine::ITickable {
    int Ticks = 0;
    void Tick() override { benchmark::DoNotOptimize(++Ticks); }
};

// Cost of one frame of the driver with a number of trivial tickables.
void BM_FrameWithTickables(benchmark::State& state) {
    Platform::ManualClock clock;
    Platform::Engine::FrameDriver driver(clock);
    std::vector<Counter> tickables(static_cast<std::size_t>(state.range(0)));
    // The vector has its full size before the first registration, because growing it afterwards
    // would move the counters the driver was given.
    for (auto& t : tickables) driver.AddTickable(t);
    auto before = Bench::AllocationCount();
    for (auto _ : state) driver.RunFrame();
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FrameWithTickables)->Arg(1)->Arg(100)->Arg(10000);

}  // namespace
