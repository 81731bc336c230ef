#pragma once
// Test stand-in for the project-wide controller of the application shell, as far as the
// screens rely on it: on every scene unload it writes "#app# OnSceneUnloaded " and the scene's
// name and raises SyncEvent.SceneUnloaded; it chains every promise received through
// UiEvent.DelaySceneChanging, and a scene load asked of it starts only once that chain has
// resolved (a rejection is passed on and the load never starts).

#include <memory>
#include <string>

#include "platform/engine/scene_manager.h"
#include "platform/promise/promise.h"
#include "platform/reactive/composite_disposable.h"

namespace Modules::UI::Testing {

class ProjectControllerStandIn {
public:
    explicit ProjectControllerStandIn(Platform::Engine::SceneManager& scenes);

    // Loads the scene (single) once every delay received so far has resolved.
    Platform::Promises::Promise<> LoadScene(std::string name);
    // The promise every scene change waits on.
    const Platform::Promises::Promise<>& SceneChange() const { return _chain; }

private:
    void OnDelaySceneChanging(const Platform::Promises::Promise<>& promise);

    Platform::Engine::SceneManager& _scenes;
    Platform::Promises::Promise<> _chain = Platform::Promises::Promise<>::Resolved();
    Platform::Reactive::CompositeDisposable _subscriptions;
};

}  // namespace Modules::UI::Testing
