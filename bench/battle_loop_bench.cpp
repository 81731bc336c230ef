// The frame loop: one round frame of a 150-unit fight in its steady state (walking, melee, castle
// hits; the hits do no harm, so nobody dies), with the allocations per frame; the same fight from
// 10 to 1,200 units, with the cost per frame and per unit (the time column is per frame, `unit`
// the seconds per unit and frame), which shows how the frame grows with the units; a whole 60-second
// round of 40 units simulated in one catch-up; and a whole 3-minute round of 150 units that keep
// fighting, frame by frame. The fakes count instead of recording, and the views show nothing, so
// the loop is measured and not the recorder.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "battle/loop/testing/loop_field.h"
#include "bench/support/alloc_counter.h"
#include "platform/log/log.h"

namespace {

using namespace ORV::Battle;

// Hits of `damage`: 0 keeps every fighter alive (a card's own hit points cap what the unit gets).
void Place(Testing::LoopField& field, std::int32_t perSide, std::int32_t hp, std::int32_t damage) {
    const ServerData::Cards* cards[] = {&field.Card(ServerData::CardType::Unit, 1, damage, 1.5f),
                                        &field.Card(ServerData::CardType::Unit, 2, damage, 2),
                                        &field.Card(ServerData::CardType::Unit, 1, damage, 3)};
    for (std::int32_t i = 0; i < perSide; ++i) {
        const std::int32_t col = i % 6;
        const std::int32_t row = (i / 6) % 3;
        field.Add({.Id = 1 + i, .Team = Logic::Team::Blue, .Cell = {row, col}, .Card = cards[i % 3], .Hp = hp});
        field.Add({.Id = 1001 + i, .Team = Logic::Team::Red, .Cell = {7 - row, col}, .Card = cards[(i + 1) % 3], .Hp = hp});
    }
}

// Ticks with the clock one millisecond on at a time until the next frame ran.
void NextFrame(Testing::LoopField& field) {
    const std::int32_t frame = field.Frame();
    while (field.Frame() == frame) field.TickAt(field.Field.Clock.Now + 1);
}

void BM_LoopFrameOf150Units(benchmark::State& s) {
    Platform::NullLogSink quiet;
    Platform::ILogSink* previous = Platform::Log::SetSink(&quiet);
    Testing::LoopField field({.CastleHp = 1000000000, .Recording = false});
    Place(field, 75, 1000000000, 0);
    field.StartFight();
    // Past the first second: everyone has met or reached a castle.
    for (std::int32_t i = 0; i < 300; ++i) NextFrame(field);
    const std::uint64_t allocations = Bench::AllocationCount();
    std::int64_t frames = 0;
    for (auto _ : s) {
        NextFrame(field);
        ++frames;
    }
    s.counters["allocs/frame"] =
        static_cast<double>(Bench::AllocationCount() - allocations) / static_cast<double>(frames > 0 ? frames : 1);
    s.counters["units"] = static_cast<double>(field.Field.Manager.Units.size());
    Platform::Log::SetSink(previous);
}
BENCHMARK(BM_LoopFrameOf150Units)->Unit(benchmark::kMicrosecond);

void BM_SteadyFightHeadless(benchmark::State& s) {
    Platform::NullLogSink quiet;
    Platform::ILogSink* previous = Platform::Log::SetSink(&quiet);
    Testing::LoopField field({.CastleHp = 1000000000, .Recording = false});
    Place(field, static_cast<std::int32_t>(s.range(0)) / 2, 1000000000, 0);
    field.StartFight();
    for (std::int32_t i = 0; i < 300; ++i) NextFrame(field);
    const std::uint64_t allocations = Bench::AllocationCount();
    std::int64_t frames = 0;
    for (auto _ : s) {
        NextFrame(field);
        ++frames;
    }
    const auto units = static_cast<double>(field.Field.Manager.Units.size());
    s.counters["allocs/frame"] =
        static_cast<double>(Bench::AllocationCount() - allocations) / static_cast<double>(frames > 0 ? frames : 1);
    s.counters["units"] = units;
    s.counters["unit"] = benchmark::Counter(units, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    Platform::Log::SetSink(previous);
}
BENCHMARK(BM_SteadyFightHeadless)->Arg(10)->Arg(50)->Arg(150)->Arg(300)->Arg(600)->Arg(1200)->Unit(benchmark::kMicrosecond);

void BM_WholeRoundOf40UnitsInOneCatchUp(benchmark::State& s) {
    Platform::NullLogSink quiet;
    Platform::ILogSink* previous = Platform::Log::SetSink(&quiet);
    std::int32_t frames = 0;
    for (auto _ : s) {
        s.PauseTiming();
        Testing::LoopField field({.CastleHp = 1000000000, .Recording = false});
        Place(field, 20, 5000, 10);
        field.StartFight();
        s.ResumeTiming();
        field.RunTo(60000);
        frames = field.Frame();
    }
    s.counters["frames"] = frames;
    Platform::Log::SetSink(previous);
}
BENCHMARK(BM_WholeRoundOf40UnitsInOneCatchUp)->Unit(benchmark::kMillisecond);

// A whole battle's three minutes of fight, headless, as one round of 150 fighters who never fall.
void BM_ThreeMinutesOf150UnitsInOneCatchUp(benchmark::State& s) {
    Platform::NullLogSink quiet;
    Platform::ILogSink* previous = Platform::Log::SetSink(&quiet);
    std::int32_t frames = 0;
    std::uint64_t allocations = 0;
    for (auto _ : s) {
        s.PauseTiming();
        Testing::LoopField field({.CastleHp = 1000000000, .Recording = false});
        Place(field, 75, 1000000000, 0);
        field.StartFight();
        const std::uint64_t before = Bench::AllocationCount();
        s.ResumeTiming();
        field.RunTo(180000);
        allocations = Bench::AllocationCount() - before;
        frames = field.Frame();
    }
    s.counters["frames"] = frames;
    s.counters["allocs"] = static_cast<double>(allocations);
    Platform::Log::SetSink(previous);
}
BENCHMARK(BM_ThreeMinutesOf150UnitsInOneCatchUp)->Unit(benchmark::kMillisecond);

}  // namespace
