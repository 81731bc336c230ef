// Whole battles headless: battle_sim's sample duel and co-op battle on the sample pack, every
// client of the battle simulated (2 and 4), digests taken every frame. Reports the fight frames
// of one client per battle, so that the time of a 3-minute battle (10,800 frames at speed 1)
// can be read off. The bot duel plays five rounds with both seats on bots, their preparations
// (shops, think times, placements on the master's routine host) included.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "battle/loop/testing/headless_battle.h"
#include "platform/log/log.h"
#include "battle/loop/testing/headless_pack.h"
#include "battle/loop/testing/squads_file.h"

namespace {

const std::filesystem::path Root = CB_SOURCE_DIR;

void Battle(benchmark::State& state, const char* file, std::int32_t bot = 0, std::int32_t seed = 1) {
    Platform::NullLogSink quiet;
    Platform::Log::SetSink(&quiet);
    ORV::Battle::Testing::SimPack pack;
    ORV::Battle::Testing::LoadSimPack(Root / "assets/Storage/en", Root / "assets/Content/Facts", pack);
    const ORV::Battle::Testing::HeadlessContent content{pack.Storage, pack.Settings, pack.Tweaks, {}};
    auto input =
        ORV::Battle::Testing::ParseSquads(ORV::Battle::Testing::ReadTextFile(Root / "tools/battle_sim/battles" / file));
    for (auto& seat : input.Seats) seat.Bot = bot;
    ORV::Battle::Testing::HeadlessOptions options;
    options.Seed = seed;
    std::int64_t frames = 0;
    std::int64_t rounds = 0;
    for (auto _ : state) {
        ORV::Battle::Testing::HeadlessBattle battle(content, input, options);
        const auto result = battle.Run();
        for (const auto& round : result.Rounds) frames += static_cast<std::int64_t>(round.Digests[0].size());
        rounds += static_cast<std::int64_t>(result.Rounds.size());
        benchmark::DoNotOptimize(result.Winner);
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["rounds"] = benchmark::Counter(static_cast<double>(rounds), benchmark::Counter::kAvgIterations);
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    Platform::Log::SetSink(nullptr);
}

void BM_SampleDuelHeadless(benchmark::State& state) { Battle(state, "duel.json"); }
void BM_SampleCoopHeadless(benchmark::State& state) { Battle(state, "coop.json"); }

// Seed 3 gives five rounds with the sample pack's default bot (row 1) on both seats.
void BM_BotDuelFiveRoundsHeadless(benchmark::State& state) { Battle(state, "duel.json", 1, 3); }

BENCHMARK(BM_SampleDuelHeadless)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BotDuelFiveRoundsHeadless)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SampleCoopHeadless)->Unit(benchmark::kMillisecond);

}  // namespace
