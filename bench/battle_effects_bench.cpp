// The bullet aim's prediction at its longest: a tolerance below zero is never met, so it runs all
// 99 rounds.

#include <benchmark/benchmark.h>

#include "battle/buffs/bullet_prediction.h"

namespace {

using ORV::Battle::Talents::Effects::BulletPrediction;

void BM_PredictionAt99Steps(benchmark::State& state) {
    BulletPrediction prediction{6, -1, 1, 0, 1, 6, 6, 0.5f, -0.001f};
    int steps = 0;
    prediction.MeetY(&steps);
    if (steps != BulletPrediction::MaxSteps) {
        state.SkipWithError("the case no longer runs every round");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(prediction);
        benchmark::DoNotOptimize(prediction.MeetY());
    }
}
BENCHMARK(BM_PredictionAt99Steps);

}  // namespace
