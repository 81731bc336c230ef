#pragma once
// The common body of the two scene-wide shared pools (SharedPool for the battlefield,
// UiSharedPool for UI effects): a singleton component with its InstancePool, whose instances
// are made through a dependency-injection container and prepared by OnActivate of their first
// IPoolObject. The container is set by the scene that uses the pool (Init) and must outlive its
// use there. Main thread.

#include <memory>

#include "core/pools/instance_pool.h"
#include "core/pools/pool_object.h"
#include "core/pools/singleton.h"

namespace ORV::Project {

template <class T>
class ScenePool : public Singleton<T> {
public:
    Platform::Engine::GameObject& Get(Platform::Engine::GameObject& original) {
        return _pool.Get(original, _container, _activator);
    }
    template <class C>
    C* Get(Platform::Engine::GameObject& original) {
        return Get(original).template GetComponent<C>();
    }
    // Makes count free instances through the container, each handed to the activator.
    void Reserve(Platform::Engine::GameObject& original, int count, bool /*isEffect*/ = false) {
        for (int i = 0; i < count; ++i) _activator(_pool.Create(original, _container));
    }
    int Count(const Platform::Engine::GameObject& original, bool all) const { return _pool.Count(original, all); }
    // An instance of an empty object.
    Platform::Engine::GameObject& GetEmptyObject() {
        if (!_emptyTemplate) _emptyTemplate = Platform::Engine::GameObject::CreateTemplate("Empty");
        return Get(*_emptyTemplate);
    }
    void Clear() { _pool.Clear(); }
    void Init(Platform::DI::DiContainer* container) { _container = container; }

protected:
    ScenePool() = default;
    // A copy of the component is a new, empty pool.
    ScenePool(const ScenePool& other) : Singleton<T>(other) {}

    void OnDestroy() override {
        Clear();
        Singleton<T>::OnDestroy();
    }

    InstancePool _pool;

private:
    InstancePool::Activator _activator = &ActivateFirstPoolObject;
    Platform::DI::DiContainer* _container = nullptr;
    std::shared_ptr<Platform::Engine::GameObject> _emptyTemplate;
};

}  // namespace ORV::Project
