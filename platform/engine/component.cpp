/*
 * Turns changes of the enabled flag and of the object's active state into lifecycle hooks. Refresh
 * compares the wanted state with _running and calls Run or Halt only when they differ, so
 * repeating it fires no hook twice.
 */
#include "platform/engine/component.h"

#include "platform/engine/frame_driver.h"
#include "platform/engine/game_object.h"

namespace Platform::Engine {

Transform& Component::GetTransform() const { return _owner->GetTransform(); }

FrameDriver* Component::Driver() const { return _owner != nullptr ? _owner->Driver() : nullptr; }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    Refresh();
}

void Component::Refresh() {
    if (IsDestroyed() || _owner == nullptr) return;
    const bool active = _owner->ActiveInHierarchy();
    if (active && !_awoken) {
        // Set before the hook, so a Refresh made from inside Awake can't call Awake again.
        _awoken = true;
        Awake();
        // Awake may have deactivated or destroyed the object.
        if (IsDestroyed() || !_owner->ActiveInHierarchy()) return;
    }
    // _enabled is read after Awake, so a component that disables itself there gets no OnEnable.
    const bool shouldRun = active && _enabled && _awoken;
    if (shouldRun && !_running) Run();
    if (!shouldRun && _running) Halt();
}

void Component::Run() {
    // The flag and the registration precede the hook, so OnEnable may disable the component again
    // and Halt finds a complete state to undo.
    _running = true;
    if (FrameDriver* driver = Driver()) driver->Register(*this);
    OnEnable();
}

void Component::Halt() {
    _running = false;
    if (FrameDriver* driver = Driver()) {
        driver->Unregister(*this);
        // Deactivating the object ends its routines; disabling only the component does not.
        if (!_owner->ActiveInHierarchy()) driver->Routines().StopAll(this);
    }
    OnDisable();
}

RoutineId Component::StartRoutine(Routine routine) {
    FrameDriver* driver = Driver();
    if (driver == nullptr) return 0;
    return driver->Routines().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineId id) {
    if (FrameDriver* driver = Driver()) driver->Routines().Stop(id);
}

void Component::StopAllRoutines() {
    if (FrameDriver* driver = Driver()) driver->Routines().StopAll(this);
}

}  // namespace Platform::Engine
