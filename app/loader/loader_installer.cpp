/*
 * Fills the loader scene's container, with the screens and their canvas first and the controller
 * that opens them last.
 */
#include "app/loader/loader_installer.h"

#include "app/loader/loading_controller.h"
#include "app/project/project_installer.h"
#include "app/publisher/kvad_manager.h"
#include "app/scenes/project_scenes.h"
#include "data/profile/user_info.h"
#include "net/api/session_manager.h"
#include "net/esrv/esrv_manager.h"
#include "ui/screens/screen_installer.h"

namespace ORV::Loader {

void LoaderInstaller::InstallBindings(::Platform::DI::DiContainer& container) const {
    if (_screens) _screens->InstallBindings(container);
    // The canvas, then the screen manager.
    Project::SceneUiInstaller()(container);
    // NonLazy because nothing else here asks for the controller: it has to be created by the
    // container itself for start-up to begin. The project installer is passed as a reference, so
    // it must outlive the controller.
    container.BindSingle<LoadingController>(
        [](::Platform::DI::DiContainer& c) {
            return std::make_shared<LoadingController>(c.Resolve<Tools::KVAD::KvadManager>(), c.Resolve<ServerApi::SessionManager>(),
                                                       *c.Resolve<Project::ProjectInstaller>(), c.Resolve<EsrvManager>(),
                                                       c.Resolve<Data::UserInfo>());
        },
        ::Platform::DI::Laziness::NonLazy);
}

}  // namespace ORV::Loader
