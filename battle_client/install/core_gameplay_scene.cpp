#include "battle_client/install/core_gameplay_scene.h"

#include <utility>
#include <vector>

#include "platform/di/scene_context.h"
#include "platform/engine/game_object.h"

namespace ORV::Battle::Controllers {

Platform::Engine::SceneManager::SceneBuilder CoreGameplaySceneBuilder(Platform::DI::DiContainer* parent,
                                                                       std::function<SessionBattleSetup()> setup) {
    return [parent, setup = std::move(setup)](Platform::Engine::Scene& scene) {
        auto& root = Platform::Engine::GameObject::Create("SceneContext", scene);
        std::vector<Platform::DI::DiContainer::Installer> installers = {
            [setup, &scene](Platform::DI::DiContainer& container) {
                SessionBattleSetup battle = setup();
                battle.Battle.Scene = &scene;
                SessionBattleInstaller::Install(container, battle);
            }};
        root.AddComponent<Platform::DI::SceneContext>(parent, std::move(installers));
    };
}

}  // namespace ORV::Battle::Controllers
