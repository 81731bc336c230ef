/*
 * Measures reading a whole stream into bytes, with and without a buffer that outlives the call,
 * and hashing a byte vector. Each benchmark builds its input once before the timed loop from one
 * deterministic generator, so runs of the same size work on the same bytes. The two reading
 * benchmarks keep a single stream and rewind it for each iteration instead of building a new one.
 */
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "core/utils/file_utils.h"
#include "core/utils/md5.h"

namespace {

std::string Content(std::int64_t size) {
    std::string bytes(static_cast<std::size_t>(size), '\0');
    // The product is cut to its low eight bits: i = 8 stores 248, and i = 9 gives 279 and stores
    // 23.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 31);
    return bytes;
}

// A content file read to its end through a buffer the worker keeps: in steady state only the
// exact-size result is allocated.
void BM_ReadFullyKeptBuffer(benchmark::State& state) {
    const std::string content = Content(state.range(0));
    std::vector<std::uint8_t> buffer;
    std::istringstream stream(content);
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The flags are cleared before the seek because seekg does nothing on a stream whose
        // failbit is set.
        stream.clear();
        stream.seekg(0);
        // Taken after the rewind, so what clear and seekg allocate stays out of the sum.
        const auto before = Bench::AllocationCount();
        state.ResumeTiming();
        auto bytes = ORV::Project::Utils::ReadFully(stream, buffer);
        benchmark::DoNotOptimize(bytes.data());
        allocations += Bench::AllocationCount() - before;
    }
    state.counters["allocs/read"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadFullyKeptBuffer)->Arg(1000)->Arg(40000)->Arg(1 << 20);

// The same through a fresh buffer per call, as two workers reading at once do.
void BM_ReadFullyOwnBuffer(benchmark::State& state) {
    const std::string content = Content(state.range(0));
    std::istringstream stream(content);
    for (auto _ : state) {
        stream.clear();
        stream.seekg(0);
        auto bytes = ORV::Project::Utils::ReadFully(stream);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadFullyOwnBuffer)->Arg(1000)->Arg(40000)->Arg(1 << 20);

void BM_Md5(benchmark::State& state) {
    const std::string content = Content(state.range(0));
    const std::vector<std::uint8_t> bytes(content.begin(), content.end());
    for (auto _ : state) benchmark::DoNotOptimize(ORV::Project::Utils::GetMd5(bytes));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Md5)->Arg(1000)->Arg(1 << 20);

}  // namespace
