/*
 * Fills a container with the main context's controllers, one binding for each, built by factories
 * from the profile, storage, session and application objects found there. The factories capture
 * nothing and draw on the container they are handed, so a controller that needs another, as the
 * ads need the sound, gets it the same way. The bindings are non-lazy, so they don't wait for a
 * first use. Whatever is resolved but not bound here, such as the profile and the project
 * installer, must be resolvable from this container when the factories run.
 */
#include "app/main/main_installer.h"

#include <memory>

#include "app/ads/ad_controller.h"
#include "app/main/main_controller.h"
#include "app/meta/maintenance_controller.h"
#include "app/meta/notification_controller.h"
#include "app/meta/offers_controller.h"
#include "app/meta/quest_controller.h"
#include "app/profile/battle_pass_controller.h"
#include "app/profile/user_info_controller.h"
#include "app/project/project_installer.h"
#include "app/seams/home_screens.h"
#include "app/sound/sound_controller.h"
#include "app/tutorial/tutorial_manager.h"
#include "core/env/app_context.h"
#include "data/profile/user_info.h"
#include "data/storage/storage.h"
#include "data/tables/game_settings.h"
#include "net/api/session_manager.h"
#include "platform/engine/frame_driver.h"

namespace ORV::Project {

// The sound controller is bound before the ad controller, which looks it up. Keep a binding after
// those it depends on, so that the order holds whenever a factory runs.
void MainInstaller::InstallBindings(::Platform::DI::DiContainer& container) {
    // 1. The sound controller, with its sound system.
    container.BindSingle<Sound::SoundController>(
        [](::Platform::DI::DiContainer& c) {
            // The sound settings are the optional argument: they come from TryResolve, the other
            // three from Resolve. The frame driver itself goes in here, while the home flow and
            // the ads take its routines.
            return std::make_shared<Sound::SoundController>(c.Resolve<Data::UserInfo>(), c.TryResolve<Sound::SoundSettings>(),
                                                            c.Resolve<AppContext>(), c.Resolve<ProjectInstaller>()->Driver());
        },
        ::Platform::DI::Laziness::NonLazy);
    // 2. The home flow.
    container.BindSingle<MainController>(
        [](::Platform::DI::DiContainer& c) {
            // The routines are those of the project installer's driver, so this context makes no
            // driver of its own. The home screens are optional.
            return std::make_shared<MainController>(c.Resolve<Data::UserInfo>(), c.Resolve<Data::Storage>(),
                                                    c.Resolve<TutorialManager>(), c.Resolve<AppContext>(),
                                                    c.Resolve<ServerApi::SessionManager>(), c.TryResolve<IHomeScreens>(),
                                                    c.Resolve<ProjectInstaller>()->Driver().Routines());
        },
        ::Platform::DI::Laziness::NonLazy);
    // 3. and 6. to 8. (matchmaking, the relay rooms) come from the battle session's installer.
    // 4. The local profile changes.
    container.BindSingle<UserInfoController>(
        [](::Platform::DI::DiContainer& c) {
            // Kept in a local because it serves twice: the game settings are taken out of it and
            // it is the last argument itself. The settings are looked up when the factory runs, so
            // the storage must hold them by then.
            auto storage = c.Resolve<Data::Storage>();
            return std::make_shared<UserInfoController>(c.Resolve<Data::UserInfo>(), c.Resolve<TutorialManager>(),
                                                        storage->ShareSingle<ServerData::GameSettings>(), storage);
        },
        ::Platform::DI::Laziness::NonLazy);
    // 5. The local reminders.
    container.BindSingle<NotificationController>(
        [](::Platform::DI::DiContainer& c) {
            return std::make_shared<NotificationController>(c.Resolve<Data::UserInfo>(), c.Resolve<Data::Storage>());
        },
        ::Platform::DI::Laziness::NonLazy);
    // 9. The quests.
    container.BindSingle<QuestController>(
        [](::Platform::DI::DiContainer& c) {
            return std::make_shared<QuestController>(c.Resolve<Data::UserInfo>(), c.Resolve<Data::Storage>());
        },
        ::Platform::DI::Laziness::NonLazy);
    // 10. The rewarded videos.
    container.BindSingle<AdController>(
        [](::Platform::DI::DiContainer& c) {
            // The sound controller is the one bound in step 1, asked for as optional. The app key
            // is read while the factory runs.
            return std::make_shared<AdController>(c.Resolve<Data::UserInfo>(), c.Resolve<AppContext>(),
                                                  c.TryResolve<Sound::SoundController>(),
                                                  c.Resolve<ProjectInstaller>()->Driver().Routines(),
                                                  AdController::AppKeyFromBuildSettings());
        },
        ::Platform::DI::Laziness::NonLazy);
    // 11. The offers.
    container.BindSingle<OffersController>(
        [](::Platform::DI::DiContainer& c) {
            return std::make_shared<OffersController>(c.Resolve<Data::UserInfo>(), c.Resolve<AppContext>());
        },
        ::Platform::DI::Laziness::NonLazy);
    // 12. The battle pass seasons.
    container.BindSingle<BattlePassController>(
        [](::Platform::DI::DiContainer& c) { return std::make_shared<BattlePassController>(c.Resolve<Data::Storage>()); },
        ::Platform::DI::Laziness::NonLazy);
    // 13. The maintenance watch.
    container.BindSingle<MaintenanceController>(
        [](::Platform::DI::DiContainer& c) {
            return std::make_shared<MaintenanceController>(c.Resolve<ServerApi::SessionManager>());
        },
        ::Platform::DI::Laziness::NonLazy);
}

}  // namespace ORV::Project
