/*
 * Covers the path checks and the manifest operations. ManifestBytes encodes pairs of key and
 * digest to AMF3 and Of reads them back through Manifest::Read, so that the entries get their Url,
 * Path, Name and Hash the way a load derives them. Apart from the removal test, which needs real
 * files in a temporary folder, the tests compare entries in memory. Digests of 32 equal letters
 * show at a glance which copy an entry took its hash from.
 */
#include "net/content/manifest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "core/amf/amf.h"
#include "core/amf/amf_strap.h"
#include "core/utils/md5.h"
#include "net/content/content_path.h"
#include "platform/log/log_capture.h"

namespace DataManager {
namespace {

using Place = FileInfo::FilePlace;

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }
std::string Md5(std::string_view text) { return ORV::Project::Utils::GetMd5(Bytes(text)); }

// A manifest file of (key, md5) entries.
std::vector<std::uint8_t> Encode(const Amf& value) {
    Amf::Strap strap;
    value.Encode(strap);
    return strap.Bytes();
}

std::vector<std::uint8_t> ManifestBytes(const std::vector<std::pair<std::string, std::string>>& entries) {
    Amf root;
    // Creates the "templates" value before the loop, so that it doesn't depend on there being an
    // entry.
    root[ConfigFile::TEMPLATES_KEY]["_"] = Amf(1);
    root[ConfigFile::TEMPLATES_KEY].Unset("_");
    // Indexing creates the nested values: the pair ("a.amf", A) becomes an "a.amf" member of
    // "templates" that holds A under MD5_KEY.
    for (const auto& [key, md5] : entries) root[ConfigFile::TEMPLATES_KEY][key][ConfigFile::MD5_KEY] = Amf(md5);
    return Encode(root);
}

ConfigFile Of(Place place, const std::vector<std::pair<std::string, std::string>>& entries) {
    return Manifest::Read(ManifestBytes(entries), place);
}

// Well-formed digests as far as Read is concerned; no content has to hash to them while the
// entries are just compared.
const std::string A(32, 'a'), B(32, 'b'), C(32, 'c');

TEST(ContentPathTest, OnlyPlainRelativePathsPass) {
    for (const char* bad : {"../x.amf", "/etc/x", "a//b", "a\\b", "%2e%2e/x", "C:x", "a/./b", "a/", "", "a/.."})
        EXPECT_FALSE(ContentPath::IsSafe(bad)) << bad;
    // The explicit length matters: built from the literal alone, the string would end at the NUL
    // and hold just "a", which passes.
    EXPECT_FALSE(ContentPath::IsSafe(std::string("a\0b", 3)));
    // One byte over MaxLength.
    EXPECT_FALSE(ContentPath::IsSafe(std::string(256, 'a')));
    // Two dots inside a longer segment are an ordinary name: "a..b" passes where ".." as a whole
    // segment doesn't.
    for (const char* good : {"cards.amf", "tables/cards.amf", "a..b/c.amf", "x-y_z.amf"})
        EXPECT_TRUE(ContentPath::IsSafe(good)) << good;
    // The part after the "?" names no file, so its slashes and dots don't count against the key.
    EXPECT_TRUE(ContentPath::IsSafeKey("cards.amf?v=7&x=/../"));
    EXPECT_FALSE(ContentPath::IsSafeKey("//host/cards.amf?v=7"));
    for (const char* lang : {"en", "pt-BR", "zh_Hans"}) EXPECT_TRUE(ContentPath::IsSafeLanguage(lang));
    // The fourth code has 17 letters, one over the limit; the others fail on being empty or on a
    // dot, slash or blank.
    for (const char* lang : {"", "../en", "en/x", "abcdefghijklmnopq", "e n"}) EXPECT_FALSE(ContentPath::IsSafeLanguage(lang));
    EXPECT_THROW(ContentPath::Inside("/tmp/store", "../x"), std::runtime_error);
    // The trailing slash of the base must neither double in the result nor make the path count as
    // outside.
    EXPECT_EQ(ContentPath::Inside("/tmp/store/", "a/b.amf"), std::filesystem::path("/tmp/store/a/b.amf"));
}

TEST(ManifestTest, ReadingKeepsUrlsAndStripsQueriesAndStoredDigestsFromPaths) {
    const std::string key = "t/cards_md5" + C + ".amf?v=7";
    auto remote = Of(Place::Remote, {{"cards.amf?v=7", A}, {key, B}});
    ASSERT_EQ(remote.Files.size(), 2u);
    EXPECT_EQ(remote.Files[0].Url, "cards.amf?v=7");
    EXPECT_EQ(remote.Files[0].Path, "cards.amf");
    EXPECT_EQ(remote.Files[0].Name, "cards");
    EXPECT_EQ(remote.Files[1].Path, "t/cards.amf");
    // The place changes the path: read as Internal, the same key keeps the "_md5" part that the
    // Remote reading drops, while both lose the query.
    auto internal = Of(Place::Internal, {{key, B}});
    EXPECT_EQ(internal.Files[0].Path, "t/cards_md5" + C + ".amf");
    EXPECT_TRUE(Manifest::Read({}, Place::Remote).Files.empty());
}

TEST(ManifestTest, BadManifestsFailNamingTheFaultOrEntry) {
    ::Platform::LogCapture quiet;
    Amf noTemplates;
    noTemplates["other"] = Amf(1);
    Amf notArray;
    notArray[ConfigFile::TEMPLATES_KEY] = Amf("x");
    struct Case {
        std::vector<std::uint8_t> Bytes;
        const char* Names;
    };
    // Each case pairs the bytes with text that must occur in the message. The fourth puts a good
    // entry first, to show that the offending one is named and not simply the first.
    const Case cases[] = {
        {Bytes("garbage"), "AMF3"},
        {Encode(noTemplates), "templates"},
        {Encode(notArray), "templates"},
        {ManifestBytes({{"ok.amf", A}, {"../x.amf", A}}), "../x.amf"},
        {ManifestBytes({{"/etc/x", A}}), "/etc/x"},
        {ManifestBytes({{"a//b", A}}), "a//b"},
        {ManifestBytes({{"C:x", A}}), "C:x"},
        {ManifestBytes({{"%2e%2e/x", A}}), "%2e%2e/x"},
        {ManifestBytes({{"short.amf", "abc"}}), "short.amf"},
        {ManifestBytes({{"nothex.amf", std::string(32, 'g')}}), "nothex.amf"},
    };
    for (const auto& c : cases) {
        try {
            Manifest::Read(c.Bytes, Place::Remote);
            // Reached when Read accepts the manifest; ADD_FAILURE records that and lets the
            // remaining cases run.
            ADD_FAILURE() << c.Names;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.Names), std::string::npos) << e.what();
        }
    }
}

TEST(ManifestTest, DiffListsNewAndChangedTablesOnly) {
    auto local = Of(Place::Internal, {{"same.amf", A}, {"changed.amf", A}});
    auto remote = Of(Place::Remote, {{"new.amf", A}, {"same.amf", A}, {"changed.amf", B}});
    auto diff = Manifest::Diff(local, remote);
    ASSERT_EQ(diff.Files.size(), 2u);
    EXPECT_EQ(diff.Files[0].Name, "new");
    EXPECT_EQ(diff.Files[1].Name, "changed");
    // A in capitals is the same digest but another text, and Diff reports it as a change.
    auto upper = Of(Place::Remote, {{"same.amf", "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"}});
    EXPECT_EQ(Manifest::Diff(local, upper).Files.size(), 1u);
}

TEST(ManifestTest, MarkPicksThePlaceOfEachTable) {
    auto internal = Of(Place::Internal, {{"shipped.amf", A}, {"stored.amf", A}, {"current.amf", A}});
    auto external = Of(Place::External, {{"stored.amf", B}, {"current.amf", B}, {"extra.amf", C}});
    // The server names just "current", with the shipped digest A, which pulls that entry back from
    // the stored copy B. "stored" has no server entry and so keeps to its stored copy.
    auto remote = Of(Place::Remote, {{"current.amf", A}});
    Manifest::Mark(internal, external, &remote);
    ASSERT_EQ(internal.Files.size(), 4u);
    EXPECT_EQ(internal.Files[0].Place, Place::Internal);
    EXPECT_EQ(internal.Files[1].Place, Place::External);
    EXPECT_EQ(internal.Files[1].Hash, B);
    EXPECT_EQ(internal.Files[2].Place, Place::Internal);
    EXPECT_EQ(internal.Files[2].Hash, A);
    EXPECT_EQ(internal.Files[3].Name, "extra");
    EXPECT_EQ(internal.Files[3].Place, Place::External);
}

TEST(ManifestTest, AddFillsKnownEntriesAndAppendsNewOnes) {
    auto local = Of(Place::Internal, {{"cards.amf", A}});
    auto diff = Of(Place::Remote, {{"cards.amf", B}, {"new.amf", C}});
    // Set by hand in place of a download. The second entry stays without bytes and is appended all
    // the same.
    diff.Files[0].FileBinary = Bytes("x");
    Manifest::Add(local, diff);
    ASSERT_EQ(local.Files.size(), 2u);
    // The digest B from the diff is dropped: a merge into a known entry leaves its hash and place
    // alone.
    EXPECT_EQ(local.Files[0].Hash, A);
    EXPECT_EQ(local.Files[0].Place, Place::Internal);
    EXPECT_EQ(local.Files[0].FileBinary, Bytes("x"));
    EXPECT_EQ(local.Files[1].Place, Place::Remote);
}

TEST(ManifestTest, RemoveOldFilesKeepsMatchingStoredFilesAndDeletesTheRest) {
    ::Platform::LogCapture capture;
    auto folder = std::filesystem::temp_directory_path() / ("manifest_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "good.amf") << "good";
    // This content doesn't hash to Md5("bad"), which both manifests give, so the file has to go.
    // No file is written for "gone.amf".
    std::ofstream(folder / "bad.amf") << "damaged";
    auto external = Of(Place::External, {{"good.amf", Md5("good")}, {"bad.amf", Md5("bad")}, {"gone.amf", A}});
    auto remote = Of(Place::Remote, {{"good.amf", Md5("good")}, {"bad.amf", Md5("bad")}, {"gone.amf", A}});
    EXPECT_TRUE(Manifest::RemoveOldFiles(external, remote, folder));
    EXPECT_EQ(external.Files[0].FileBinary, Bytes("good"));
    EXPECT_FALSE(external.Files[1].FileBinary);
    EXPECT_FALSE(std::filesystem::exists(folder / "bad.amf"));
    // The entries of the deleted and of the absent file stay in the manifest; the call works on
    // files and bytes, not on the list.
    EXPECT_EQ(external.Files.size(), 3u);
    EXPECT_EQ(capture.Texts(), (std::vector<std::string>{"Delete template bad " + Md5("bad") + " != " + Md5("damaged")}));
    // The second pass finds "good" intact and the other two files absent, so there is nothing left
    // to delete.
    EXPECT_FALSE(Manifest::RemoveOldFiles(external, remote, folder));
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace DataManager
