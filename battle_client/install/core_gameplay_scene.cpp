/*
 * Makes the scene-manager callback that builds a battle on each load. The callback creates a root
 * object whose scene context runs one installer under the parent container. That installer asks
 * for the battle's setup, points it at the scene being loaded and binds the session's battle. It
 * then binds the link between the room's gate and the battle's gate and, if the caller gave one,
 * the hook that is shown the container. Both come after the session's own bindings, on whose
 * services they rely.
 */
#include "battle_client/install/core_gameplay_scene.h"

#include <utility>
#include <vector>

#include "battle_client/gate/message_gate.h"
#include "battle_client/gate/room_event_gate.h"
#include "platform/di/initializable.h"
#include "platform/di/scene_context.h"
#include "platform/reactive/disposable.h"
#include "platform/engine/game_object.h"

namespace ORV::Battle::Controllers {

namespace {

// Hands the loaded battle's gate to the main context's room gate (when there is one), which
// passes it what it held while the scene was being built.
class BattleGateLink final : public Platform::DI::IInitializable, public Platform::Reactive::IDisposable {
public:
    BattleGateLink(std::shared_ptr<RoomEventGate> room, std::shared_ptr<MessageGate> battle)
        : _room(std::move(room)), _battle(std::move(battle)) {}
    void Initialize() override {
        if (_room) _room->SetBattleGate(_battle);
    }
    // Takes the battle's gate back out of the room gate, so a room gate that lives on past the
    // scene does not keep it. Once the pointer is reset, a second call does nothing.
    void Dispose() override {
        if (_room) _room->SetBattleGate(nullptr);
        _room.reset();
    }

private:
    std::shared_ptr<RoomEventGate> _room;
    std::shared_ptr<MessageGate> _battle;
};

class InitializedHook final : public Platform::DI::IInitializable {
public:
    InitializedHook(Platform::DI::DiContainer& container, std::function<void(Platform::DI::DiContainer&)> hook)
        : _container(container), _hook(std::move(hook)) {}
    void Initialize() override { _hook(_container); }

private:
    Platform::DI::DiContainer& _container;
    std::function<void(Platform::DI::DiContainer&)> _hook;
};

}  // namespace

Platform::Engine::SceneManager::SceneBuilder CoreGameplaySceneBuilder(
    Platform::DI::DiContainer* parent, std::function<SessionBattleSetup()> setup,
    std::function<void(Platform::DI::DiContainer&)> initialized) {
    return [parent, setup = std::move(setup), initialized = std::move(initialized)](Platform::Engine::Scene& scene) {
        auto& root = Platform::Engine::GameObject::Create("SceneContext", scene);
        std::vector<Platform::DI::DiContainer::Installer> installers = {
            [setup, initialized, &scene](Platform::DI::DiContainer& container) {
                // Asked for inside the installer, so each load gets its own setup, and setting the
                // scene below changes this local copy alone.
                SessionBattleSetup battle = setup();
                battle.Battle.Scene = &scene;
                SessionBattleInstaller::Install(container, battle);
                container.BindSingle<BattleGateLink>(
                    [](Platform::DI::DiContainer& c) {
                        // The room gate may be absent, and the link then does nothing; the message
                        // gate is required and comes from the session installer above.
                        return std::make_shared<BattleGateLink>(c.TryResolve<RoomEventGate>(), c.Resolve<MessageGate>());
                    },
                    Platform::DI::Laziness::NonLazy);
                // Calling an empty std::function throws, so no hook is bound without one.
                if (initialized) {
                    container.BindSingle<InitializedHook>(
                        [initialized](Platform::DI::DiContainer& c) { return std::make_shared<InitializedHook>(c, initialized); },
                        Platform::DI::Laziness::NonLazy);
                }
            }};
        root.AddComponent<Platform::DI::SceneContext>(parent, std::move(installers));
    };
}

}  // namespace ORV::Battle::Controllers
