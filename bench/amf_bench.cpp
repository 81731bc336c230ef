#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/alloc_counter.h"
#include "core/amf/amf.h"
#include "core/amf/amf_strap.h"

namespace {

// A content table as the content store receives it: 2,000 rows keyed by id, each with 15
// fields mixing ints, doubles, short texts and small dense arrays; about 1 MB encoded.
Amf ContentTable() {
    Amf table;
    for (int id = 1; id <= 2000; ++id) {
        Amf row;
        row["id"] = id;
        row["name"] = "unit_" + std::to_string(id);
        row["title"] = "Unit " + std::to_string(id) +
                       ": a short description of what this unit does in battle, shown in its card popup";
        row["kind"] = id % 2 == 0 ? "melee" : "ranged";
        row["level"] = id % 30;
        row["hp"] = 100 + id * 7;
        row["damage"] = 10.5 + id * 0.25;
        row["speed"] = 1.0 + (id % 10) * 0.125;
        row["cost"] = 3 + id % 5;
        row["rarity"] = "common";
        row["icon"] = "icons/units/portraits/unit_" + std::to_string(id) + "_portrait_large.png";
        Amf levels;
        for (int l = 0; l < 36; ++l) levels.Add(Amf(id * 10 + l * 100000));
        row["upgrades"] = levels;
        Amf multipliers;
        for (int l = 0; l < 12; ++l) multipliers.Add(Amf(1.0 + l * 0.1 + id * 1e-4));
        row["multipliers"] = multipliers;
        Amf tags;
        tags.Add(Amf("t" + std::to_string(id % 7)));
        tags.Add(Amf("t" + std::to_string(id % 11)));
        row["tags"] = tags;
        row["enabled"] = Amf::Parse(id % 3 != 0);
        table[std::to_string(id)] = row;
    }
    return table;
}

// A command as the server session sends it, about 60 bytes.
Amf Command() {
    Amf command;
    command["sq"] = "cardUpgrade;1234";
    command["rc"] = "cardUpgrade";
    command["cardId"] = 1042;
    command["count"] = 3;
    command["currency"] = "gold";
    return command;
}

std::vector<std::uint8_t> Bytes(const Amf& value) {
    Amf::Strap strap;
    value.Encode(strap);
    return strap.Bytes();
}

void ReportAllocations(benchmark::State& state, std::uint64_t before) {
    state.counters["allocs/op"] = benchmark::Counter(
        static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
}

// Decodes the bytes into a new value per iteration (its release included, as in the client).
void DecodeLoop(benchmark::State& state, const std::vector<std::uint8_t>& bytes) {
    state.counters["bytes"] = static_cast<double>(bytes.size());
    std::uint64_t before = Bench::AllocationCount();
    for (auto _ : state) {
        Amf value;
        benchmark::DoNotOptimize(value.Decode(bytes.data(), bytes.size()));
    }
    ReportAllocations(state, before);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
    state.SetItemsProcessed(state.iterations());
}

void BM_DecodeContent(benchmark::State& state) { DecodeLoop(state, Bytes(ContentTable())); }
BENCHMARK(BM_DecodeContent)->Unit(benchmark::kMillisecond);

void BM_EncodeContent(benchmark::State& state) {
    // Encoded as the client meets such a value: decoded from bytes.
    const Amf table = Amf::Decode(Bytes(ContentTable()));
    Amf::Strap strap;
    std::uint64_t before = Bench::AllocationCount();
    for (auto _ : state) {
        strap.Clear();
        benchmark::DoNotOptimize(table.Encode(strap));
    }
    ReportAllocations(state, before);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * strap.Size()));
}
BENCHMARK(BM_EncodeContent)->Unit(benchmark::kMillisecond);

void BM_DecodeCommand(benchmark::State& state) { DecodeLoop(state, Bytes(Command())); }
BENCHMARK(BM_DecodeCommand);

void BM_EncodeCommand(benchmark::State& state) {
    const Amf command = Command();
    std::uint64_t before = Bench::AllocationCount();
    for (auto _ : state) {
        Amf::Strap strap;
        benchmark::DoNotOptimize(command.Encode(strap));
    }
    ReportAllocations(state, before);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EncodeCommand);

}  // namespace
