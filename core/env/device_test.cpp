/*
 * Checks the device id both ways: read from a plain file, and taken from the preferences with the
 * engine's identifier as fallback. The preferences tests work on process-wide state, so the
 * fixture points it at a private folder before each test and resets it afterwards.
 */
#include "core/env/device.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "platform/engine/application.h"
#include "platform/engine/preferences.h"
#include "platform/engine/system_info.h"

namespace ORV::Project {
namespace {

TEST(Device, LoadDeviceIdReadsTheWholeFileOrGivesEmpty) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // files.
    const auto dir = std::filesystem::path(testing::TempDir()) / ("device_id_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "id.txt";
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is read. Binary mode keeps the newline as written.
    std::ofstream(file, std::ios::binary) << "abc-123\nsecond line";
    EXPECT_EQ(Device::LoadDeviceId(file), "abc-123\nsecond line");

    std::ofstream(file, std::ios::binary | std::ios::trunc).close();
    EXPECT_EQ(Device::LoadDeviceId(file), "");
    EXPECT_EQ(Device::LoadDeviceId(dir / "missing.txt"), "");
    // A directory exists but is no regular file, so it must give an empty id like a missing one.
    EXPECT_EQ(Device::LoadDeviceId(dir), "");
    std::filesystem::remove_all(dir);
}

class PrefsDeviceIdTest : public testing::Test {
protected:
    void SetUp() override {
        _folder = std::filesystem::path(testing::TempDir()) / ("prefs_device_id_test_" + std::to_string(::getpid()));
        // Removes what an aborted earlier run with the same process id may have left.
        std::filesystem::remove_all(_folder);
        Platform::Engine::Application::SetPersistentDataPath(_folder);
        // Dropped after the path is set, so that the next use of the default store starts from the
        // new folder.
        Platform::Engine::Preferences::ResetDefaultForTests();
        Platform::Engine::SystemInfo::SetDeviceUniqueIdentifierForTests("engine-id");
    }
    void TearDown() override {
        Platform::Engine::Preferences::ResetDefaultForTests();
        Platform::Engine::Application::ResetForTests();
        Platform::Engine::SystemInfo::ResetForTests();
        std::filesystem::remove_all(_folder);
    }
    // What a fresh start of the client would read back.
    std::string Reopened() {
        // Without this the value would come from the instance in memory and the check would not
        // show that it was saved.
        Platform::Engine::Preferences::ResetDefaultForTests();
        return Platform::Engine::Preferences::Default().GetString("deviceId");
    }
    std::filesystem::path _folder;
};

TEST_F(PrefsDeviceIdTest, AStoredIdIsKeptAnEmptyOneTakesTheEnginesAndEitherIsSaved) {
    struct Case {
        const char* Stored;
        const char* Expected;
    };
    const Case cases[] = {{"", "engine-id"}, {"stored-id", "stored-id"}};
    for (const Case& c : cases) {
        Platform::Engine::Preferences::ResetDefaultForTests();
        // Overwrites the id left by the previous round, since the cases share one folder.
        Platform::Engine::Preferences::Default().SetString("deviceId", c.Stored);
        EXPECT_EQ(Device::GetPrefsDeviceId(), c.Expected) << "stored \"" << c.Stored << "\"";
        EXPECT_EQ(Reopened(), c.Expected) << "stored \"" << c.Stored << "\"";
    }
}

}  // namespace
}  // namespace ORV::Project
