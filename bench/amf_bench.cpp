#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstring>
#include <string>

#include "bench/support/alloc_counter.h"
#include "core/amf/amf.h"
#include "core/amf/amf_strap.h"
#include "core/amf/internal/node_arena.h"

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
        row["icon"] = std::string("icons/units/portraits/unit_").append(std::to_string(id)).append("_portrait_large.png");
        Amf levels;
        for (int l = 0; l < 36; ++l) levels.Add(Amf(id * 10 + l * 100000));
        row["upgrades"] = levels;
        Amf multipliers;
        for (int l = 0; l < 12; ++l) multipliers.Add(Amf(1.0 + l * 0.1 + id * 1e-4));
        row["multipliers"] = multipliers;
        Amf tags;
        tags.Add(Amf(std::string("t").append(std::to_string(id % 7))));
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

// A login reply as the server session receives it: the sequence echo, the server time and one
// "userInfo" push with the profile (about fifty fields, sixty cards, a dozen chests); a few KB.
Amf LoginReply() {
    Amf user;
    user["id"] = 7001234;
    user["name"] = "PlayerNameWithSomeLength";
    user["gold"] = 125000;
    user["gems"] = 940;
    user["rating"] = 2431;
    user["league"] = 7;
    user["level"] = 31;
    user["xp"] = 15320.5;
    user["country"] = "DE";
    user["lang"] = "de";
    for (int f = 0; f < 40; ++f) user["flag_" + std::to_string(f)] = f % 3;
    Amf cards;
    for (int c = 0; c < 60; ++c) {
        Amf card;
        card["id"] = 1000 + c;
        card["level"] = c % 12;
        card["count"] = c * 3;
        card["isNew"] = Amf::Parse(c % 5 == 0);
        cards.Add(card);
    }
    user["cards"] = cards;
    Amf chests;
    for (int c = 0; c < 12; ++c) {
        Amf chest;
        chest["type"] = c % 2 == 0 ? "silver" : "gold";
        chest["openAt"] = 1.7e12 + c * 3600000.0;
        chests.Add(chest);
    }
    user["chests"] = chests;
    Amf push;
    push["ec"] = "userInfo";
    push["data"] = user;
    Amf events;
    events.Add(push);
    Amf reply;
    reply["sq"] = "auth;1";
    reply["tms"] = 1.7e12;
    reply["ev"] = events;
    return reply;
}

// 1,000 small rows in a dense array, five fields each, as a list reply carries them.
Amf SmallRows() {
    Amf rows;
    for (int i = 0; i < 1000; ++i) {
        Amf row;
        row["id"] = i;
        row["name"] = "row_" + std::to_string(i);
        row["value"] = i * 0.5;
        row["active"] = Amf::Parse(i % 2 == 0);
        row["kind"] = i % 3 == 0 ? "alpha" : "beta";
        rows.Add(row);
    }
    return rows;
}

// 20,000 strings drawn from 500 distinct texts: most of them go on the wire as references.
Amf ManyStrings() {
    Amf list;
    for (int i = 0; i < 20000; ++i) list.Add(Amf("string_value_number_" + std::to_string((i * 7919) % 500)));
    return list;
}

// 2^20 integers in one dense array, spread over 21 bits, three U29 bytes each (4 MB of AMF3).
constexpr int kDenseCount = 1 << 20;
Amf DenseIntegers() {
    Amf list;
    for (int i = 0; i < kDenseCount; ++i) list.Add(Amf(static_cast<std::int32_t>((i * 2654435761u) % 2000000u)));
    return list;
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

void BM_DecodeLogin(benchmark::State& state) { DecodeLoop(state, Bytes(LoginReply())); }
BENCHMARK(BM_DecodeLogin)->Unit(benchmark::kMicrosecond);

void BM_DecodeSmallRows(benchmark::State& state) { DecodeLoop(state, Bytes(SmallRows())); }
BENCHMARK(BM_DecodeSmallRows)->Unit(benchmark::kMicrosecond);

void BM_DecodeStringReferences(benchmark::State& state) { DecodeLoop(state, Bytes(ManyStrings())); }
BENCHMARK(BM_DecodeStringReferences)->Unit(benchmark::kMicrosecond);

double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; }

// The same 4 MB message decoded again and again, as a client re-reads a large table. Reported:
// the peak memory of one decode (heap bytes newly in use at the peak, plus the idle blocks the
// arena's pool held before and hands back to it) per element, and the share of the loop's CPU
// time spent in the kernel after a first, warming decode. Where the blocks live between
// decodes: the arena gives its full-size blocks back to a process-wide pool, which keeps a
// capped number of them for the next decode and returns the rest to the heap.
void BM_DecodeDenseIntegers(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = Bytes(DenseIntegers());
    state.counters["bytes"] = static_cast<double>(bytes.size());
    {
        const auto kept = static_cast<std::int64_t>(AmfData::Internal::ArenaBlockPool::Shared().KeptBytes());
        Bench::StartTrackingBytes();
        {
            Amf value;
            value.Decode(bytes.data(), bytes.size());
        }
        state.counters["peak_bytes/element"] =
            static_cast<double>(Bench::StopTrackingBytes() + kept) / static_cast<double>(kDenseCount);
    }
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    const std::uint64_t allocations = Bench::AllocationCount();
    for (auto _ : state) {
        Amf value;
        benchmark::DoNotOptimize(value.Decode(bytes.data(), bytes.size()));
    }
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    const double user = Seconds(after.ru_utime) - Seconds(before.ru_utime);
    const double system = Seconds(after.ru_stime) - Seconds(before.ru_stime);
    state.counters["kernel_share_%"] = user + system > 0 ? 100.0 * system / (user + system) : 0.0;
    state.counters["minor_faults/op"] = static_cast<double>(after.ru_minflt - before.ru_minflt) /
                                        static_cast<double>(state.iterations());
    ReportAllocations(state, allocations);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodeDenseIntegers)->Unit(benchmark::kMillisecond);

// A plain copy of the content table's bytes: what the memory system allows.
void BM_MemcpyContent(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = Bytes(ContentTable());
    std::vector<std::uint8_t> target(bytes.size());
    for (auto _ : state) {
        std::memcpy(target.data(), bytes.data(), bytes.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_MemcpyContent)->Unit(benchmark::kMicrosecond);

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
