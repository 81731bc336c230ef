// Fifty table files (5 MB in all) from the loopback HTTPS peer through the content loader's
// download path, against plain libcurl fetching the same files with a fresh handle each
// (target: at most 1.5 times its time).

#include <benchmark/benchmark.h>

#include <curl/curl.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "net/dispatch/main_thread_queue.h"
#include "net/http/curl_utils.h"
#include "net/http/download_files.h"
#include "net/testing/loopback_peers.h"

namespace {

// Content writes the files into a temporary folder and starts loopback peers on it, outside the
// timed loops. Both benchmarks then fetch the same URLs one after another, trusting the peers' own
// CA certificate, and report bytes by the same formula, so their rates compare directly. One
// iteration is 50 × 102,400 = 5,120,000 bytes.
constexpr int kFiles = 50;
constexpr std::size_t kFileSize = 100 * 1024;

struct Content {
    Content() {
        std::filesystem::create_directories(Folder);
        const std::string bytes(kFileSize, 'x');
        // Each temporary stream is closed at the end of its statement, so the file is complete
        // before the next one starts.
        for (int i = 0; i < kFiles; ++i) std::ofstream(Folder + "/t" + std::to_string(i) + ".amf") << bytes;
    }
    ~Content() { std::filesystem::remove_all(Folder); }
    std::string Url(int i) const { return Peers.Https.BaseUrl() + "/content/t" + std::to_string(i) + ".amf"; }

    // The process id keeps runs side by side from sharing a folder, which matters because the
    // destructor deletes it whole. Folder must stay declared before Peers, whose initializer reads
    // it.
    std::string Folder = (std::filesystem::temp_directory_path() / ("content_download_bench_" + std::to_string(::getpid()))).string();
    Modules::ServerConnection::Testing::LoopbackPeers Peers{Folder};
};

void BM_FiftyFilesThroughDownloadFiles(benchmark::State& state) {
    ServerSide::CurlUtils::GlobalInit();
    Content content;
    auto mainThread = std::make_shared<Network::MainThreadQueue>();
    ServerSide::CurlUtils curl{mainThread, {content.Peers.Certificates.CaPath, false, {}}};
    DataManager::DownloadFiles download{curl};
    for (auto _ : state)
        for (int i = 0; i < kFiles; ++i)
            benchmark::DoNotOptimize(download.LoadBinary(content.Url(i), DataManager::DownloadFiles::TIMEOUT).data());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kFiles * static_cast<std::int64_t>(kFileSize));
}
// Much of a download is spent waiting, which CPU time would miss, so wall time is used.
BENCHMARK(BM_FiftyFilesThroughDownloadFiles)->UseRealTime()->Unit(benchmark::kMillisecond);

// libcurl may call this many times per file, so it appends. Returning anything but size * count
// would make libcurl abort the transfer.
std::size_t Append(char* data, std::size_t size, std::size_t count, void* out) {
    auto& bytes = *static_cast<std::vector<std::uint8_t>*>(out);
    bytes.insert(bytes.end(), data, data + size * count);
    return size * count;
}

void BM_FiftyFilesThroughPlainCurl(benchmark::State& state) {
    ServerSide::CurlUtils::GlobalInit();
    Content content;
    for (auto _ : state) {
        for (int i = 0; i < kFiles; ++i) {
            std::vector<std::uint8_t> bytes;
            // A new handle has no open connection to reuse, so each file pays for its own
            // connection and TLS handshake.
            CURL* easy = curl_easy_init();
            const std::string url = content.Url(i);
            curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
            curl_easy_setopt(easy, CURLOPT_CAINFO, content.Peers.Certificates.CaPath.c_str());
            curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Append);
            curl_easy_setopt(easy, CURLOPT_WRITEDATA, &bytes);
            if (curl_easy_perform(easy) != CURLE_OK) state.SkipWithError("download failed");
            // Runs after a failed transfer too, so the handle is released either way.
            curl_easy_cleanup(easy);
            benchmark::DoNotOptimize(bytes.data());
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kFiles * static_cast<std::int64_t>(kFileSize));
}
BENCHMARK(BM_FiftyFilesThroughPlainCurl)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
