/*
 * Drives ResourceManagerExt without real delays. The fixture points the engine's default resources
 * at a private folder and registers a loader that, in place of reading, moves a manual clock by
 * loadSeconds and returns nothing. The tests then compare captured log lines, so both the
 * missing-resource errors and the slow-load limits are checked exactly.
 */
#include "core/utils/resource_manager_ext.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "platform/engine/frame_driver.h"
#include "platform/log/log_capture.h"
#include "platform/time/clock.h"

namespace ORV::Project {
namespace {

using Platform::LogLevel;

struct Sprite {};

// Loads that take as long as the test says, on the engine's hand-driven real-time clock.
class ResourceManagerExtTest : public testing::Test {
protected:
    void SetUp() override {
        // Resources::Default() is shared by the whole process, so leftovers are cleared both
        // before and after a test.
        resources.Clear();
        resources.SetRoot(_root);
        resources.RegisterLoader<Sprite>({".sprite"}, [this](const std::filesystem::path&) -> std::shared_ptr<Sprite> {
            clock.Advance(loadSeconds);
            return nullptr;
        });
    }
    void TearDown() override {
        resources.Clear();
        // remove_all accepts a path that doesn't exist, as in a test that never creates the
        // folder.
        std::filesystem::remove_all(_root);
    }

    const std::filesystem::path _root =
        std::filesystem::path(testing::TempDir()) / ("resource_manager_ext_test_" + std::to_string(::getpid()));
    // Must be declared before driver, which is built from it and is destroyed first.
    Platform::ManualClock clock;
    Platform::Engine::FrameDriver driver{clock};
    Platform::Engine::Resources& resources = Platform::Engine::Resources::Default();
    double loadSeconds = 0.0;
};

TEST_F(ResourceManagerExtTest, MissingResourceIsAnErrorUnlessTheCallerAcceptsNone) {
    Platform::LogCapture capture;
    EXPECT_EQ(ResourceManagerExt::LoadResource<Sprite>("Ui/Missing"), nullptr);
    EXPECT_EQ(ResourceManagerExt::LoadResource<Sprite>("Ui/Missing", true), nullptr);
    EXPECT_TRUE(ResourceManagerExt::LoadAllResources<Sprite>("Ui", false).empty());
    EXPECT_TRUE(ResourceManagerExt::LoadAllResources<Sprite>("Ui", true).empty());
    // Four loads give two lines: the calls that accept none stay silent.
    EXPECT_EQ(capture.Lines(), (std::vector<Platform::LogLine>{{LogLevel::Error, "Can't load resource: Ui/Missing"},
                                                                {LogLevel::Error, "Can't load resources: Ui"}}));
    auto sprite = std::make_shared<Sprite>();
    resources.Add<Sprite>("Ui/Icon", sprite);
    EXPECT_EQ(ResourceManagerExt::LoadResource<Sprite>("Ui/Icon"), sprite);
    EXPECT_EQ(ResourceManagerExt::LoadAllResources<Sprite>("Ui"), std::vector<std::shared_ptr<Sprite>>{sprite});
}

TEST_F(ResourceManagerExtTest, SlowLoadsAreWarnedAboutPastTheirLimits) {
    struct Case {
        double seconds;
        bool single;
        bool warned;
    };
    // Only more than the limit warns. The last case shows that the limits are separate: 0.7 is
    // past the single limit of 0.5 but within the 1.0 for a whole folder.
    const Case cases[] = {
        // The exact limits come first, while the clock's sums stay exact.
        {0.5, true, false}, {1.0, false, false}, {0.51, true, true}, {1.01, false, true}, {0.7, false, false},
    };
    std::filesystem::create_directories(_root / "Slow");
    const auto file = _root / "Slow" / "Big.sprite";
    { std::ofstream(file) << "x"; }
    for (const Case& c : cases) {
        loadSeconds = c.seconds;
        // Drops any result kept from the last round, so that the loader runs and the clock moves
        // again.
        resources.Unload("Slow/Big");
        Platform::LogCapture capture;
        if (c.single) {
            ResourceManagerExt::LoadResource<Sprite>("Slow/Big", true);
        } else {
            ResourceManagerExt::LoadAllResources<Sprite>("Slow", true);
        }
        const std::vector<std::string> expected =
            c.warned ? std::vector<std::string>{std::string("Loading the object ") + (c.single ? "Slow/Big" : "Slow") +
                                                " takes too long time."}
                     : std::vector<std::string>{};
        EXPECT_EQ(capture.Texts(LogLevel::Warning), expected) << c.seconds << (c.single ? " single" : " all");
    }
}

}  // namespace
}  // namespace ORV::Project
