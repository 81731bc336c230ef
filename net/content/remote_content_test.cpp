/*
 * Runs Fetch against loopback peers that serve a temporary folder, so that the download and the
 * digest check work on a real transfer. Faults set on the peers by name alter the status, size or
 * body of an answer. The fixture builds up from the files to the peers, the curl wrapper with the
 * peers' CA path, the downloader and finally the object under test.
 */
#include "net/content/remote_content.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/utils/md5.h"
#include "net/http/curl_utils.h"
#include "net/http/download_files.h"
#include "net/testing/loopback_peers.h"
#include "platform/log/log_capture.h"

namespace DataManager {
namespace {

using ORV::Data::FileInfo;

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

FileInfo Entry(std::string url, std::string hash) {
    FileInfo entry;
    entry.Url = url;
    entry.Path = url.substr(0, url.find('?'));
    // The name keeps its extension here, so the messages below read "cards.amf", where an entry
    // read from a manifest would say "cards".
    entry.Name = entry.Path;
    entry.Hash = std::move(hash);
    entry.Place = FileInfo::FilePlace::Remote;
    return entry;
}

struct RemoteContentTest : testing::Test {
    // Static because it runs as the initialiser of Folder, before the other members exist.
    static std::string MakeFolder() {
        auto folder = std::filesystem::temp_directory_path() / ("remote_content_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "t");
        std::ofstream(folder / "cards.amf") << "cards";
        std::ofstream(folder / "t" / "phrases.amf") << "phrases";
        return folder.string();
    }
    RemoteContentTest() { ServerSide::CurlUtils::GlobalInit(); }
    ~RemoteContentTest() override { std::filesystem::remove_all(Folder); }

    // Members are built in the order of their declaration, and Peers, Curl, Download and Remote
    // each take an earlier one; another order would hand over something not yet built.
    std::string Folder = MakeFolder();
    Modules::ServerConnection::Testing::LoopbackPeers Peers{Folder};
    std::shared_ptr<Network::MainThreadQueue> MainThread = std::make_shared<Network::MainThreadQueue>();
    ServerSide::CurlUtils Curl{MainThread, {Peers.Certificates.CaPath, false, {}}};
    DownloadFiles Download{Curl};
    RemoteContent Remote{Download, Peers.Https.BaseUrl() + "/content/"};
};

TEST_F(RemoteContentTest, AFileWhoseDigestMatchesInEitherCaseIsFetched) {
    auto md5 = ORV::Project::Utils::GetMd5(Bytes("phrases"));
    // Fetch sends the whole Url, so the query goes out with the request and the peer has to find
    // the file in spite of it.
    EXPECT_EQ(Remote.Fetch(Entry("t/phrases.amf?v=3", md5)), Bytes("phrases"));
    for (auto& c : md5) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(Remote.Fetch(Entry("t/phrases.amf", md5)), Bytes("phrases"));
}

TEST_F(RemoteContentTest, EveryBadDownloadFailsNamingTheFile) {
    ::Platform::LogCapture capture;
    const auto good = ORV::Project::Utils::GetMd5(Bytes("cards"));
    struct Case {
        FileInfo Entry;
        const char* Knob;
        long long Value;
        const char* Names;
    };
    // An empty Knob means that no fault is set. The huge case is one byte over the download limit.
    // The last two expect the message that Fetch throws before it starts a download.
    const Case cases[] = {
        {Entry("cards.amf", std::string(32, '0')), "", 0, "Wrong hash cards.amf"},
        {Entry("missing.amf", good), "", 0, "Can't download missing.amf"},
        {Entry("cards.amf", good), "https.status", 503, "Can't download cards.amf"},
        {Entry("cards.amf", good), "https.huge", static_cast<long long>(ServerSide::CurlUtils::MaxDownloadSize) + 1,
         "Can't download cards.amf"},
        {Entry("cards.amf", good), "https.alter", 1, "Wrong hash cards.amf"},
        {Entry("../cards.amf", good), "", 0, "Unsafe content address: ../cards.amf"},
        {Entry("//evil.example/cards.amf", good), "", 0, "Unsafe content address"},
    };
    for (const auto& c : cases) {
        if (*c.Knob) Peers.Faults.Set(c.Knob, c.Value);
        try {
            Remote.Fetch(c.Entry);
            ADD_FAILURE() << c.Names;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.Names), std::string::npos) << e.what();
        }
        // Put back, so that the fault of one case isn't carried into the next.
        if (*c.Knob) Peers.Faults.Set(c.Knob, 0);
    }
    // The wrong digest and the altered body log one line each; the other cases end before the
    // digest comparison.
    EXPECT_EQ(capture.Texts(::Platform::LogLevel::Error),
              (std::vector<std::string>{"Wrong hash cards.amf", "Wrong hash cards.amf"}));
}

TEST_F(RemoteContentTest, ARedirectOffHttpsFails) {
    // The redirect names the same file on the plain HTTP peer and the digest given is the right
    // one, so it is the change of scheme that is on trial.
    Peers.Faults.Set("https.status", 302);
    Peers.Faults.Set("https.location", Peers.Http.BaseUrl() + "/content/cards.amf");
    EXPECT_THROW(Remote.Fetch(Entry("cards.amf", ORV::Project::Utils::GetMd5(Bytes("cards")))), std::runtime_error);
}

TEST(RemoteContentNameTest, OnlyPlainLanguagesNameAManifest) {
    EXPECT_EQ(RemoteContent::ConfigName("en"), "config_en.amf");
    // The last string is the three characters e, backslash and n, not a line break.
    for (const char* bad : {"../en", "en/../../x", "", "e\\n"}) EXPECT_THROW(RemoteContent::ConfigName(bad), std::runtime_error) << bad;
}

}  // namespace
}  // namespace DataManager
