// Content loads against the HTTPS peer: a resources folder with the shipped "Storage" pack, a
// server folder the tests rewrite between loads, and a temporary data folder with its own
// preferences. The worker runs on a real thread; the test thread is the main thread, draining
// the dispatcher and stepping the store-building routine one frame per pass.

#include "net/content/storage_data_manager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <thread>
#include <unistd.h>

#include "core/amf/amf.h"
#include "core/amf/amf_strap.h"
#include "core/utils/md5.h"
#include "data/content/content_error.h"
#include "net/api/auth.h"
#include "net/api/logger.h"
#include "net/api/request.h"
#include "net/api/session_manager.h"
#include "data/storage/storage.h"
#include "net/content/content_files.h"
#include "net/http/curl_utils.h"
#include "net/http/download_files.h"
#include "net/dispatch/main_thread_queue.h"
#include "net/testing/loopback_peers.h"
#include "platform/engine/preferences.h"
#include "platform/log/log_capture.h"
#include "platform/threading/thread_pool.h"

namespace DataManager {
namespace {

namespace fs = std::filesystem;
using Bytes = StorageDataManager::Bytes;

// Every AMF file the tests put on disk, apart from the raw byte cases, comes through here, so
// digests taken from the result match what a reader of the file sees.
Bytes Encode(const Amf& value) {
    Amf::Strap strap;
    value.Encode(strap);
    return strap.Bytes();
}

// A one-row table file of phrases, languages or platforms whose title tells its version.
Bytes Table(std::string_view table, std::string_view title) {
    // The row sits under key "1", which is why Title can look it up as "phrases.1.title". Each
    // version has its own title, so its bytes and its digest differ from every other version's.
    Amf root;
    Amf& row = root["1"];
    row["id"] = Amf(1);
    row["title"] = Amf(title);
    if (table == "phrases") row["code"] = Amf("version");
    if (table == "languages") row["language"] = Amf("en");
    if (table == "platforms") row["code"] = Amf("linux");
    return Encode(root);
}

std::string Md5(const Bytes& bytes) { return ORV::Project::Utils::GetMd5(bytes); }

// Builds a manifest of the form templates[key].md5. Nothing checks the key or the digest here, so
// the same helper also makes the malformed manifests.
Bytes ManifestOf(const std::vector<std::pair<std::string, std::string>>& entries) {
    Amf root;
    // Setting and unsetting a dummy entry leaves "templates" present but empty. Without it
    // ManifestOf({}) would have no "templates" array at all, and the "has no entries" case would
    // test something else.
    root["templates"]["_"] = Amf(1);
    root["templates"].Unset("_");
    for (const auto& [key, md5] : entries) root["templates"][key]["md5"] = Amf(md5);
    return Encode(root);
}

// Replaces the whole file and makes missing folders. The stream is a temporary, so it is flushed
// and closed at the end of the statement, before a load can read the file. Empty bytes leave an
// empty file, not a missing one.
void Write(const fs::path& path, const Bytes& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

// The process id keeps test processes running at once apart, and the counter keeps fixtures within
// one process apart. The server folder is made here because Peers receives its path while the
// members are still being initialised.
fs::path MakeRoot() {
    static std::atomic<int> counter{0};
    auto root = fs::temp_directory_path() /
                ("storage_data_manager_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    fs::create_directories(root / "server");
    return root;
}

std::string Title(ORV::Data::Storage& storage, const std::string& table) {
    auto value = storage.GetValue(table + ".1.title");
    auto* text = std::get_if<std::string>(&value);
    return text ? *text : "<none>";
}

// A test shapes the disk and the server, makes a manager and passes it to Run, which plays the
// main thread until the load ends. Managers are made afresh, so only Prefs and the External folder
// carry state from one load to the next, as they would across restarts.
struct StorageDataManagerTest : testing::Test {
    StorageDataManagerTest() {
        ServerSide::CurlUtils::GlobalInit();
        // The shipped pack holds phrases and languages but no platforms table, so platforms can
        // only come from the server or from a stored copy.
        for (const char* lang : {"en", "ru"}) {
            const std::string l = lang;
            const Bytes phrases = Table("phrases", "shipped " + l), languages = Table("languages", "shipped " + l);
            Write(Resources / "Storage" / l / "phrases.amf", phrases);
            Write(Resources / "Storage" / l / "languages.amf", languages);
            Write(Resources / "Storage" / ("config_" + l + ".amf"),
                  ManifestOf({{l + "/phrases.amf", Md5(phrases)}, {l + "/languages.amf", Md5(languages)}}));
        }
        // Version 2 goes with the build timestamp 2 that most loads pass. The timestamp itself
        // appears nowhere in the served files.
        Serve("en", 2);
        Serve("ru", 2);
    }
    ~StorageDataManagerTest() override {
        // The pool goes before the folder is removed, and while the other members still exist,
        // because its work reads files under Root.
        Pool.reset();
        fs::remove_all(Root);
    }

    // The server's version `version` of a language: phrases changed, languages as shipped,
    // platforms only on the server.
    void Serve(const std::string& lang, int version, bool withPlatforms = true) {
        // Each table shows one path through a load: phrases differs from the shipped digest and
        // must be downloaded, languages has the shipped digest and needs no request, and platforms
        // has no shipped copy.
        const Bytes phrases = Table("phrases", "server " + lang + " v" + std::to_string(version));
        const Bytes languages = Table("languages", "shipped " + lang);
        const Bytes platforms = Table("platforms", "server " + lang + " v" + std::to_string(version));
        Write(Server / lang / "phrases.amf", phrases);
        // Without platforms the file is deleted but the manifest below still lists it with a valid
        // digest, so the load fails on that download and not on the manifest.
        if (withPlatforms) Write(Server / lang / "platforms.amf", platforms);
        else fs::remove(Server / lang / "platforms.amf");
        // The phrases key carries a query such as "?v=2", while the stored file and the expected
        // request path are plain "en/phrases.amf". This covers the split between an entry's URL
        // and its path.
        ServeManifest(lang, ManifestOf({{lang + "/phrases.amf?v=" + std::to_string(version), Md5(phrases)},
                                        {lang + "/languages.amf", Md5(languages)},
                                        {lang + "/platforms.amf", Md5(platforms)}}));
    }
    // Replaces the manifest alone and leaves the table files as they are, so a test can make the
    // two disagree.
    void ServeManifest(const std::string& lang, const Bytes& bytes) { Write(Server / ("config_" + lang + ".amf"), bytes); }

    // The callbacks capture the fixture and Download is a raw pointer into it, so a manager must
    // not be used after its test has ended.
    StorageDataManager::Services MakeServices() {
        StorageDataManager::Services services;
        services.MainThread = MainThread;
        services.Download = &Download;
        services.Preferences = [this]() -> Platform::Engine::Preferences& { return Prefs; };
        // The nullable flag is ignored: a missing resource gives no bytes and no log line either
        // way.
        services.ReadResource = [this](const std::string& path, bool) -> std::optional<Bytes> {
            if (!fs::is_regular_file(Resources / path)) return std::nullopt;
            return ContentFiles::Read(Resources / path);
        };
        services.RunOnPool = [this](std::function<void()> work) {
            // While held, pool work is only stored, and the test decides when and on which thread
            // it runs.
            if (HoldPoolReads) {
                std::lock_guard lock(HeldMutex);
                Held.push_back(std::move(work));
            } else {
                Pool->QueueUserWorkItem(std::move(work));
            }
        };
        return services;
    }

    // Failure is empty when no error was reported. Store is whatever the manager holds after the
    // run, so it stays null when a new manager's load fails.
    struct Result {
        bool Succeeded = false;
        std::string Failure;
        std::shared_ptr<ORV::Data::Storage> Store;
    };

    // The manifest address and the table address are separate: manifestBase moves only the
    // manifest to another peer, while tables still come over HTTPS. The manager must be owned by a
    // shared_ptr, since its class derives from enable_shared_from_this.
    std::shared_ptr<StorageDataManager> Manager(const std::string& lang, std::string manifestBase = {}) {
        if (manifestBase.empty()) manifestBase = Peers.Https.BaseUrl();
        return std::make_shared<StorageDataManager>(manifestBase + "/content/config_" + lang + ".amf", lang, External,
                                                    Peers.Https.BaseUrl() + "/content/", MakeServices());
    }

    // One load on a worker thread, the main thread pumped until it ends; `everyFrame` runs on
    // the main thread once per frame while the load has not ended.
    Result Run(const std::shared_ptr<StorageDataManager>& manager, std::int32_t buildTimestamp,
               const std::function<void()>& everyFrame = {}) {
        // Guards the two outcome flags. A failure may be reported on the worker while the loop
        // below reads them on the main thread.
        std::mutex mutex;
        std::optional<std::string> failure;
        bool succeeded = false;
        // The callbacks hold references to locals of this function, which is why the worker is
        // joined before it returns.
        std::thread worker([&] {
            manager->Load(
                buildTimestamp,
                [&](const std::exception& error) {
                    std::lock_guard lock(mutex);
                    failure = error.what();
                },
                [&] {
                    std::lock_guard lock(mutex);
                    succeeded = true;
                });
        });
        // The peers are real sockets: the limit only keeps a broken load from hanging the suite.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        std::vector<Platform::Engine::Routine> routines;
        bool ended = false;
        // One pass is one frame: run the calls the worker has queued, start new routines, step
        // each routine once, then look for an outcome. The worker waits on the main thread for
        // marks and resources, so a load can't progress unless this loop keeps draining.
        while (!ended && std::chrono::steady_clock::now() < until) {
            MainThread->Drain();
            for (auto& [ticket, routine] : MainThread->TakeRoutineWork().Start) routines.push_back(std::move(routine));
            for (auto& routine : routines) routine.MoveNext();
            // Runs after the routines have moved and before the outcome is checked, so the hook
            // also sees the frame in which the load ends.
            if (everyFrame) everyFrame();
            {
                std::lock_guard lock(mutex);
                ended = succeeded || failure.has_value();
            }
            // Never asleep with the lock held: the worker's report would wait for it, and an
            // unfair mutex could keep it waiting past the limit.
            if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // After the join no other thread writes the flags, so they are read below without the
        // lock.
        worker.join();
        // Tells a load that ran into the time limit from one that reported a failure. Both leave
        // Succeeded false, but only the second fills Failure.
        EXPECT_TRUE(ended);
        Result result;
        result.Succeeded = succeeded;
        result.Failure = failure.value_or("");
        result.Store = manager->Storage();
        return result;
    }
    Result Load(const std::string& lang, std::int32_t buildTimestamp) { return Run(Manager(lang), buildTimestamp); }

    // A set drops order and repeats, so comparing it shows which paths were asked for, not how
    // often. The channel is part of each entry, which keeps plain HTTP requests distinct from
    // HTTPS ones.
    std::set<std::string> Requests() {
        std::set<std::string> paths;
        for (const auto& entry : Peers.Record.Entries())
            if (entry.Kind == "request") paths.insert(entry.Channel + " " + entry.Text);
        return paths;
    }
    // With nothing saved this gives {0, ""}, the value the tests expect after a failed first load.
    std::pair<std::int32_t, std::string> Marks() const {
        return {Prefs.GetInt(StorageDataManager::BUILD_TIMESTAMP_KEY), Prefs.GetString(StorageDataManager::STORAGE_LANGUAGE)};
    }
    // Compares bytes at the same relative path in both folders. A file that was never stored
    // counts as no match.
    bool StoredMatchesServer(const std::string& relative) const {
        return fs::is_regular_file(External / relative) &&
               ContentFiles::Read(External / relative) == ContentFiles::Read(Server / relative);
    }

    // Members are initialised in this order and depend on it: the paths derive from Root, Peers
    // serves Server, Curl takes MainThread and the peers' certificate, and Download refers to
    // Curl. Moving one above what it uses would read an object that doesn't exist yet.
    fs::path Root = MakeRoot();
    fs::path Resources = Root / "resources";
    fs::path Server = Root / "server";
    fs::path External = Root / "data" / "Storage";
    Modules::ServerConnection::Testing::LoopbackPeers Peers{Server.string()};
    std::shared_ptr<Network::MainThreadQueue> MainThread = std::make_shared<Network::MainThreadQueue>();
    ServerSide::CurlUtils Curl{MainThread, {Peers.Certificates.CaPath, false, {}}};
    DownloadFiles Download{Curl};
    Platform::Engine::Preferences Prefs{Root / "data" / "preferences.json"};
    std::unique_ptr<Platform::Threading::ThreadPool> Pool = std::make_unique<Platform::Threading::ThreadPool>(2);
    // Set it before the load starts. Work already given to the pool is not called back.
    bool HoldPoolReads = false;
    std::mutex HeldMutex;
    std::deque<std::function<void()>> Held;
};

// These have the form Requests() builds, channel, space, text, and carry no query even where the
// manifest key has one.
const std::string kManifest = "https GET /content/config_en.amf";
const std::string kPhrases = "https GET /content/en/phrases.amf";
const std::string kPlatforms = "https GET /content/en/platforms.amf";

// Each row runs from a wiped state, and the exact request set shows what the load decided to
// trust. An unneeded download fails the test just as a missing one does.
TEST_F(StorageDataManagerTest, EdgeCasesOfALoad) {
    struct Case {
        const char* Name;
        // What ran before the load under test (the recorder is cleared after it).
        std::function<void(StorageDataManagerTest&)> Before;
        std::string Lang;
        std::int32_t BuildTimestamp;
        std::set<std::string> Requests;
        std::string Phrases, Languages, Platforms;
    };
    // The first start requests no languages table, because the server lists the shipped digest for
    // it. The second start requests nothing at all: marks, manifest and stored files all agree.
    const Case cases[] = {
        {"first start", {}, "en", 2, {kManifest, kPhrases, kPlatforms}, "server en v2", "shipped en", "server en v2"},
        {"second start",
         [](StorageDataManagerTest& t) { ASSERT_TRUE(t.Load("en", 2).Succeeded); },
         "en",
         2,
         {},
         "server en v2",
         "shipped en",
         "server en v2"},
        {"lower build_ts",
         [](StorageDataManagerTest& t) {
             // Leaves marks {3, "en"} and then serves version 2 again. The load with timestamp 2
             // must fetch, so the marks are compared for difference and not for a higher number.
             t.Serve("en", 3);
             ASSERT_TRUE(t.Load("en", 3).Succeeded);
             t.Serve("en", 2);
         },
         "en",
         2,
         {kManifest, kPhrases, kPlatforms},
         "server en v2",
         "shipped en",
         "server en v2"},
        {"language change",
         [](StorageDataManagerTest& t) { ASSERT_TRUE(t.Load("en", 2).Succeeded); },
         "ru",
         2,
         {"https GET /content/config_ru.amf", "https GET /content/ru/phrases.amf", "https GET /content/ru/platforms.amf"},
         "server ru v2",
         "shipped ru",
         "server ru v2"},
        {"damaged stored file",
         [](StorageDataManagerTest& t) {
             // The marks still match afterwards, so only the digest check of stored files can
             // notice the damage. It costs the manifest and phrases; platforms is intact and isn't
             // requested again.
             ASSERT_TRUE(t.Load("en", 2).Succeeded);
             Write(t.External / "en" / "phrases.amf", Table("phrases", "damaged"));
         },
         "en",
         2,
         {kManifest, kPhrases},
         "server en v2",
         "shipped en",
         "server en v2"},
        {"failure mid-download, then restart",
         [](StorageDataManagerTest& t) {
             t.Serve("en", 2, false);
             // Phrases is downloaded and stored before platforms fails. Neither the marks nor the
             // manifest may be saved at this point, or the next start would take the incomplete
             // set for a finished one.
             const Result failed = t.Load("en", 2);
             EXPECT_FALSE(failed.Succeeded);
             EXPECT_NE(failed.Failure.find("platforms"), std::string::npos) << failed.Failure;
             EXPECT_EQ(t.Marks(), (std::pair<std::int32_t, std::string>{0, ""}));
             EXPECT_FALSE(fs::exists(t.External / "config_en.amf"));
             EXPECT_TRUE(t.StoredMatchesServer("en/phrases.amf"));
             // With platforms back, the restart requests the manifest and platforms only, because
             // the phrases file kept from the failed load passes its digest check.
             t.Serve("en", 2);
         },
         "en",
         2,
         {kManifest, kPlatforms},
         "server en v2",
         "shipped en",
         "server en v2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        StorageDataManagerTest& t = *this;
        // Stored files, marks and the served version can all be left over from the previous row,
        // so all three are reset.
        fs::remove_all(External);
        Prefs.DeleteAll();
        Serve("en", 2);
        if (c.Before) c.Before(t);
        // Drops the requests made by Before, so that only the load under test is compared.
        Peers.Record.Clear();
        const Result result = Load(c.Lang, c.BuildTimestamp);
        ASSERT_TRUE(result.Succeeded) << result.Failure;
        EXPECT_EQ(Requests(), c.Requests);
        EXPECT_EQ(Title(*result.Store, "phrases"), c.Phrases);
        EXPECT_EQ(Title(*result.Store, "languages"), c.Languages);
        EXPECT_EQ(Title(*result.Store, "platforms"), c.Platforms);
        EXPECT_EQ(Marks(), (std::pair<std::int32_t, std::string>{c.BuildTimestamp, c.Lang}));
        EXPECT_TRUE(StoredMatchesServer(c.Lang + "/phrases.amf"));
        // The stored manifest is the server's file byte for byte, not one encoded again.
        EXPECT_TRUE(StoredMatchesServer("config_" + c.Lang + ".amf"));
        EXPECT_FALSE(fs::exists(External / c.Lang / "languages.amf")) << "the shipped copy is current";
    }
}

TEST_F(StorageDataManagerTest, SuccessWaitsForAStoredFileReadAfterTheLastFrame) {
    // Puts phrases and platforms in the data folder. The second load has matching marks and reads
    // both through RunOnPool, while languages comes from the shipped pack.
    ASSERT_TRUE(Load("en", 2).Succeeded);
    HoldPoolReads = true;
    int framesAfterRequests = 0;
    const Result result = Run(Manager("en"), 2, [&] {
        std::deque<std::function<void()>> held;
        {
            std::lock_guard lock(HeldMutex);
            // Both stored tables requested, then many frames more: the routine has walked the
            // whole manifest and waits.
            if (Held.size() < 2 || ++framesAfterRequests < 20) return;
            // The work is taken out under the lock but run after it is released, since RunOnPool
            // locks the same mutex and a read that queued more work would block on itself.
            held.swap(Held);
        }
        for (auto& work : held) work();
    });
    // The counter moves only while both reads are held. Frames 1 to 19 return early, frame 20
    // releases them, and with Held empty it stops there. An early success would end the run with a
    // smaller count.
    EXPECT_EQ(framesAfterRequests, 20) << "success came before the reads";
    ASSERT_TRUE(result.Succeeded) << result.Failure;
    EXPECT_EQ(Title(*result.Store, "phrases"), "server en v2");
    EXPECT_EQ(Title(*result.Store, "platforms"), "server en v2");
}

TEST_F(StorageDataManagerTest, StoredManifestMissingOrCorruptIsFetchedAgain) {
    // The marks match in both rounds, so the state of the stored manifest alone has to cause the
    // fetch. The load at the top of each round puts a good manifest back first.
    for (bool corrupt : {false, true}) {
        SCOPED_TRACE(corrupt ? "corrupt" : "missing");
        ASSERT_TRUE(Load("en", 2).Succeeded);
        if (corrupt) Write(External / "config_en.amf", Bytes{0x0a, 0x0b, 0xff});
        else fs::remove(External / "config_en.amf");
        Peers.Record.Clear();
        const Result result = Load("en", 2);
        ASSERT_TRUE(result.Succeeded) << result.Failure;
        EXPECT_TRUE(Requests().count(kManifest));
        EXPECT_EQ(Title(*result.Store, "phrases"), "server en v2");
        EXPECT_TRUE(StoredMatchesServer("config_en.amf"));
    }
}

TEST_F(StorageDataManagerTest, ADamagedShippedPackFailsTheLoadNamingTheFile) {
    const fs::path manifest = Resources / "Storage" / "config_en.amf";
    const fs::path languages = Resources / "Storage" / "en" / "languages.amf";
    // Both originals are kept in memory, since the cases damage the files in place and every round
    // starts by restoring them.
    const Bytes shippedManifest = ContentFiles::Read(manifest), shippedLanguages = ContentFiles::Read(languages);
    struct Case {
        const char* Name;
        std::function<void()> Damage;
        std::string Failure;
    };
    // Failure texts are matched as substrings. The cut manifest names only the file, which leaves
    // the decoder's own wording open.
    const Case cases[] = {
        {"manifest missing", [&] { fs::remove(manifest); }, "Storage/config_en.amf is missing"},
        {"manifest empty", [&] { Write(manifest, Bytes{}); }, "Storage/config_en.amf is empty"},
        {"manifest cut",
         [&] { Write(manifest, Bytes(shippedManifest.begin(), shippedManifest.begin() + shippedManifest.size() / 2)); },
         "Storage/config_en.amf: "},
        {"table byte flipped",
         [&] {
             Bytes flipped = shippedLanguages;
             // One changed bit keeps the file's size, so it is the digest that has to catch it.
             flipped.back() ^= 0x01;
             Write(languages, flipped);
         },
         "Table file languages doesn't match its digest"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Write(manifest, shippedManifest);
        Write(languages, shippedLanguages);
        // Makes every case a first start, with no stored copy that could stand in for the damaged
        // one. The server is healthy throughout, yet the load must still fail.
        fs::remove_all(Root / "data");
        Prefs.DeleteAll();
        c.Damage();
        const Result result = Load("en", 2);
        EXPECT_FALSE(result.Succeeded);
        EXPECT_NE(result.Failure.find(c.Failure), std::string::npos) << result.Failure;
    }
}

TEST_F(StorageDataManagerTest, ABadServerManifestFailsTheLoadAndWritesNothing) {
    struct Case {
        Bytes Manifest;
        std::string Names;
    };
    Amf notArray;
    // Here "templates" exists but is a number, unlike the case before it, where the root itself is
    // not an array.
    notArray["templates"] = Amf(7);
    // A digest of valid form, so the rows that use it can fail only because of their key. The
    // "xyz" row is the reverse: a good key with a bad digest.
    const std::string md5(32, 'a');
    // The key with a zero byte needs its explicit length of 3, or it would end at "a". Its row
    // looks for "unsafe key" because Run copies what() as a C string, which stops at the first
    // zero byte.
    const Case cases[] = {
        {{}, "is empty"},
        {Bytes{0x0a, 0x0b}, "not one AMF3 array"},
        {Encode(Amf("text")), "not one AMF3 array"},
        {Encode(notArray), "\"templates\""},
        {ManifestOf({}), "has no entries"},
        {ManifestOf({{"en/phrases.amf", "xyz"}}), "en/phrases.amf"},
        {ManifestOf({{"../x.amf", md5}}), "../x.amf"},
        {ManifestOf({{"/etc/x", md5}}), "/etc/x"},
        {ManifestOf({{"a//b", md5}}), "a//b"},
        {ManifestOf({{"a\\b", md5}}), "a\\b"},
        {ManifestOf({{"%2e%2e/x", md5}}), "%2e%2e/x"},
        {ManifestOf({{"C:x", md5}}), "C:x"},
        {ManifestOf({{std::string("a\0b", 3), md5}}), "unsafe key"},
        {ManifestOf({{"//evil.example/x.amf", md5}}), "//evil.example/x.amf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Names);
        // Removes the parent of the Storage folder too, so the check below shows that a rejected
        // manifest doesn't even create the folder.
        fs::remove_all(Root / "data");
        ServeManifest("en", c.Manifest);
        const Result result = Load("en", 2);
        EXPECT_FALSE(result.Succeeded);
        EXPECT_NE(result.Failure.find(c.Names), std::string::npos) << result.Failure;
        EXPECT_EQ(Marks(), (std::pair<std::int32_t, std::string>{0, ""}));
        EXPECT_FALSE(fs::exists(Root / "data" / "Storage")) << "nothing written";
        EXPECT_FALSE(fs::exists(Root / "x.amf"));
    }
}

TEST_F(StorageDataManagerTest, ABadDownloadFailsNamingTheFileAndKeepsWhatWasThere) {
    // Leaves version 2 stored with marks {2, "en"}, then serves version 3, so each load below has
    // to download phrases again.
    ASSERT_TRUE(Load("en", 2).Succeeded);
    Serve("en", 3);
    struct Case {
        const char* Knob;
        std::string Value;
    };
    // The rows cover an error status, a body one byte over the size limit, altered content and a
    // redirect. The redirect points at the correct file on the plain HTTP peer, so following it
    // would make the load succeed and the test fail.
    const Case cases[] = {
        {"https.status", "503"},
        {"https.huge", std::to_string(ServerSide::CurlUtils::MaxDownloadSize + 1)},
        {"https.alter", "1"},
        {"https.status", "302"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Knob + std::string("=") + c.Value);
        // Faults stay set until cleared, so each row starts without the knobs of the one before.
        Peers.Faults.Clear();
        Peers.Faults.Set(c.Knob, c.Value);
        if (std::string(c.Knob) == "https.status" && c.Value == "302")
            Peers.Faults.Set("https.location", Peers.Http.BaseUrl() + "/content/en/phrases.amf");
        // The manifest comes over plain HTTP, so that the knobs bend only the table files.
        const Result result = Run(Manager("en", Peers.Http.BaseUrl()), 3);
        EXPECT_FALSE(result.Succeeded);
        EXPECT_NE(result.Failure.find("phrases"), std::string::npos) << result.Failure;
        // Marks still at version 2 make the next load with timestamp 3 fetch again, which is how
        // the last load of this test recovers.
        EXPECT_EQ(Marks(), (std::pair<std::int32_t, std::string>{2, "en"}));
        // The outdated copy went with the first fetch; no failed download wrote one since.
        EXPECT_FALSE(fs::exists(External / "en" / "phrases.amf"));
    }
    Peers.Faults.Clear();
    const Result result = Run(Manager("en", Peers.Http.BaseUrl()), 3);
    ASSERT_TRUE(result.Succeeded) << result.Failure;
    EXPECT_EQ(Title(*result.Store, "phrases"), "server en v3");
}

TEST_F(StorageDataManagerTest, AStoreThatCantBeBuiltFailsOnTheMainThreadAndKeepsTheMarks) {
    ASSERT_TRUE(Load("en", 2).Succeeded);
    // The manifest lists the digest of these very bytes, so the download is verified and stored.
    // The failure then comes from building the table on the main thread, not from the digest
    // check.
    const Bytes broken{0x0a, 0x0b, 0x01};
    Write(Server / "en" / "phrases.amf", broken);
    ServeManifest("en", ManifestOf({{"en/phrases.amf", Md5(broken)}}));
    ::Platform::LogCapture log;
    const Result result = Load("en", 3);
    EXPECT_FALSE(result.Succeeded);
    // The manager publishes its store only when every table is in, so a half-built one is never
    // visible.
    EXPECT_EQ(result.Store, nullptr);
    EXPECT_EQ(Marks(), (std::pair<std::int32_t, std::string>{2, "en"}));
    EXPECT_FALSE(log.Texts(::Platform::LogLevel::Error).empty());
}

TEST_F(StorageDataManagerTest, AddTemplateReadsEachPlaceAndVerifiesEveryCopy) {
    ASSERT_TRUE(Load("en", 2).Succeeded);
    // AddTemplate is called directly on the test thread, which counts as the main thread. No load
    // has run on this manager; it depends only on the files the previous one left behind.
    auto manager = Manager("en");
    const Bytes server = ContentFiles::Read(Server / "en" / "phrases.amf");
    FileInfo entry;
    entry.Name = "phrases";
    entry.Path = "en/phrases.amf";
    // Path names the file under the storage folder and Url what is requested, so only the latter
    // carries the query.
    entry.Url = "en/phrases.amf?v=2";
    entry.Hash = Md5(server);
    struct Case {
        FileInfo::FilePlace Place;
        std::string Hash;
        std::optional<Bytes> Binary;
        std::string Title;  // empty: throws
    };
    // The second row asks for the server's digest but reads the shipped copy, so it must throw.
    // The last row has the same digest as the throwing row before it and still loads, because
    // bytes already in FileBinary are added without a digest check.
    const Case cases[] = {
        {FileInfo::FilePlace::Internal, Md5(ContentFiles::Read(Resources / "Storage" / "en" / "phrases.amf")),
         std::nullopt, "shipped en"},
        {FileInfo::FilePlace::Internal, entry.Hash, std::nullopt, ""},
        {FileInfo::FilePlace::Internal, "", std::nullopt, "shipped en"},
        {FileInfo::FilePlace::External, entry.Hash, std::nullopt, "server en v2"},
        {FileInfo::FilePlace::External, std::string(32, '0'), std::nullopt, ""},
        {FileInfo::FilePlace::Remote, entry.Hash, std::nullopt, "server en v2"},
        {FileInfo::FilePlace::Remote, std::string(32, '0'), std::nullopt, ""},
        {FileInfo::FilePlace::Remote, std::string(32, '0'), Table("phrases", "in memory"), "in memory"},
    };
    for (const auto& c : cases) {
        FileInfo e = entry;
        e.Place = c.Place;
        e.Hash = c.Hash;
        e.FileBinary = c.Binary;
        // A new store for each row, so a title can't be left over from an earlier one.
        ORV::Data::Storage storage;
        if (c.Title.empty()) {
            EXPECT_THROW(manager->AddTemplate(storage, e), ORV::Data::ContentError) << static_cast<int>(c.Place);
        } else {
            manager->AddTemplate(storage, e);
            EXPECT_EQ(Title(storage, "phrases"), c.Title);
        }
    }
}

TEST_F(StorageDataManagerTest, ALanguageThatIsNoPlainCodeFailsBeforeAnyFileIsTouched) {
    // The manager is constructed without complaint; the bad code surfaces through onException once
    // Load runs.
    const Result result = Load("../en", 2);
    EXPECT_FALSE(result.Succeeded);
    EXPECT_NE(result.Failure.find("Bad content language"), std::string::npos) << result.Failure;
    EXPECT_TRUE(Requests().empty());
}

TEST_F(StorageDataManagerTest, NoLogLineOfALoginAndContentLoadHoldsTheSessionKeyOrTheOpenId) {
    const std::string key = "ESRV-KEY-5e3f", openId = "OPEN-ID-77a1";
    const std::string base = Peers.Https.BaseUrl();
    // The answer gives build_ts as a string and config_url relative to content_url, so the test
    // also covers the step from login answer to manager arguments.
    Peers.Script.OnApi("Auth:auth", [&](const std::string&) {
        return R"({"lang":"en","uid":"42","esrv":{"host":"h","key":")" + key +
               R"(","connectionSettings":{"socketTimeout":5}},"content":{"build_ts":"2","content_url":")" + base +
               R"(/content/","config_url":"config_en.amf"},"settings":{},"echo":{"deviceId":")" + openId + R"("}})";
    });
    ::Platform::LogCapture log;
    ORV::Loader::Auth auth;
    auth.OpenUdid = openId;
    auth.AuthUrl = base + std::string(ORV::Loader::Auth::AuthPath);
    ServerApi::Logger logger{[] { return ::Platform::DateTime(2026, 1, 2, 9, 5, 7); }};
    ServerApi::Request api{auth, Curl, logger, ServerApi::DeviceFacts{"", 0, "1", "linux"}};
    auto login = api.MakeRequest("Auth:auth", "en", std::nullopt);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The login queues no routine that the test has to step, so draining the dispatcher is enough
    // here.
    while (login.IsPending() && std::chrono::steady_clock::now() < until) {
        MainThread->Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(login.IsResolved());
    ServerApi::SessionManager sessions(auth);
    sessions.Parse(login.Value());
    const auto& content = *sessions.Session()->Content;
    // The test never sets auth.ContentUrl itself, so the manager has to be made after Parse.
    auto manager = std::make_shared<StorageDataManager>(*content.ContentUrl + content.ConfigUrl, sessions.Session()->Lang,
                                                        External, auth.ContentUrl, MakeServices());
    const Result result = Run(manager, static_cast<std::int32_t>(content.BuildTs));
    ASSERT_TRUE(result.Succeeded) << result.Failure;
    EXPECT_EQ(Title(*result.Store, "phrases"), "server en v2");
    // Without a minimum number of captured lines the loop below could pass by checking nothing.
    ASSERT_GT(log.Texts().size(), 3u);
    for (const auto& text : log.Texts()) {
        EXPECT_EQ(text.find(key), std::string::npos) << text;
        EXPECT_EQ(text.find(openId), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace DataManager
