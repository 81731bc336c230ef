#include "app/base/base_installer.h"

#include "app/base/base_scene_controller.h"
#include "app/base/base_tutorial_controller.h"
#include "app/meta/mail_controller.h"
#include "app/meta/rate_us_controller.h"
#include "app/project/project_installer.h"
#include "app/scenes/project_scenes.h"
#include "app/seams/base_scene_extensions.h"
#include "battle_client/input/input_manager.h"
#include "data/profile/user_info.h"
#include "data/storage/storage.h"
#include "platform/engine/frame_driver.h"
#include "platform/reactive/reactive_property.h"
#include "ui/screens/screen_installer.h"

namespace ORV::Project {

void BaseInstaller::InstallBindings(::Platform::DI::DiContainer& container) const {
    using ::Platform::DI::DiContainer;
    using ::Platform::DI::Laziness;
    if (_screens) _screens->InstallBindings(container);
    // 1. and 3. The canvas and the screen manager; 2. the top panel's switch.
    SceneUiInstaller()(container);
    // "IsTopPanelClicksAvail": the scene binds no other bool.
    container.BindInstance<::Platform::Reactive::ReactiveProperty<bool>>(std::make_shared<::Platform::Reactive::ReactiveProperty<bool>>(true));
    // 4. The scene's announcement and touches; 5. the base tutorial.
    container.BindSingle<BaseSceneController>([](DiContainer&) { return std::make_shared<BaseSceneController>(); },
                                              Laziness::NonLazy);
    container.BindSingle<BaseTutorialController>(
        [](DiContainer& c) {
            return std::make_shared<BaseTutorialController>(c.Resolve<Data::UserInfo>(), c.Resolve<ProjectInstaller>()->Driver().Routines());
        },
        Laziness::NonLazy);
    // 9. The pointer as the screens read it, once per frame; the base scene has no battle camera.
    container.BindSingle<Battle::Controllers::InputManager>(
        [](DiContainer&) { return std::make_shared<Battle::Controllers::InputManager>(); }, Laziness::NonLazy);
    // 6. The rate-us prompt; 10. the mail.
    container.BindSingle<RateUsController>(
        [](DiContainer& c) { return std::make_shared<RateUsController>(c.Resolve<Data::Storage>(), c.Resolve<Data::UserInfo>()); },
        Laziness::NonLazy);
    container.BindSingle<MailController>(
        [](DiContainer& c) { return std::make_shared<MailController>(c.Resolve<Data::UserInfo>(), c.Resolve<Data::Storage>()); },
        Laziness::NonLazy);
    // 8. The scene binds the camera it carries; 12. the cell-buff indicator pool with its view.
    // 7. and 11. are the screens' own.
    if (auto extensions = container.TryResolve<IBaseSceneExtensions>()) {
        extensions->BindVideoChestWidget(container);
        extensions->BindWidgetFactories(container);
    }
}

}  // namespace ORV::Project
