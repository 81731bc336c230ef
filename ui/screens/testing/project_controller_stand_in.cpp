/*
 * Keeps one promise chain: delay events extend it, scene loads start from its end, and unload
 * notices from the scene manager become a log line and a stream event.
 */
#include "ui/screens/testing/project_controller_stand_in.h"

#include <utility>

#include "core/events/streams.h"
#include "core/events/sync_event.h"
#include "core/events/ui_event.h"
#include "platform/engine/scene.h"
#include "platform/log/log.h"

namespace Modules::UI::Testing {

using Modules::Streams::Core::Streams;
using Platform::Promises::Promise;

ProjectControllerStandIn::ProjectControllerStandIn(Platform::Engine::SceneManager& scenes) : _scenes(scenes) {
    _subscriptions.Add(_scenes.Unloaded().Subscribe([](Platform::Engine::Scene* const& scene) {
        Platform::Log::Info("#app# OnSceneUnloaded " + (scene != nullptr ? scene->Name() : std::string()));
        Streams::Raise(SyncEvent::SceneUnloaded);
    }));
    _subscriptions.Add(Streams::Subscribe<Promise<>>(UiEvent::DelaySceneChanging,
                                                     [this](const Promise<>& promise) { OnDelaySceneChanging(promise); }));
}

void ProjectControllerStandIn::OnDelaySceneChanging(const Promise<>& promise) {
    // Returning the promise makes the new tail wait for it as well: after two delays, the chain
    // resolves once both have.
    _chain = _chain.Then([promise] { return promise; });
}

Promise<> ProjectControllerStandIn::LoadScene(std::string name) {
    // The load is not added to _chain, and delays that arrive after this call do not hold it back.
    return _chain.Then([this, name = std::move(name)] { _scenes.LoadScene(name); });
}

}  // namespace Modules::UI::Testing
