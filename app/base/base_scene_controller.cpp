/*
 * Raises BaseLoaded at Initialize, then sets _active, so Tick reports presses between Initialize
 * and Dispose and stays quiet before and after.
 */
#include "app/base/base_scene_controller.h"

#include "core/events/scene_event.h"
#include "core/events/streams.h"
#include "core/events/ui_event.h"
#include "platform/engine/input.h"

namespace ORV::Project {

void BaseSceneController::Initialize() {
    Modules::Streams::Core::Streams::Raise(SceneEvent::BaseLoaded);
    _active = true;
}

void BaseSceneController::Tick() {
    if (_active && ::Platform::Engine::Input::PrimaryWentDown()) Modules::Streams::Core::Streams::Raise(UiEvent::BaseScreenTouch);
}

}  // namespace ORV::Project
