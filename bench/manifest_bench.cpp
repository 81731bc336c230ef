// Reading a server manifest of 50 tables with every entry checked (target: 50 µs), and the MD5
// of a table file against OpenSSL's (target: at least 90% of its speed).

#include <benchmark/benchmark.h>

#include <openssl/evp.h>

#include <string>
#include <vector>

#include "core/amf/amf.h"
#include "core/amf/amf_strap.h"
#include "core/utils/md5.h"
#include "net/content/manifest.h"

namespace {

// Encodes a tree of templates, then file name, then md5. The names run from tables/table_0.amf?v=3
// to table_49, and 32 letters a have the length and digits of an MD5 in hex.
std::vector<std::uint8_t> FiftyEntries() {
    Amf root;
    for (int i = 0; i < 50; ++i)
        root["templates"]["tables/table_" + std::to_string(i) + ".amf?v=3"]["md5"] = Amf(std::string(32, 'a'));
    Amf::Strap strap;
    root.Encode(strap);
    return strap.Bytes();
}

void BM_ReadRemoteManifest(benchmark::State& state) {
    // Encoded once outside the loop, so only the reading is timed.
    const auto bytes = FiftyEntries();
    for (auto _ : state) {
        auto manifest = DataManager::Manifest::Read(bytes, DataManager::FileInfo::FilePlace::Remote);
        benchmark::DoNotOptimize(manifest.Files.data());
    }
}
BENCHMARK(BM_ReadRemoteManifest);

// The buffer size and fill must stay equal to those of the OpenSSL benchmark for the two speeds to
// compare. The argument 100 << 10 is 102,400 bytes.
void BM_Md5Ours(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes(static_cast<std::size_t>(state.range(0)), 0x5a);
    for (auto _ : state) benchmark::DoNotOptimize(ORV::Project::Utils::GetMd5(bytes));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_Md5Ours)->Arg(100 << 10);

void BM_Md5OpenSsl(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes(static_cast<std::size_t>(state.range(0)), 0x5a);
    // Room for the largest digest OpenSSL can produce; MD5 fills the first 16 bytes.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    for (auto _ : state) {
        EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_md5(), nullptr);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_Md5OpenSsl)->Arg(100 << 10);

}  // namespace
