#pragma once
// Announces that the base scene is ready (SceneEvent::BaseLoaded, through the hub's queue) and,
// from then on, raises UiEvent::BaseScreenTouch in each frame in which the primary pointer went
// down: one press, one touch event. One per base scene. Main thread.

#include "platform/di/initializable.h"
#include "platform/engine/tickable.h"
#include "platform/reactive/disposable.h"

namespace ORV::Project {

class BaseSceneController final : public ::Platform::DI::IInitializable,
                                  public ::Platform::Engine::ITickable,
                                  public ::Platform::Reactive::IDisposable {
public:
    void Initialize() override;
    void Tick() override;
    void Dispose() override { _active = false; }

private:
    bool _active = false;
};

}  // namespace ORV::Project
