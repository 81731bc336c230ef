/*
 * Measures small helpers: random picks, shuffling, number parsing and formula evaluation. Each
 * benchmark prepares its input and hands a lambda to Measure, which runs it in the timed loop and
 * reports the allocations per call. Results go through DoNotOptimize so that the compiler can't
 * drop the work.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "core/content/memory_storage.h"
#include "core/env/formula_manager.h"
#include "core/utils/random_utils.h"
#include "core/utils/text_utils.h"
#include "platform/log/log.h"
#include "platform/random/generator.h"

namespace {

namespace U = ORV::Project::Utils;

// Reports allocations per iteration of `body`.
template <class Body>
void Measure(benchmark::State& state, Body body) {
    // Read after the caller's set-up and just before the loop, so only what `body` allocates is
    // counted.
    const auto before = Bench::AllocationCount();
    for (auto _ : state) body();
    state.counters["allocs/op"] = benchmark::Counter(
        static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
}

// Picks copy nothing: no allocation per pick, whatever the list's size.
void BM_GetRandomWithCallerGenerator(benchmark::State& state) {
    const std::vector<int> list(static_cast<std::size_t>(state.range(0)), 7);
    // The fixed seed gives the same series of picks in every run.
    Platform::Random::Generator rand(1);
    Measure(state, [&] { benchmark::DoNotOptimize(U::GetRandom(list, rand)); });
}
BENCHMARK(BM_GetRandomWithCallerGenerator)->Arg(8)->Arg(1024);

void BM_GetRandomWithWeight(benchmark::State& state) {
    std::vector<std::pair<int, float>> weights;
    for (int i = 0; i < state.range(0); ++i) weights.emplace_back(i, 1.0F);
    // The sum has to match the weights: 64 entries of 1.0 make 64.
    const auto sum = static_cast<float>(state.range(0));
    Measure(state, [&] { benchmark::DoNotOptimize(U::GetRandomWithWeight(weights, sum)); });
}
BENCHMARK(BM_GetRandomWithWeight)->Arg(4)->Arg(64);

void BM_Shuffle(benchmark::State& state) {
    std::vector<int> list(static_cast<std::size_t>(state.range(0)));
    // The list is shuffled in place over and over; its 40 equal elements don't matter, since only
    // the moves are timed.
    Measure(state, [&] { U::Shuffle(list); });
}
BENCHMARK(BM_Shuffle)->Arg(40);

void BM_StringToFloat(benchmark::State& state) {
    // Combines outer spaces, a sign, a group separator and an exponent; by usual notation it
    // stands for -123.45678.
    const std::string text = " -1,234.5678e-1 ";
    Measure(state, [&] { benchmark::DoNotOptimize(U::StringToFloat(text)); });
}
BENCHMARK(BM_StringToFloat);

// A card talent formula as the card popup evaluates it, content read included.
void BM_FormulaCalc(benchmark::State& state) {
    Platform::NullLogSink sink;
    Platform::ILogSink* previous = Platform::Log::SetSink(&sink);
    auto storage = std::make_shared<ORV::Data::MemoryStorage>();
    storage->Values["talents.3.factor"] = 1.25F;
    ORV::Project::FormulaManager formulas;
    formulas.SetStorage(storage);
    const ORV::Project::FormulaManager::Variables variables{{"level", 5}, {"hp", 120}, {"damage", 30}};
    // The argument of r comes to 30 * 1.25 + 5 * 2 = 47.5.
    Measure(state, [&] { benchmark::DoNotOptimize(formulas.Calc("r(damage * talents.3.factor + level * 2)", variables)); });
    // Puts the earlier sink back before the local one goes out of scope.
    Platform::Log::SetSink(previous);
}
BENCHMARK(BM_FormulaCalc);

}  // namespace
