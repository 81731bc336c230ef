#pragma once
// The base of every scene component. The engine calls the lifecycle hooks on the main thread:
// Awake once, when the object is first active in the hierarchy; OnEnable / OnDisable as the
// component starts and stops running (enabled and its object active); Update, LateUpdate,
// OnGUI and OnEndOfFrame every frame while running; OnDestroy once, when destroyed after having awoken.
// Derive through ComponentOf<Derived> so that templates can be instantiated (copied); a
// component with members that can't be copied defines the copy constructor it wants. Its
// Ref<T> fields need nothing: Instantiate points those into the copy (see CloneScope).

#include <memory>

#include "platform/engine/object.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/engine/routine_runner.h"
#include "platform/reactive/composite_disposable.h"

namespace Platform::Engine {

class GameObject;
class Transform;
class FrameDriver;

class Component : public Object {
public:
    GameObject& GetGameObject() const { return *_owner; }
    Transform& GetTransform() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, on an object that is active in the hierarchy, and awake.
    bool IsActiveAndEnabled() const { return _running; }

    // Starts a routine that stops with this component (destroyed, or its object inactive).
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // The driver that runs the object; nullptr for a template.
    FrameDriver* Driver() const;

    // The subscriptions that end with this component (`.AddTo(this)`): disposed when it is
    // destroyed. A copy starts with an empty group.
    Reactive::CompositeDisposable& Disposables() { return _disposables; }

    // A copy of this component's own data, not yet attached to any object.
    virtual std::shared_ptr<Component> Clone() const = 0;

protected:
    // Components that have no per-frame work pass false and stay out of the update lists.
    explicit Component(bool receivesFrameCallbacks = true) : _receivesFrameCallbacks(receivesFrameCallbacks) {}
    Component(const Component& other)
        : Object(other), _enabled(other._enabled), _receivesFrameCallbacks(other._receivesFrameCallbacks) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnEndOfFrame() {}
    // The immediate-mode GUI pass (see Gui), once per frame while running.
    virtual void OnGUI() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}

private:
    friend class GameObject;
    friend class FrameDriver;
    friend class Transform;

    // Awake (once) and enable or disable to match the enabled flag and the object's state.
    void Refresh();
    void Run();
    void Halt();

    GameObject* _owner = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _running = false;
    bool _receivesFrameCallbacks = true;
    int _updateSlot = -1;
    Reactive::CompositeDisposable _disposables;
};

template <class Derived, class Base = Component>
class ComponentOf : public Base {
public:
    std::shared_ptr<Component> Clone() const override {
        return std::make_shared<Derived>(static_cast<const Derived&>(*this));
    }

protected:
    using Base::Base;
};

}  // namespace Platform::Engine
