#pragma once
// The context of one scene: a component on a root object of the scene whose container has the
// project (or main) container as parent. When it awakes it runs its installers, injects the
// scene's objects, initialises the container and lets the driver tick it (late ticks come from
// its own LateUpdate); when it is destroyed (the scene unloads) it stops ticking and disposes
// the container.

#include <memory>
#include <vector>

#include "platform/di/di_container.h"
#include "platform/engine/component.h"

namespace Platform::DI {

class SceneContext final : public Engine::ComponentOf<SceneContext> {
public:
    SceneContext(DiContainer* parent, std::vector<DiContainer::Installer> installers)
        : _parent(parent), _installers(std::move(installers)) {}
    // A copy has the configuration, not the container.
    SceneContext(const SceneContext& other)
        : ComponentOf(other), _parent(other._parent), _installers(other._installers) {}

    // Present once the context has awoken.
    DiContainer* Container() const { return _container.get(); }

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    DiContainer* _parent;
    std::vector<DiContainer::Installer> _installers;
    std::unique_ptr<DiContainer> _container;
};

}  // namespace Platform::DI
