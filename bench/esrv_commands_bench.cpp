#include <benchmark/benchmark.h>

#include <vector>

#include "net/commands/fight_commands.h"
#include "net/commands/progress_commands.h"
#include "platform/log/log.h"

namespace {

using namespace Modules::ServerConnection;
using namespace Modules::ServerConnection::Commands;

// The request body and the request-log JSON of one command, as the connection makes them for
// every send (targets: a card upgrade 1 µs or less, a 30-record fight report 20 µs or less).
template <class C>
void WriteAndLog(benchmark::State& state, const C& command) {
    std::vector<std::uint8_t> bytes;
    for (auto _ : state) {
        bytes.clear();
        command.Write(bytes);
        auto json = command.ToJsonString();
        benchmark::DoNotOptimize(bytes.data());
        benchmark::DoNotOptimize(json.data());
    }
}

void BM_CardUpgradeWriteAndLog(benchmark::State& state) {
    Platform::NullLogSink sink;
    Platform::Log::SetSink(&sink);
    CardUpgradeCommand command(105);
    command.UniqId = 7;
    WriteAndLog(state, command);
    Platform::Log::SetSink(nullptr);
}
BENCHMARK(BM_CardUpgradeWriteAndLog);

void BM_FightFinishWriteAndLog(benchmark::State& state) {
    Platform::NullLogSink sink;
    Platform::Log::SetSink(&sink);
    FightFinishReport report;
    report.RoundsCount = 10;
    for (int i = 0; i < 10; ++i) report.Rounds.push_back({i % 2, 20.5f, 10.0f});
    for (int i = 0; i < 20; ++i) report.Damage.push_back({i, i + 100, i % 3 != 0, i % 4 == 0, i / 2, i % 5});
    FightFinishCommand command(report);
    command.UniqId = 9;
    WriteAndLog(state, command);
    Platform::Log::SetSink(nullptr);
}
BENCHMARK(BM_FightFinishWriteAndLog);

}  // namespace
