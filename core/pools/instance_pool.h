#pragma once
// The per-template pool of scene objects: effects, units, bullets, UI effects and sound emitters
// are reused instead of being made and destroyed each time. An instance whose object is inactive
// is free; taking one activates it; giving it back means deactivating it. Nothing is reset: a
// reused object's components make it ready when it is activated again. Main thread.

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

namespace Platform::DI {
class DiContainer;
}

namespace ORV::Project {

class InstancePool {
public:
    // Run once on each new instance, while it is still inactive.
    using Activator = std::function<void(Platform::Engine::GameObject&)>;

    struct Entry {
        Platform::Engine::Ref<Platform::Engine::GameObject> Template;
        // In creation order; destroyed instances stay and are skipped.
        std::vector<Platform::Engine::Ref<Platform::Engine::GameObject>> Instances;
    };

    // A free instance of the template, or a new one (made through the container when given,
    // else as a plain copy, and handed to the activator first); returned active.
    Platform::Engine::GameObject& Get(Platform::Engine::GameObject& original, Platform::DI::DiContainer* container,
                                      const Activator& activator);
    Platform::Engine::GameObject& Get(Platform::Engine::GameObject& original, const Activator& activator) {
        return Get(original, nullptr, activator);
    }
    // The component T of the instance (nullptr when it has none).
    template <class T>
    T* Get(Platform::Engine::GameObject& original, Platform::DI::DiContainer* container, const Activator& activator) {
        return Get(original, container, activator).GetComponent<T>();
    }
    template <class T>
    T* Get(Platform::Engine::GameObject& original, const Activator& activator) {
        return Get(original, nullptr, activator).GetComponent<T>();
    }

    // One new instance, recorded and left inactive (free); no activator runs.
    Platform::Engine::GameObject& Create(Platform::Engine::GameObject& original,
                                         Platform::DI::DiContainer* container = nullptr);

    // With all, the instances of the template that still exist; without, the free ones.
    int Count(const Platform::Engine::GameObject& original, bool all) const;

    // Every existing instance becomes free.
    void ReleaseAll();
    // Destroys every instance and forgets them.
    void DestroyAll();
    // Forgets every instance without touching it.
    void Clear() { _instances.clear(); }

    // By template, in the order the templates were first seen.
    const std::vector<Entry>& Instances() const { return _instances; }

private:
    Entry* Find(const Platform::Engine::GameObject& original);
    const Entry* Find(const Platform::Engine::GameObject& original) const;

    std::vector<Entry> _instances;
};

}  // namespace ORV::Project
