/*
 * Builds a scene's container on Awake, keeps the driver ticking it, and takes it down again on
 * destruction in the opposite order.
 */
#include "platform/di/scene_context.h"

#include "platform/engine/frame_driver.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"

namespace Platform::DI {

void SceneContext::Awake() {
    _container = std::make_unique<DiContainer>(_parent);
    for (const auto& installer : _installers) _container->Install(installer);
    if (Engine::Scene* scene = GetGameObject().GetScene()) {
        // Injected before Initialize, so services start when the scene's objects already hold
        // their collaborators.
        for (Engine::GameObject* root : scene->GetRootGameObjects()) _container->InjectGameObject(*root);
    }
    _container->Initialize();
    if (Engine::FrameDriver* driver = Driver()) driver->AddTickable(*_container);
}

void SceneContext::LateUpdate() {
    if (_container) _container->LateTick();
}

void SceneContext::OnDestroy() {
    // Empty if Awake never ran, and then nothing was registered.
    if (!_container) return;
    // Removed first, so the driver does not tick a disposed container.
    if (Engine::FrameDriver* driver = Driver()) driver->RemoveTickable(*_container);
    _container->Dispose();
}

}  // namespace Platform::DI
