// The content store: ingesting the phrases table, resolving an id reference, and decoding and
// building a whole synthetic content version of about 5 MB (goal: under 100 ms of CPU).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/amf/amf.h"
#include "core/amf/amf_strap.h"
#include "data/storage/storage.h"
#include "data/storage/table_keys.h"
#include "data/tables/text_tables.h"
#include "platform/log/log.h"

namespace {

using ORV::Data::Storage;

// Builds one made-up row: an id, three texts made from the salt and the id, and `extra` integer
// fields named value0, value1 and so on. The salt keeps the texts of different tables apart.
Amf Row(int id, const std::string& salt, int extra) {
    Amf row;
    row["id"] = Amf(id);
    // Appended: g++ 12 at -O3 takes a literal prefixed to a temporary for an overlapping copy.
    const std::string number = std::to_string(id);
    row["title"] = Amf(std::string("Title ").append(salt).append(" ").append(number).append(" of a designer's row"));
    row["code"] = Amf(std::string("code_").append(salt).append("_").append(number));
    row["text"] = Amf(std::string("Some longer text of row ").append(number).append("\\nwith a break ").append(salt));
    // Row 3 with i = 2 stores 3 * 7 + 2 = 23 under "value2".
    for (int i = 0; i < extra; ++i) row[std::string("value").append(std::to_string(i))] = Amf(id * 7 + i);
    return row;
}

// Encodes `rows` rows into the bytes of one table file. The ids start at 1 and match the number in
// the key, so row 12 sits under "r12".
std::vector<std::uint8_t> Table(const std::string& salt, int rows, int extra) {
    Amf file;
    for (int id = 1; id <= rows; ++id) file[std::string("r").append(std::to_string(id))] = Row(id, salt, extra);
    Amf::Strap strap;
    file.Encode(strap);
    return strap.Bytes();
}

void BM_IngestPhrases(benchmark::State& state) {
    Platform::NullLogSink sink;
    Platform::Log::SetSink(&sink);
    // Encoded once, outside the loop, so that an iteration pays for decoding and ingesting into a
    // new Storage and not for making up the rows.
    const auto bytes = Table("p", 5000, 0);
    for (auto _ : state) {
        Storage storage;
        storage.AddFileBinary("phrases", bytes);
        benchmark::DoNotOptimize(storage.Phrases());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
    // The sink lives on this function's stack, so the log has to let go of it before the function
    // returns.
    Platform::Log::SetSink(nullptr);
}
BENCHMARK(BM_IngestPhrases)->Unit(benchmark::kMillisecond);

void BM_GetFrom(benchmark::State& state) {
    Platform::NullLogSink sink;
    Platform::Log::SetSink(&sink);
    Storage storage;
    Amf leagues;
    for (int id = 1; id <= 50; ++id) {
        leagues[std::string("r").append(std::to_string(id))]["id"] = Amf(id);
    }
    storage.AddFileBinary("leagues", leagues);
    Amf tips;
    tips["t"]["id"] = Amf(1);
    // 37 is among the 50 league ids added above, so the reference has a row to resolve to.
    tips["t"]["leagueId"] = Amf(37);
    storage.AddFileBinary("tips", tips);
    // The tip is looked up once, before the loop, so the timing covers the LeagueId() call alone.
    const ServerData::Tips* tip = storage.Tips()->Find(1);
    for (auto _ : state) benchmark::DoNotOptimize(tip->LeagueId());
    Platform::Log::SetSink(nullptr);
}
BENCHMARK(BM_GetFrom);

void BM_WholeContentVersion(benchmark::State& state) {
    Platform::NullLogSink sink;
    Platform::Log::SetSink(&sink);
    // Serves only to list the table types; each iteration below fills a Storage of its own.
    Storage names;
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files;
    std::size_t total = 0;
    for (const auto& type : names.Types()) {
        std::vector<std::uint8_t> bytes;
        // A single table is encoded as one bare row, without the "r1" level of keys, and gets its
        // size from 200 extra fields instead of from many rows.
        if (type.IsSingle) {
            Amf row = Row(1, std::string(type.Identifier), 200);
            Amf::Strap strap;
            row.Encode(strap);
            bytes = strap.Bytes();
        } else {
            bytes = Table(std::string(type.Identifier), 960, 8);
        }
        // The store refuses a file none of whose keys its row type reads; such made-up rows
        // would measure a refusal, not an ingest.
        if (!ORV::Data::RowsFitTable(type.Identifier, Amf::Decode(bytes))) continue;
        // Added after the check above, so a skipped table counts neither in the size nor in the
        // throughput.
        total += bytes.size();
        files.emplace_back(std::string(type.Identifier), std::move(bytes));
    }
    for (auto _ : state) {
        Storage storage;
        for (const auto& [name, bytes] : files) storage.AddFileBinary(name, bytes);
        benchmark::DoNotOptimize(storage.Cards());
    }
    // `total` is the encoded size of one version in bytes: 5,000,000 shows as 5 MB.
    state.counters["MB"] = static_cast<double>(total) / 1e6;
    state.counters["tables"] = static_cast<double>(files.size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * total));
    Platform::Log::SetSink(nullptr);
}
BENCHMARK(BM_WholeContentVersion)->Unit(benchmark::kMillisecond);

}  // namespace
