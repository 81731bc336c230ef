#pragma once
// The battle scene's builder: what the shell hands to the scene manager under "CoreGameplay".
// Each load makes a root object with the scene's context, whose installer is the session's
// battle installer over the setup the shell gives for the battle being loaded (the scene is
// set as the battle's routine host). Tests and tools register it themselves.

#include <functional>
#include <string_view>

#include "battle_client/install/session_battle_installer.h"
#include "platform/engine/scene_manager.h"

namespace ORV::Battle::Controllers {

inline constexpr std::string_view CoreGameplaySceneName = "CoreGameplay";

// `parent`: the container the scene's context hangs under (the main context); `setup`: the
// battle of this load; `initialized`: shown the scene's container once its services are
// initialized (tests and tools that look at the battle).
Platform::Engine::SceneManager::SceneBuilder CoreGameplaySceneBuilder(
    Platform::DI::DiContainer* parent, std::function<SessionBattleSetup()> setup,
    std::function<void(Platform::DI::DiContainer&)> initialized = {});

}  // namespace ORV::Battle::Controllers
