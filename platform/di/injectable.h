#pragma once
// A scene component that takes its collaborators from the container: screens and views. The
// container calls Inject on an instance it makes (InstantiatePrefab) before the instance's
// first hook runs, and on the objects of a scene when its context starts.

namespace Platform::DI {

class DiContainer;

class IInjectable {
public:
    virtual ~IInjectable() = default;
    virtual void Inject(DiContainer& container) = 0;
};

}  // namespace Platform::DI
