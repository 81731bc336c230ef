#include "ui/screens/screen_installer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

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
    std::weak_ptr<ScreenInstaller> watch = asset;
    asset.reset();  // the container's bindings keep the asset alive

    auto installer = container.Resolve<ScreenInstaller>();
    auto screens = container.Resolve<std::vector<ScreenData>>();
    auto config = container.Resolve<UiConfig>();
    EXPECT_EQ(installer, watch.lock());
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
    EXPECT_EQ(row.GetIdGuiColor(), Platform::Math::Color(1.0F, 1.0F, 1.0F, 1.0F));
    row.Elements = {Platform::Engine::Ref<Window>(&window), {}};
    EXPECT_EQ(row.GetIdGuiColor(), Platform::Math::Color(1.0F, 0.44F, 0.46F, 1.0F));
    row.Elements.pop_back();
    EXPECT_EQ(row.GetIdGuiColor(), Platform::Math::Color(1.0F, 1.0F, 1.0F, 1.0F));
}

}  // namespace
}  // namespace Modules::UI
