#include <benchmark/benchmark.h>

#include "bench/support/alloc_counter.h"
#include "core/battle_net/data_factory.h"
#include "core/battle_net/network_reader.h"
#include "core/battle_net/network_writer.h"
#include "core/battle_net/testing/sample_payload.h"

namespace {

using Modules::Network::DataFactory;
using Modules::Network::NetworkReader;
using Modules::Network::NetworkWriter;
using Modules::Network::Testing::SamplePayload;

double PerIteration(std::uint64_t count, const benchmark::State& state) {
    return static_cast<double>(count) / static_cast<double>(state.iterations());
}

// One payload of about twenty fields (a text and a list of 8 records) written by the shared
// writer and read into a pooled object, as one sent and one received message cost.
void BM_PayloadWriteReadPooled(benchmark::State& state) {
    NetworkWriter writer;
    NetworkReader reader;
    auto sent = DataFactory::Create<SamplePayload>();
    Modules::Network::Testing::FillSample(*sent);
    const auto before = Bench::AllocationCount();
    for (auto _ : state) {
        writer.SeekZero();
        sent->Serialize(writer);
        reader.Replace(writer.AsArraySegment().Bytes());
        auto received = DataFactory::Create<SamplePayload>();
        received->Deserialize(reader);
        benchmark::DoNotOptimize(received->Units.data());
    }
    state.counters["allocs/msg"] = PerIteration(Bench::AllocationCount() - before, state);
    state.counters["bytes/msg"] = static_cast<double>(writer.AsArraySegment().Count);
}
BENCHMARK(BM_PayloadWriteReadPooled);

}  // namespace
