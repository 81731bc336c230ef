/*
 * Tests the screen list from three sides: binding an asset built in code, the row tint, and
 * reading JSON through ReadFields or the resource loader. The fixture registers the UI kinds and
 * the loaders first, because loading a list also loads window templates. One test reads a shipped
 * list, so its expected count and row positions must follow that asset when designers change it.
 */
#include "ui/screens/screen_installer.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/facts/fact_kinds.h"
#include "platform/animation/animation_assets.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/resources.h"
#include "platform/log/log_capture.h"
#include "platform/time/clock.h"
#include "platform/ui/template_loader.h"
#include "ui/screens/ui_framework.h"

#include "platform/di/di_container.h"
#include "platform/engine/game_object.h"
#include "ui/screens/screen_data.h"
#include "ui/screens/ui_config.h"
#include "ui/screens/window.h"

namespace Modules::UI {
namespace {

TEST(ScreenInstaller, BindsItselfItsListAndItsSettingsInPlace) {
    auto asset = std::make_shared<ScreenInstaller>();
    asset->UiConfig.LazyScreenLoading = true;
    ScreenData row;
    row.Screen = ScreenType::Bank;
    row.SortingOrder = 5;
    asset->Screens.push_back(row);

    Platform::DI::DiContainer container;
    container.Install(asset->AsInstaller());
    // Weak, so the watch itself can't be what keeps the asset alive once the test's own handle is
    // reset.
    std::weak_ptr<ScreenInstaller> watch = asset;
    asset.reset();  // the container's bindings keep the asset alive

    auto installer = container.Resolve<ScreenInstaller>();
    auto screens = container.Resolve<std::vector<ScreenData>>();
    auto config = container.Resolve<UiConfig>();
    EXPECT_EQ(installer, watch.lock());
    // Compares addresses, not contents: a binding that had copied the list or the settings would
    // fail here even with equal values.
    EXPECT_EQ(screens.get(), &installer->Screens);
    EXPECT_EQ(config.get(), &installer->UiConfig);
    ASSERT_EQ(screens->size(), 1U);
    EXPECT_EQ((*screens)[0].SortingOrder, 5);
    EXPECT_TRUE(config->LazyScreenLoading);
}

TEST(ScreenData, TintsTheRowWhenAWindowTemplateIsMissing) {
    auto object = Platform::Engine::GameObject::CreateTemplate("window");
    Window& window = object->AddComponent<Window>();
    ScreenData row;
    // A row without elements has nothing missing, because any_of over an empty range is false.
    EXPECT_EQ(row.GetIdGuiColor(), Platform::Math::Color(1.0F, 1.0F, 1.0F, 1.0F));
    // One live and one null reference: a single gap tints the whole row, and dropping it below
    // brings white back.
    row.Elements = {Platform::Engine::Ref<Window>(&window), {}};
    EXPECT_EQ(row.GetIdGuiColor(), Platform::Math::Color(1.0F, 0.44F, 0.46F, 1.0F));
    row.Elements.pop_back();
    EXPECT_EQ(row.GetIdGuiColor(), Platform::Math::Color(1.0F, 1.0F, 1.0F, 1.0F));
}


// The screen lists as designers write them: the shipped scenes' assets, and broken rows.
class ScreenListAssets : public ::testing::Test {
protected:
    void SetUp() override {
        InstallUiFramework(Kinds);
        Resources.SetRoot(CB_ASSETS_DIR);
        ORV::Facts::FactKinds::InstallLoaders(Resources);
        Platform::Animation::RegisterAnimationLoaders(Resources);
        Platform::UI::RegisterTemplateLoader(Resources, Kinds);
    }
    // Driver is built on Clock, so Clock must be declared before it and is destroyed after it.
    Platform::ManualClock Clock;
    Platform::Engine::FrameDriver Driver{Clock};
    Platform::Engine::Resources Resources;
    Platform::UI::TemplateComponents Kinds;
};

TEST_F(ScreenListAssets, ASceneListReadsItsRowsAndFindsItsWindows) {
    auto base = Resources.Load<ScreenInstaller>("ui/scenes/base_screens");
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->Name, "BaseScreens");
    EXPECT_FALSE(base->UiConfig.LazyScreenLoading);
    // The menu, deck, bank, settings and splash, then the minimal windows the shell opens.
    ASSERT_EQ(base->Screens.size(), 22u);
    // The indexes are row positions in the asset: 0 is the menu, 1 the deck and 2 the bank.
    EXPECT_EQ(base->Screens[1].Screen, ScreenType::Deck);
    EXPECT_TRUE(base->Screens[1].PreloadUnderSplash);
    EXPECT_FALSE(base->Screens[0].PreloadUnderSplash);
    ASSERT_EQ(base->Screens[2].Elements.size(), 1u);
    ASSERT_TRUE(base->Screens[2].Elements[0]);
    EXPECT_EQ(base->Screens[2].Elements[0]->GetGameObject().Name(), "Bank");
    EXPECT_EQ(Resources.Load<ScreenInstaller>("ui/scenes/base_screens"), base) << "one asset, loaded once";
    // A scene change releases what nobody holds; the list holds its windows.
    Resources.UnloadUnusedAssets();
    // Elements don't own their windows, so a template released by the unload above would read as
    // empty here.
    for (const auto& row : base->Screens) {
        for (const auto& element : row.Elements) EXPECT_TRUE(element) << EnumText(row.Screen);
    }
}

TEST_F(ScreenListAssets, BrokenRowsAreNamed) {
    struct Case {
        const char* Fields;
        const char* Message;
    };
    // Each case breaks one value, and its message must name the path to it. The last case has no
    // Screens key at all: the settings are checked before the rows.
    const Case cases[] = {
        {R"({"Screens": [{"Screen": "Nowhere"}]})", "Screens[0].Screen: no ScreenType named 'Nowhere'"},
        {R"({"Screens": [{"Screen": "Bank", "Elements": "ui/windows/bank"}]})", "Screens[0].Elements: expected a list"},
        {R"({"Screens": [{"Screen": "Bank", "Preload": true}]})", "Screens[0].Preload: unknown field"},
        {R"({"Screens": [{"Screen": "Bank", "SortingOrder": "top"}]})", "Screens[0].SortingOrder: expected an integer"},
        {R"({"UiConfig": {"LazyScreenLoading": 1}})", "UiConfig.LazyScreenLoading: expected true or false"},
    };
    for (const Case& c : cases) {
        // A fresh object per case, so no rows carry over. It can live on the stack because
        // ReadFields, unlike the binding calls, needs no shared owner.
        ScreenInstaller installer;
        try {
            // A JSON parse error is not a std::runtime_error, so a malformed case would escape the
            // catch below and fail the test.
            installer.ReadFields(nlohmann::json::parse(c.Fields));
            ADD_FAILURE() << "no error for " << c.Fields;
        } catch (const std::runtime_error& e) {
            // A substring search, so a case may give only the start of a message: "expected a
            // list" matches "expected a list of window template paths".
            EXPECT_NE(std::string(e.what()).find(c.Message), std::string::npos) << e.what();
        }
    }
}

TEST_F(ScreenListAssets, AMissingWindowIsLoggedAndLeavesItsElementEmpty) {
    // The process id keeps test processes that run at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("screen_lists_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "ui/windows");
    // Only the bank template is copied; "ui/windows/gone" is never created, so the second element
    // has nothing to load.
    std::filesystem::copy_file(std::filesystem::path(CB_ASSETS_DIR) / "ui/windows/bank.json", folder / "ui/windows/bank.json");
    std::ofstream(folder / "list.json") << R"({"Kind": "ScreenInstaller", "Fields": {"Name": "Odd",
        "Screens": [{"Screen": "Bank", "Elements": ["ui/windows/bank", "ui/windows/gone"]}]}})";
    Resources.SetRoot(folder);
    Platform::LogCapture log;
    auto list = Resources.Load<ScreenInstaller>("list");
    // Removed before the assertions, because a failed ASSERT returns from the test at once and
    // would leave the folder behind.
    std::filesystem::remove_all(folder);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Screens[0].Elements.size(), 2u);
    EXPECT_TRUE(list->Screens[0].Elements[0]);
    EXPECT_FALSE(list->Screens[0].Elements[1]);
    const auto errors = log.Texts(Platform::LogLevel::Error);
    ASSERT_FALSE(errors.empty());
    // Compares only the last error, since loading the missing path comes first and could log lines
    // of its own.
    EXPECT_EQ(errors.back(), "Odd: Screens[0].Elements[1]: no window template at 'ui/windows/gone'");
}

}  // namespace
}  // namespace Modules::UI
