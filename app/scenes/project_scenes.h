#pragma once
// The application's three scenes by name, registered with the engine's scene manager by the
// project installer: "Loader" and "Base" each hold their scene context with the UI canvas and
// the screen manager (their screens and controllers come with the loader and the base scene),
// and "CoreGameplay" is the battle session's scene builder. Once built, the base scene sets the
// app phase to Base and raises SceneEvent.BaseLoaded; the battle scene sets it to Battle.

#include <functional>
#include <memory>
#include <string_view>

#include "core/env/app_context.h"

#include "platform/di/di_container.h"
#include "platform/engine/scene_manager.h"

namespace ORV::Battle::Controllers {
struct SessionBattleSetup;
}

namespace ORV::Project {

struct ProjectScenes {
    // The container a scene's context hangs under: the main context once there is one.
    std::function<::Platform::DI::DiContainer*()> Parent;
    // The project container, for the loader scene; empty: Parent.
    std::function<::Platform::DI::DiContainer*()> ProjectParent;
    // The installers of the loader and base scenes (each binds its canvas and screen manager
    // itself); empty: a canvas and a screen manager over no screens.
    ::Platform::DI::DiContainer::Installer LoaderInstaller;
    ::Platform::DI::DiContainer::Installer BaseInstaller;
    // Its phase follows the scene that reports itself loaded: Base, or Battle.
    std::shared_ptr<AppContext> App;
    // The battle of each "CoreGameplay" load; empty: that scene holds nothing.
    std::function<ORV::Battle::Controllers::SessionBattleSetup()> BattleSetup;
};

void RegisterProjectScenes(::Platform::Engine::SceneManager& scenes, ProjectScenes setup);

// The canvas and the screen manager of a scene, over an empty screen list until the scene's own
// list is installed before it.
::Platform::DI::DiContainer::Installer SceneUiInstaller();

}  // namespace ORV::Project
