#include "net/http/curl_utils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <atomic>
#include <future>

#include "net/http/download_files.h"
#include "net/http/http_request_in_thread.h"
#include "net/http/log_mask.h"
#include "net/testing/peer_test.h"
#include "platform/log/log_capture.h"

namespace ServerSide {
namespace {

using namespace std::chrono_literals;

struct CurlTest : Modules::ServerConnection::TestSupport::PeerTest {
    CurlTest() {
        CurlUtils::GlobalInit();
        std::filesystem::create_directories(Content());
        std::ofstream(Content() + "/table.amf", std::ios::binary) << "table bytes";
        std::ofstream(Content() + "/empty.amf", std::ios::binary);
    }
    std::string Content() const { return Peers.Scratch.Path() + "/content"; }
    // The outcome of one POST, pumped to its end.
    std::string Post(CurlUtils& client, const std::string& url) {
        std::string outcome;
        client.SendRequest(url, "{\"a\":1}", [&](std::string body) { outcome = "ok: " + body; },
                           [&](std::string error) { outcome = "error: " + error; }, 2000, 0);
        EXPECT_TRUE(PumpUntil([&] { return !outcome.empty(); }));
        return outcome;
    }
    std::string Download(const CurlUtils& client, const std::string& url) {
        try {
            const auto bytes = client.DownloadFile(url);
            return "ok: " + std::string(bytes.begin(), bytes.end());
        } catch (const std::exception& error) {
            return std::string("error: ") + error.what();
        }
    }
    TransferSettings Trusting() const { return {Peers.Certificates.CaPath, false, {}}; }
};

// The peers serve Content(); their content folder is set per test below.
struct ContentPeers {
    explicit ContentPeers(CurlTest& test)
        : Http(test.Peers.Faults, test.Peers.Record, test.Peers.Script, std::nullopt, test.Content()),
          Https(test.Peers.Faults, test.Peers.Record, test.Peers.Script,
                Modules::ServerConnection::Testing::HttpPeer::Tls{test.Peers.Certificates.CertificatePath,
                                                                  test.Peers.Certificates.KeyPath},
                test.Content()) {}
    Modules::ServerConnection::Testing::HttpPeer Http;
    Modules::ServerConnection::Testing::HttpPeer Https;
};

TEST_F(CurlTest, APostAnswersOnTheMainThreadOnceWithBodyOrErrorLine) {
    Peers.Script.OnApi("Auth:auth", [](const std::string& body) { return "{\"echo\":" + body + "}"; });
    CurlUtils client(MainThread, Trusting());
    const std::string url = Peers.Https.BaseUrl() + "/api/client.php?format=json&action=Auth:auth";
    EXPECT_EQ(Post(client, url), "ok: {\"echo\":{\"a\":1}}");

    Peers.Faults.Set("https.status", 302);
    Peers.Faults.Set("https.location", Peers.Https.BaseUrl() + "/elsewhere");
    EXPECT_EQ(Post(client, url), "error: [curl easy] error code: OK status: 302 message: Found url: " + url);
}

TEST_F(CurlTest, AForeignCertificateFailsPostsAndDownloads) {
    const auto other = Modules::ServerConnection::Testing::TestCertificates::Make(Peers.Scratch.Path() + "/other", "Other CA");
    CurlUtils client(MainThread, {other.CaPath, false, {}});
    const std::string url = Peers.Https.BaseUrl() + "/api/client.php?format=json&action=Auth:auth";
    EXPECT_EQ(Post(client, url), "error: [curl easy] error code: PEER_FAILED_VERIFICATION status: 0 message:  url: " + url);
    EXPECT_EQ(Download(client, Peers.Https.BaseUrl() + "/content/table.amf"),
              "error: Download file " + Peers.Https.BaseUrl() + "/content/table.amf error reason: PEER_FAILED_VERIFICATION status: 0");
}

TEST_F(CurlTest, DownloadsFollowRedirectsToHttpsOnly) {
    ContentPeers content(*this);
    CurlUtils client(MainThread, Trusting());
    EXPECT_EQ(Download(client, content.Https.BaseUrl() + "/content/table.amf"), "ok: table bytes");
    EXPECT_EQ(Download(client, content.Https.BaseUrl() + "/content/empty.amf"), "ok: ");

    const std::string start = content.Http.BaseUrl() + "/content/table.amf";
    Peers.Faults.Set("http.status", 302);
    Peers.Faults.Set("http.location", content.Https.BaseUrl() + "/content/table.amf");
    EXPECT_EQ(Download(client, start), "ok: table bytes");
    Peers.Faults.Set("http.location", content.Http.BaseUrl() + "/content/empty.amf");
    EXPECT_EQ(Download(client, start), "error: Download file " + start + " error reason: UNSUPPORTED_PROTOCOL status: 302");
}

TEST_F(CurlTest, ADownloadAboveTheCapFails) {
    ContentPeers content(*this);
    CurlUtils client(MainThread, Trusting());
    Peers.Faults.Set("http.huge", static_cast<long long>(CurlUtils::MaxDownloadSize) + 1);
    const std::string url = content.Http.BaseUrl() + "/content/table.amf";
    EXPECT_EQ(Download(client, url), "error: Download file " + url + " error reason: FILESIZE_EXCEEDED status: 200");
}

TEST_F(CurlTest, TheBundleIsRewrittenWhenTheShippedOneChanges) {
    const std::string folder = Peers.Scratch.Path() + "/persistent";
    const std::string path = CurlUtils::InstallCertificateBundle("first bundle", folder);
    EXPECT_EQ(path, folder + "/cacert");
    CurlUtils::InstallCertificateBundle("second bundle", folder);
    std::ifstream in(path);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "second bundle");
}

TEST_F(CurlTest, LoadBinaryReadsFilesAndAddressesButRefusesAnAddressWithoutScheme) {
    ContentPeers content(*this);
    CurlUtils client(MainThread, Trusting());
    DataManager::DownloadFiles files(client);
    const auto text = [](const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); };
    EXPECT_EQ(text(files.LoadBinary(Content() + "/table.amf", DataManager::DownloadFiles::TIMEOUT)), "table bytes");
    EXPECT_EQ(text(files.LoadBinary("file://" + Content() + "/table.amf", DataManager::DownloadFiles::TIMEOUT)), "table bytes");
    EXPECT_EQ(text(files.LoadBinary(content.Https.BaseUrl() + "/content/table.amf", DataManager::DownloadFiles::TIMEOUT)),
              "table bytes");
    const std::string schemeless = "127.0.0.1:" + std::to_string(content.Http.Port()) + "/content/table.amf";
    EXPECT_THROW(files.LoadBinary(schemeless, DataManager::DownloadFiles::TIMEOUT), std::invalid_argument);
    EXPECT_THROW(files.LoadBinary(Content() + "/missing.amf", DataManager::DownloadFiles::TIMEOUT), std::runtime_error);
}

TEST_F(CurlTest, HttpRequestInThreadLogsMaskedAndStopsAtOnce) {
    Peers.Script.OnApi("User:info", [](const std::string&) { return "{\"key\":\"s3cr3t\"}"; });
    Platform::LogCapture log;
    std::promise<std::string> answered;
    HttpRequestInThread request;
    request.Url = Peers.Https.BaseUrl() + "/api/client.php?format=json&action=User:info";
    request.Settings = Trusting();
    request.Mask = [](std::string_view text) { return MaskSecret(text, "s3cr3t"); };
    request.OnSuccess = [&](const std::string& text) { answered.set_value(text); };
    request.OnError = [&](const std::string& text) { answered.set_value("error: " + text); };
    request.Start("{\"key\":\"s3cr3t\"}");
    auto answer = answered.get_future();
    ASSERT_EQ(answer.wait_for(10s), std::future_status::ready);
    EXPECT_EQ(answer.get(), "{\"key\":\"s3cr3t\"}");
    request.Stop();
    EXPECT_EQ(log.Texts(Platform::LogLevel::Info),
              (std::vector<std::string>{"HttpRequestInThread.SendRequest url: " + request.Url + " body: {\"key\":\"***\"}",
                                        "HttpRequestInThread.SendRequest result: {\"key\":\"***\"} "}));

    Peers.Faults.Set("https.slow_ms", 60000);
    std::atomic<bool> reported = false;
    request.OnSuccess = [&](const std::string&) { reported = true; };
    request.OnError = [&](const std::string&) { reported = true; };
    request.Start("{}");
    ASSERT_TRUE(PumpUntil([&] {
        const auto entries = Peers.Record.Entries();
        return std::count_if(entries.begin(), entries.end(), [](const auto& entry) {
                   return entry.Kind == "request" && entry.Text == "POST /api/client.php";
               }) == 2;
    }));
    // The body would take a minute per byte: stopping does not wait for it.
    auto stopped = std::async(std::launch::async, [&] { request.Stop(); });
    EXPECT_EQ(stopped.wait_for(20s), std::future_status::ready);
    stopped.get();
    EXPECT_FALSE(reported);
}

}  // namespace
}  // namespace ServerSide
