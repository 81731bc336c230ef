#pragma once
// A pooled object's component that prepares a new instance once, right after the pool made it
// (not on every reuse). The shared and sound pools call the first one found on the instance or
// its children.

namespace Platform::Engine {
class GameObject;
}

namespace ORV::Project {

class IPoolObject {
public:
    virtual ~IPoolObject() = default;
    virtual void OnActivate() = 0;
};

// OnActivate of the first IPoolObject on the instance or its children, inactive ones included:
// the activator of the shared and sound pools.
void ActivateFirstPoolObject(Platform::Engine::GameObject& instance);

}  // namespace ORV::Project
