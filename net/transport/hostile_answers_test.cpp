// The HTTP client against a hostile server: endless and oversized answers and redirects to plain
// http fail with their errors, and what the client holds stays within the answer limit. The
// memory is measured by this binary's own count of live heap bytes.

#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

#include "net/http/curl_utils.h"
#include "net/testing/hostile_http_server.h"
#include "net/testing/peer_test.h"
#include "net/transport/server_connection_http.h"
#include "net/transport/transport_test_support.h"

namespace {

// Live heap bytes and their highest value so far. They are atomic because several threads allocate
// at once, and constant-initialised, so allocations made before main are counted too.
std::atomic<long long> g_liveBytes{0};
std::atomic<long long> g_peakBytes{0};

// Counts the block's usable size, which may exceed the size asked for. Release subtracts the same
// figure, so the two balance out.
void CountAllocation(void* block) {
    const long long live = g_liveBytes += static_cast<long long>(malloc_usable_size(block));
    long long peak = g_peakBytes.load();
    // Raises the peak without a lock: a failed exchange reloads `peak`, and the loop ends once
    // another thread has stored a value at least as high.
    while (live > peak && !g_peakBytes.compare_exchange_weak(peak, live)) {
    }
}

void* Allocate(std::size_t size) {
    // operator new must give a non-null pointer even for zero bytes, which malloc(0) need not do.
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) throw std::bad_alloc();
    CountAllocation(block);
    return block;
}

void Release(void* block) noexcept {
    if (block == nullptr) return;
    // The size has to be read before free; afterwards the block may not be touched.
    g_liveBytes -= static_cast<long long>(malloc_usable_size(block));
    std::free(block);
}

}  // namespace

// These replace the global operators for the whole binary, so allocations by every thread of the
// process are counted, not just the client's. Memory that code takes from malloc directly is not.
void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* block) noexcept { Release(block); }
void operator delete[](void* block) noexcept { Release(block); }
void operator delete(void* block, std::size_t) noexcept { Release(block); }
void operator delete[](void* block, std::size_t) noexcept { Release(block); }

namespace Modules::ServerConnection {
namespace {

using Testing::HostileHttpServer;
using Answer = HostileHttpServer::Answer;

constexpr long long MiB = 1 << 20;

// The most the heap grew above where it stood when the watch began.
struct HeapWatch {
    // Resets the shared peak to the present level, so one watch at a time can be relied on: a
    // second one lowers the peak the first would read.
    HeapWatch() : Start(g_liveBytes.load()) { g_peakBytes = Start; }
    long long Growth() const { return g_peakBytes.load() - Start; }
    long long Start;
};

struct HostileAnswersTest : TestSupport::PeerTest {
    HostileAnswersTest() { ServerSide::CurlUtils::GlobalInit(); }

    // Pumps the main thread until one of the callbacks has filled `outcome`. Both texts start with
    // a prefix, so an empty string can only mean that no answer has come yet, even for an empty
    // body.
    std::string Post(ServerSide::CurlUtils& client, const std::string& url) {
        std::string outcome;
        client.SendRequest(url, "{}", [&](std::string body) { outcome = "ok: " + std::to_string(body.size()) + " bytes"; },
                           [&](std::string error) { outcome = "error: " + error; }, 30000, 0);
        EXPECT_TRUE(PumpUntil([&] { return !outcome.empty(); }, std::chrono::seconds(60)));
        return outcome;
    }
    // Blocks until the download ends and turns an exception into text of the same form as Post's,
    // so a test compares one string for either outcome.
    static std::string Download(const ServerSide::CurlUtils& client, const std::string& url) {
        try {
            return "ok: " + std::to_string(client.DownloadFile(url).size()) + " bytes";
        } catch (const std::exception& error) {
            return std::string("error: ") + error.what();
        }
    }
};

TEST_F(HostileAnswersTest, PostsFailPastTheAnswerLimitNamingItAndHoldNoMoreThanIt) {
    const std::size_t limit = ServerSide::TransferSettings::DefaultAnswerLimit;
    // 8 << 20 is 8388608, the number written out in the expected errors below; a changed default
    // shows up here first.
    EXPECT_EQ(limit, std::size_t{8} << 20);
    const std::string over = " message: the answer is over the limit of 8388608 bytes url: ";
    // Endless chunks, a 64 MiB answer and chunks one byte past the limit must all end in the same
    // error. The redirect is not followed by a post, so its 302 comes back as the result.
    const struct Case {
        Answer Kind;
        std::size_t Size;
        std::string Error;
    } cases[] = {
        {Answer::EndlessChunks, 0, "error code: FILESIZE_EXCEEDED status: 200" + over},
        {Answer::Oversized, 64 * MiB, "error code: FILESIZE_EXCEEDED status: 200" + over},
        {Answer::OversizedChunks, limit + 1, "error code: FILESIZE_EXCEEDED status: 200" + over},
        {Answer::Redirect, 0, "error code: OK status: 302 message: Found url: "},
    };
    // One client serves all the cases, so a transfer cut off at the limit must leave it usable for
    // the next.
    ServerSide::CurlUtils client(MainThread, {});
    for (const Case& c : cases) {
        HostileHttpServer server(c.Kind, c.Size);
        const std::string url = server.BaseUrl() + "/api/client.php?format=json&action=Auth:auth";
        // Started once the server and the address exist, so their set-up is not counted as growth.
        const HeapWatch heap;
        EXPECT_EQ(Post(client, url), "error: [curl easy] " + c.Error + url);
        // The body at the limit and its copy while it grows.
        EXPECT_LT(heap.Growth(), 2 * static_cast<long long>(limit) + 2 * MiB) << url;
    }
    // Exactly the limit passes while limit + 1 failed above: the limit itself is still allowed.
    HostileHttpServer fits(Answer::OversizedChunks, limit);
    EXPECT_EQ(Post(client, fits.BaseUrl() + "/api"), "ok: 8388608 bytes");
}

TEST_F(HostileAnswersTest, TheAnswerLimitIsASetting) {
    ServerSide::TransferSettings settings;
    settings.AnswerLimit = 1000;
    ServerSide::CurlUtils client(MainThread, settings);
    // 1001 bytes is one over the limit of 1000, tried with both ways of sending a body that is too
    // large.
    for (const Answer kind : {Answer::Oversized, Answer::OversizedChunks}) {
        HostileHttpServer server(kind, 1001);
        EXPECT_EQ(Post(client, server.BaseUrl() + "/api"),
                  "error: [curl easy] error code: FILESIZE_EXCEEDED status: 200 message: the answer is over the limit of "
                  "1000 bytes url: " + server.BaseUrl() + "/api");
    }
}

TEST_F(HostileAnswersTest, DownloadsKeepTheirOwnLimitAndFollowNoRedirectToPlainHttp) {
    ServerSide::CurlUtils client(MainThread, {});
    HostileHttpServer endless(Answer::EndlessChunks);
    const HeapWatch heap;
    EXPECT_EQ(Download(client, endless.BaseUrl() + "/content/a.amf"),
              "error: Download file " + endless.BaseUrl() + "/content/a.amf error reason: FILESIZE_EXCEEDED status: 200");
    // More than the default 8 MiB was sent before the client gave up, so the answer limit is not
    // what stopped the download.
    EXPECT_GT(endless.BytesSent(), ServerSide::TransferSettings::DefaultAnswerLimit);
    EXPECT_LT(heap.Growth(), 2 * static_cast<long long>(ServerSide::CurlUtils::MaxDownloadSize) + 2 * MiB);

    // 16 MiB is twice the default answer limit and still arrives whole, as 16777216 bytes.
    HostileHttpServer large(Answer::OversizedChunks, 16 * MiB);
    EXPECT_EQ(Download(client, large.BaseUrl() + "/content/a.amf"), "ok: 16777216 bytes");

    HostileHttpServer redirect(Answer::Redirect);
    // Unlike a post, a download does go after the redirect and is stopped by the protocol of its
    // target; the 302 is the status of the answer already received.
    EXPECT_EQ(Download(client, redirect.BaseUrl() + "/content/a.amf"),
              "error: Download file " + redirect.BaseUrl() + "/content/a.amf error reason: UNSUPPORTED_PROTOCOL status: 302");
}

TEST_F(HostileAnswersTest, PlainHttpReachesOnlyLoopbackAddressesOutsideStoreBuilds) {
    // Each address with whether it may be fetched when LoopbackHttp is on. The loopback address
    // must be the host itself: inside a longer host name or in the query it doesn't count. The
    // https and ftp rows are false because they are not plain http at all.
    const struct Case {
        const char* Url;
        bool Plain;
    } cases[] = {
        {"http://127.0.0.1:8080/api", true},
        {"http://127.3.2.1/", true},
        {"http://localhost:5/x", true},
        {"http://[::1]:5/x", true},
        {"https://127.0.0.1/", false},
        {"http://10.0.0.1/", false},
        {"http://127.0.0.1.example.com/", false},
        {"http://example.com/?127.0.0.1", false},
        {"ftp://127.0.0.1/", false},
        {"not an address", false},
    };
    ServerSide::TransferSettings dev;
    dev.LoopbackHttp = true;
    ServerSide::TransferSettings store;
    store.LoopbackHttp = false;
    for (const Case& c : cases) {
        EXPECT_EQ(ServerSide::AllowsPlainHttp(c.Url, dev), c.Plain) << c.Url;
        // With LoopbackHttp off even the loopback rows are refused.
        EXPECT_FALSE(ServerSide::AllowsPlainHttp(c.Url, store)) << c.Url;
    }
    EXPECT_EQ(ServerSide::TransferSettings().LoopbackHttp, !ORV::Project::BuildConfig::IsStoreBuild());

    HostileHttpServer server(Answer::Redirect);
    ServerSide::CurlUtils storeClient(MainThread, store);
    const std::string landed = server.BaseUrl() + "/landed";
    // Status 0 means that no HTTP answer was received. The same address works for devClient below,
    // so the setting alone makes the difference.
    EXPECT_EQ(Post(storeClient, landed), "error: [curl easy] error code: UNSUPPORTED_PROTOCOL status: 0 message:  url: " + landed);
    EXPECT_EQ(Download(storeClient, landed),
              "error: Download file " + landed + " error reason: UNSUPPORTED_PROTOCOL status: 0");
    ServerSide::CurlUtils devClient(MainThread, dev);
    EXPECT_EQ(Post(devClient, landed), "ok: 6 bytes");
    // TEST-NET-1: refused before any connection is tried.
    const std::string remote = "http://192.0.2.1/api";
    EXPECT_EQ(Post(devClient, remote), "error: [curl easy] error code: UNSUPPORTED_PROTOCOL status: 0 message:  url: " + remote);
}

TEST_F(HostileAnswersTest, TheLongPollTransportKeepsNeitherAnEndlessPollNorASendsAnswer) {
    HostileHttpServer server(Answer::EndlessChunks);
    ServerSide::CurlUtils curl(MainThread, {});
    TestSupport::Reports reports;
    HttpOptions options;
    options.MainThread = MainThread;
    // The transport keeps this raw pointer in its options, so `curl` is declared before it and
    // outlives it.
    options.Curl = &curl;
    options.Pause = std::chrono::milliseconds(10);
    const HeapWatch heap;
    auto transport = std::make_unique<ServerConnectionHttp>(server.BaseUrl() + "/key", 20000, 60000, 60000, [] {},
                                                            [](std::exception_ptr) {}, options);
    // The listen thread is already running, but a posted error looks up its callback only when the
    // main thread's queue runs it, so attaching now is early enough.
    reports.Attach(*transport);
    transport->Send({1, 2, 3});
    const auto has = [&](const std::string& error) {
        const auto errors = reports.ErrorsNow();
        return std::find(errors.begin(), errors.end(), error) != errors.end();
    };
    // 1048588 is the longest frame, 1048576 bytes, plus the 12-byte packed header. It is below the
    // 8 MiB answer limit and therefore the one that applies to the poll.
    ASSERT_TRUE(PumpUntil(
        [&] { return has("frame too large: the answer is over the limit of 1048588 bytes") && has("can't send request: FILESIZE_EXCEEDED"); },
        std::chrono::seconds(60)));
    // Joins the workers first, so no poll is still adding to the heap when the peak is read.
    transport->Close();
    // The send read 8 MiB and dropped it; the poll kept at most a frame's worth.
    EXPECT_LT(heap.Growth(), 4 * MiB);
}

}  // namespace
}  // namespace Modules::ServerConnection
