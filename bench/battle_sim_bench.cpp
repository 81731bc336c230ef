// Whole battles headless: battle_sim's sample duel and co-op battle on the sample pack, every
// client of the battle simulated (2 and 4), digests taken every frame. Reports the fight frames
// of one client per battle, so that the time of a 3-minute battle (10,800 frames at speed 1)
// can be read off. The bot duel plays five rounds with both seats on bots, their preparations
// (shops, think times, placements on the master's routine host) included. The sample duel also
// runs on the session rig, judged by the master's game controller through every client's gate,
// beside the referee's run of it (goal: within 1.5 times its time).

#include <benchmark/benchmark.h>

#include <filesystem>

#include "battle/loop/testing/headless_battle.h"
#include "platform/log/log.h"
#include "battle/loop/testing/headless_pack.h"
#include "battle/loop/testing/squads_file.h"
#include "battle_client/testing/session_rig.h"
#include "data/tables/game_settings.h"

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

// The squads file's seats as the rig's scripted seats.
ORV::Battle::Controllers::Testing::RigOptions RigOf(const ORV::Battle::Testing::HeadlessInput& input,
                                                    ORV::Battle::Testing::SimPack& pack, std::int32_t seed) {
    ORV::Battle::Controllers::Testing::RigOptions options;
    options.Mode = input.Mode;
    options.Seed = seed;
    const auto* game = pack.Storage.GameSettings();
    options.WinRounds = game != nullptr ? game->WinRoundsCount : 0;
    options.Content = {&pack.Storage, &pack.Settings, &pack.Tweaks, {}};
    for (const auto& seat : input.Seats) {
        ORV::Battle::Controllers::Testing::RigSeat rig{seat.PlayerId, seat.Team, seat.Order};
        for (const auto& round : seat.Rounds) {
            rig.Rounds.emplace_back();
            for (const auto& unit : round) rig.Rounds.back().push_back({unit.Card, unit.Level, unit.Cell, unit.Stationary});
        }
        options.Seats.push_back(std::move(rig));
    }
    return options;
}

void RigBattle(benchmark::State& state, const char* file) {
    Platform::NullLogSink quiet;
    Platform::Log::SetSink(&quiet);
    ORV::Battle::Testing::SimPack pack;
    ORV::Battle::Testing::LoadSimPack(Root / "assets/Storage/en", Root / "assets/Content/Facts", pack);
    const auto input =
        ORV::Battle::Testing::ParseSquads(ORV::Battle::Testing::ReadTextFile(Root / "tools/battle_sim/battles" / file));
    const auto options = RigOf(input, pack, 1);
    std::int64_t frames = 0;
    std::int64_t rounds = 0;
    for (auto _ : state) {
        ORV::Battle::Controllers::Testing::SessionRig rig(options);
        if (!rig.Run(1200.0)) state.SkipWithError("the battle did not finish");
        const auto results = rig.Results();
        for (const auto& round : results[0].Rounds) frames += static_cast<std::int64_t>(round.Digests.size());
        rounds += static_cast<std::int64_t>(results[0].Rounds.size());
        benchmark::DoNotOptimize(results[0].Winner);
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["rounds"] = benchmark::Counter(static_cast<double>(rounds), benchmark::Counter::kAvgIterations);
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    Platform::Log::SetSink(nullptr);
}

void BM_SampleDuelHeadless(benchmark::State& state) { Battle(state, "duel.json"); }
void BM_SampleDuelSessionRig(benchmark::State& state) { RigBattle(state, "duel.json"); }
void BM_SampleCoopHeadless(benchmark::State& state) { Battle(state, "coop.json"); }

// Seed 3 gives five rounds with the sample pack's default bot (row 1) on both seats.
void BM_BotDuelFiveRoundsHeadless(benchmark::State& state) { Battle(state, "duel.json", 1, 3); }

BENCHMARK(BM_SampleDuelHeadless)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SampleDuelSessionRig)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BotDuelFiveRoundsHeadless)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SampleCoopHeadless)->Unit(benchmark::kMillisecond);

}  // namespace
