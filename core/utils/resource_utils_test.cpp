/*
 * Runs the resource loaders against a scratch folder on disk and against templates registered in
 * memory, both reached through the process-wide default Resources. The fixture points that shared
 * object at an emptied folder before a test and clears it afterwards, so entries do not pass from
 * one test to the next. The tests check the returned value together with the logged errors, since
 * a miss may be silent or reported.
 */
#include "core/utils/resource_utils.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/resources.h"
#include "platform/engine/text_asset.h"
#include "platform/log/log_capture.h"

namespace ORV::Project::Utils {
namespace {

class ResourceUtilsTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps two test processes that run at once from deleting each other's
        // files.
        _root = std::filesystem::path(testing::TempDir()) / ("resource_utils_test_" + std::to_string(::getpid()));
        std::filesystem::remove_all(_root);
        resources.Clear();
        resources.SetRoot(_root);
        Platform::Engine::TextAsset::RegisterLoader(resources);
    }
    void TearDown() override {
        resources.Clear();
        std::filesystem::remove_all(_root);
    }
    void Write(const std::string& file, const std::string& bytes) {
        // An ofstream makes no folders; without the parents it would fail to open and write
        // nothing, with no error raised.
        std::filesystem::create_directories((_root / file).parent_path());
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // a loader reads them.
        std::ofstream(_root / file, std::ios::binary) << bytes;
    }
    Platform::Engine::Resources& resources = Platform::Engine::Resources::Default();
    std::filesystem::path _root;
};

TEST_F(ResourceUtilsTest, BinaryResourcesAreRawFilesByExactNameOrWithABytesExtension) {
    // The length 3 keeps the trailing zero byte, at which a plain literal would end.
    Write("Storage/shr/a/ru/cards.amf", std::string("\x09\x01\x00", 3));
    Write("Storage/shr/a/en/cards.amf.bytes", "en");
    EXPECT_EQ(LoadBinaryFromResources("Storage/shr/a/ru/cards.amf"), (std::vector<std::uint8_t>{9, 1, 0}));
    EXPECT_EQ(LoadBinaryFromResources("Storage/shr/a/en/cards.amf"), (std::vector<std::uint8_t>{'e', 'n'}));

    Platform::LogCapture capture;
    EXPECT_EQ(LoadBinaryFromResources("Storage/shr/a/de/cards.amf", true), std::nullopt);
    EXPECT_TRUE(capture.Texts().empty());
    EXPECT_EQ(LoadBinaryFromResources("Storage/shr/a/de/cards.amf"), std::nullopt);
    EXPECT_EQ(capture.Texts(Platform::LogLevel::Error),
              std::vector<std::string>{"Can't load resource: Storage/shr/a/de/cards.amf"});
}

TEST_F(ResourceUtilsTest, TemplatesLoadByTheirFullProjectPath) {
    auto knight = Platform::Engine::GameObject::CreateTemplate("Knight");
    resources.Add<Platform::Engine::GameObject>("Units/Knight", knight);
    // The template is registered as "Units/Knight", so this passes only when both the
    // "Assets/Resources/" prefix and the ".prefab" extension are dropped.
    EXPECT_EQ(LoadSceneTemplate("Assets/Resources/Units/Knight.prefab"), knight);
    EXPECT_EQ(LoadSceneTemplate("Units/Knight"), knight);

    Platform::LogCapture capture;
    // An empty path means no template was asked for: null, with nothing logged.
    EXPECT_EQ(LoadSceneTemplate(""), nullptr);
    EXPECT_TRUE(capture.Texts().empty());
    EXPECT_EQ(LoadSceneTemplate("Assets/Resources/Units/Archer.prefab"), nullptr);
    EXPECT_EQ(capture.Texts(Platform::LogLevel::Error), std::vector<std::string>{"Can't load scene template: Units/Archer"});
}

TEST_F(ResourceUtilsTest, AssetFoldersAreMadeUnderTheAssetsFolder) {
    CreateAssetsDirInNeed("Assets/Content/Tutorial/Phases.asset");
    // The leading "Assets" stands for the resource root, and the folder takes the asset's name
    // without its extension.
    EXPECT_TRUE(std::filesystem::is_directory(_root / "Content/Tutorial/Phases"));
    CreateAssetsDirInNeed("Assets/Content/Tutorial/Phases.asset");  // already there
    EXPECT_TRUE(std::filesystem::is_directory(_root / "Content/Tutorial/Phases"));
}

}  // namespace
}  // namespace ORV::Project::Utils
