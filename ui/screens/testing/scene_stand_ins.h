#pragma once
// Test stand-ins for the scene installers of the loader, base and battle scenes: each binds, in
// its scene's container, the UI canvas (the canvas component of a new instance of the canvas
// template, single and non-lazy) and the screen manager; the scene's context also installs its
// screen-list asset. RegisterScreenScene registers such a scene with the engine.

#include <memory>
#include <string>

#include "platform/di/di_container.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "ui/screens/screen_installer.h"

namespace Modules::UI::Testing {

Platform::DI::DiContainer::Installer SceneUiInstaller(std::shared_ptr<Platform::Engine::GameObject> canvasTemplate);

// A scene whose one root object holds its context: the screen list's installer, then the
// scene's UI installer, over the project container.
void RegisterScreenScene(Platform::Engine::SceneManager& scenes, std::string name, Platform::DI::DiContainer& project,
                         std::shared_ptr<ScreenInstaller> screens,
                         std::shared_ptr<Platform::Engine::GameObject> canvasTemplate);

}  // namespace Modules::UI::Testing
