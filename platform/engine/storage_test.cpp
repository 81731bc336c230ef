/*
 * Tests asset loading and stored preferences against real files. Each test that needs a disk makes
 * a temporary folder, fills it, points the object under test at it and lets the folder's
 * destructor clean up. The resource tests count loader calls and compare pointers to tell a cached
 * asset from a fresh one. The preference tests open a second object on the same path, so what they
 * read has to come from the file. Expected failures are checked through captured error logs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/engine/preferences.h"
#include "platform/engine/resources.h"
#include "platform/log/log_capture.h"

namespace Platform::Engine {
namespace {

// A scratch folder for one test, removed with everything in it on destruction. Seed, test name and
// process id make up its name, so test processes running side by side don't share one. Declare it
// before the objects that use its files, so that it is destroyed after them.
struct TempFolder {
    std::filesystem::path Path;
    TempFolder() {
        Path = std::filesystem::temp_directory_path() /
               ("engine-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" + std::to_string(::getpid()));
        // Clears leftovers of an earlier run that ended up with the same name.
        std::filesystem::remove_all(Path);
        std::filesystem::create_directories(Path);
    }
    ~TempFolder() { std::filesystem::remove_all(Path); }
    // Creates the parent folders first, because ofstream doesn't. The stream is a temporary, so
    // the file is flushed and closed by the end of the statement and can be read at once.
    void Write(const std::filesystem::path& relative, const std::string& text) const {
        std::filesystem::create_directories((Path / relative).parent_path());
        std::ofstream(Path / relative, std::ios::binary) << text;
    }
};

struct Text {
    std::string Value;
};

// DB.json is found through the second registered extension, as there is no DB.asset.
TEST(Resources, LoadsByPathWithTheRegisteredExtensionsAndCaches) {
    TempFolder folder;
    folder.Write("Content/DB.json", "db");
    Resources resources;
    resources.SetRoot(folder.Path);
    int loads = 0;
    resources.RegisterLoader<Text>({".asset", ".json"}, [&](const std::filesystem::path& file) {
        ++loads;
        std::ifstream in(file);
        return std::make_shared<Text>(Text{std::string(std::istreambuf_iterator<char>(in), {})});
    });
    auto first = resources.Load<Text>("Content/DB");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Value, "db");
    // The same pointer and an unchanged count of 1 show that the second load came from the cache.
    EXPECT_EQ(resources.Load<Text>("Content/DB"), first);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(resources.Load<Text>("Content/Missing"), nullptr);
    EXPECT_EQ(resources.Load<int>("Content/DB"), nullptr) << "no loader for the kind";
    resources.Unload("Content/DB");
    // The variable first still owns the old asset, so a newly read one can't reuse its address and
    // the comparison is reliable.
    EXPECT_NE(resources.Load<Text>("Content/DB"), first);
}

// The root is the assets subfolder, which leaves Secret.txt one level above it, tried once by a
// relative and once by an absolute path.
TEST(Resources, RejectedFileIsLoggedAndPathsStayInsideTheAssetsFolder) {
    TempFolder folder;
    folder.Write("assets/Bad.txt", "x");
    folder.Write("Secret.txt", "x");
    Resources resources;
    resources.SetRoot(folder.Path / "assets");
    // The loader's exception doesn't reach the caller: Load gives null and logs one error that
    // carries the exception's text.
    resources.RegisterLoader<Text>({".txt"}, [](const std::filesystem::path&) -> std::shared_ptr<Text> {
        throw std::runtime_error("not a text asset");
    });
    LogCapture capture;
    EXPECT_EQ(resources.Load<Text>("Bad"), nullptr);
    EXPECT_EQ(capture.Texts(LogLevel::Error),
              (std::vector<std::string>{"Resource Bad couldn't be loaded: not a text asset"}));
    EXPECT_EQ(resources.Load<Text>("../Secret"), nullptr);
    EXPECT_EQ(resources.Load<Text>((folder.Path / "Secret").string()), nullptr);
}

TEST(Resources, AssetsAddedInCodeAreFoundByPathAndKind) {
    Resources resources;
    auto text = std::make_shared<Text>(Text{"made"});
    resources.Add("Prefabs/Popup", text);
    EXPECT_EQ(resources.Load<Text>("Prefabs/Popup"), text);
    EXPECT_EQ(resources.Load<int>("Prefabs/Popup"), nullptr);
}

TEST(Resources, LoadAllGivesEveryAssetOfTheKindUnderAFolderByPath) {
    TempFolder folder;
    folder.Write("Sounds/b.json", "b");
    folder.Write("Sounds/Ui/a.json", "a");
    folder.Write("Sounds/skip.txt", "x");
    folder.Write("SoundsOther/c.json", "c");
    folder.Write("Secret.json", "s");
    Resources resources;
    // The root is spelled with a parent step on purpose: Sounds/.. is the temporary folder itself,
    // and lookups must work from such a path too.
    resources.SetRoot(folder.Path / "Sounds" / "..");
    resources.RegisterLoader<Text>({".json"}, [](const std::filesystem::path& file) {
        std::ifstream in(file);
        return std::make_shared<Text>(Text{std::string(std::istreambuf_iterator<char>(in), {})});
    });
    resources.Add<Text>("Sounds/Added", std::make_shared<Text>(Text{"added"}));
    std::vector<std::string> values;
    for (const auto& text : resources.LoadAll<Text>("Sounds")) values.push_back(text->Value);
    // The order follows the full path by byte value, not the file name: Sounds/Added, Sounds/Ui/a,
    // Sounds/b, since 'A' < 'U' < 'b'. SoundsOther shares the prefix but is another folder, and
    // .txt has no loader here.
    EXPECT_EQ(values, (std::vector<std::string>{"added", "a", "b"}));
    EXPECT_EQ(resources.LoadAll<Text>("Sounds/Ui").size(), 1u);
    // The empty path covers the whole root: Added, a, b, c and Secret.
    EXPECT_EQ(resources.LoadAll<Text>("").size(), 5u);
    EXPECT_TRUE(resources.LoadAll<Text>("Missing").empty());
    // This would lead back to the root, yet gives nothing rather than the five assets above.
    EXPECT_TRUE(resources.LoadAll<Text>("Sounds/..").empty());
    EXPECT_TRUE(resources.LoadAll<int>("Sounds").empty());
}

TEST(Resources, UnloadingUnusedAssetsForgetsOnlyLoadedOnesNobodyHolds) {
    TempFolder folder;
    folder.Write("Held.json", "held");
    folder.Write("Dropped.json", "dropped");
    Resources resources;
    resources.SetRoot(folder.Path);
    int loads = 0;
    resources.RegisterLoader<Text>({".json"}, [&](const std::filesystem::path& file) {
        ++loads;
        return std::make_shared<Text>(Text{file.stem().string()});
    });
    auto held = resources.Load<Text>("Held");
    // The result is dropped, so no one outside the cache holds this asset.
    resources.Load<Text>("Dropped");
    // Made in code and held by nobody else: there is no file to read it back from.
    resources.Add<Text>("Made", std::make_shared<Text>(Text{"made"}));
    EXPECT_EQ(loads, 2);

    // Only Dropped goes: the test holds Held, and Made was added in code.
    EXPECT_EQ(resources.UnloadUnusedAssets(), 1u);
    EXPECT_EQ(resources.Load<Text>("Held"), held);
    EXPECT_EQ(loads, 2);
    ASSERT_NE(resources.Load<Text>("Made"), nullptr);
    EXPECT_EQ(resources.Load<Text>("Made")->Value, "made");
    // The dropped one is read again.
    EXPECT_EQ(resources.Load<Text>("Dropped")->Value, "Dropped");
    EXPECT_EQ(loads, 3);

    // Once its last holder lets go, the held one goes as well.
    held.reset();
    // Two this time: Held, just released, and Dropped, which was read again above and not kept.
    EXPECT_EQ(resources.UnloadUnusedAssets(), 2u);
    EXPECT_EQ(resources.UnloadUnusedAssets(), 0u);
}

TEST(Preferences, ValuesSurviveASaveAndAReopen) {
    TempFolder folder;
    // The data folder doesn't exist yet, so a successful save also shows that it gets created.
    const auto file = folder.Path / "data" / "preferences.json";
    {
        Preferences prefs(file);
        prefs.SetString("deviceId", "abc");
        prefs.SetInt("LootboxAnnounceViewedLevel", 7);
        prefs.SetFloat("volume", 0.25f);
        EXPECT_TRUE(prefs.Save());
    }
    Preferences reopened(file);
    EXPECT_EQ(reopened.GetString("deviceId"), "abc");
    EXPECT_EQ(reopened.GetInt("LootboxAnnounceViewedLevel"), 7);
    // 0.25 is a power of two, so it is exact in binary and can be compared without a tolerance.
    EXPECT_EQ(reopened.GetFloat("volume"), 0.25f);
    EXPECT_EQ(reopened.GetInt("deviceId", -1), -1) << "another kind reads as the default";
    EXPECT_EQ(reopened.GetString("missing", "none"), "none");
    // A finished save leaves no temporary file beside the real one.
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
}

// Each case must give empty preferences and a single logged error, and must not stop a later save
// from writing a good file.
TEST(Preferences, ACorruptFileReadsAsEmptyAndIsReplacedOnSave) {
    struct Case {
        const char* Name;
        std::string Text;
    };
    // A stored entry is an object whose key names the kind: s for string, i for integer, f for
    // float. 4294967296 is 2^32, too large for a 32-bit integer, and 1e300 is far beyond the
    // largest float, about 3.4e38. The 32000 nested brackets check that deep input is rejected
    // without exhausting the stack.
    const Case cases[] = {
        {"nested too deep", "{\"a\": {\"s\": " + std::string(32000, '[') + std::string(32000, ']') + "}}"},
        {"truncated", "{\"deviceId\": {\"s\": \"ab"},
        {"not an object", "[1,2]"},
        {"unknown kind", "{\"a\": {\"x\": 1}}"},
        {"wrong value", "{\"a\": {\"i\": \"1\"}}"},
        {"binary", "\x01\x02\xff"},
        {"integer out of range", "{\"a\": {\"i\": 4294967296}}"},
        {"float out of range", "{\"a\": {\"f\": 1e300}}"},
    };
    for (const auto& c : cases) {
        // Made anew for each case; the previous one is deleted at the end of its iteration, so the
        // same path can be used again.
        TempFolder folder;
        folder.Write("preferences.json", c.Text);
        // Capturing starts before the object is constructed, so an error logged while the file is
        // being read is caught as well.
        LogCapture capture;
        Preferences prefs(folder.Path / "preferences.json");
        EXPECT_FALSE(prefs.HasKey("a")) << c.Name;
        EXPECT_EQ(capture.Texts(LogLevel::Error),
                  (std::vector<std::string>{"Preferences file " + (folder.Path / "preferences.json").string() +
                                            " is corrupt; starting with empty preferences"}))
            << c.Name;
        prefs.SetInt("a", 1);
        EXPECT_TRUE(prefs.Save()) << c.Name;
        EXPECT_EQ(Preferences(folder.Path / "preferences.json").GetInt("a"), 1) << c.Name;
    }
}

TEST(Preferences, AFailedWriteKeepsTheOldFile) {
    TempFolder folder;
    const auto file = folder.Path / "preferences.json";
    {
        Preferences prefs(file);
        prefs.SetInt("a", 1);
        ASSERT_TRUE(prefs.Save());
    }
    // A folder where the temp file should go makes the write fail.
    std::filesystem::create_directories(file.string() + ".tmp");
    Preferences prefs(file);
    prefs.SetInt("a", 2);
    LogCapture capture;
    // The save reports the failure and logs once. Memory holds 2 by now, while the file, opened
    // again below, must still hold 1.
    EXPECT_FALSE(prefs.Save());
    EXPECT_EQ(capture.Texts(LogLevel::Error).size(), 1u);
    EXPECT_EQ(Preferences(file).GetInt("a"), 1);
}

}  // namespace
}  // namespace Platform::Engine
