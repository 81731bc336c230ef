/*
 * Reads the engine's current pointer state and turns it into one TouchInfo, taking the first touch
 * before the mouse and passing the chosen screen point through ScreenToWorld.
 */
#include "battle_client/input/input_manager.h"

#include "platform/engine/input.h"

namespace ORV::Battle::Controllers {

namespace {

TouchInfo::PhaseE PhaseOf(Platform::Engine::TouchPhase phase) {
    switch (phase) {
        case Platform::Engine::TouchPhase::Began:
            return TouchInfo::PhaseE::Began;
        case Platform::Engine::TouchPhase::Moved:
        case Platform::Engine::TouchPhase::Stationary:
            return TouchInfo::PhaseE::Moved;
        case Platform::Engine::TouchPhase::Ended:
        case Platform::Engine::TouchPhase::Canceled:
            // Leaves the switch for the return below, which also gives Ended for a value outside
            // the listed phases.
            break;
    }
    return TouchInfo::PhaseE::Ended;
}

}  // namespace

TouchInfo InputManager::GetTouch() const {
    const auto& pointer = Platform::Engine::Input::Pointer();
    TouchInfo info;
    if (!pointer.Touches.empty()) {
        const auto& touch = pointer.Touches.front();
        info.Phase = PhaseOf(touch.Phase);
        info.ScreenPosition = touch.Position;
    } else if (pointer.MouseButtonDown || pointer.MouseButton || pointer.MouseButtonUp) {
        // The mouse is a touch: its press begins, holding moves, its release ends.
        info.Phase = pointer.MouseButtonDown ? TouchInfo::PhaseE::Began
                     : pointer.MouseButtonUp ? TouchInfo::PhaseE::Ended
                                             : TouchInfo::PhaseE::Moved;
        info.ScreenPosition = pointer.MousePosition;
    } else {
        return info;
    }
    // Set only once a source was found. A sample without a value still has a default phase, Began,
    // so callers must test HasValue first.
    info.HasValue = true;
    info.WorldPosition = ScreenToWorld(info.ScreenPosition);
    return info;
}

Platform::Math::Vector3 InputManager::ScreenToWorld(Platform::Math::Vector2 screen) const {
    const Platform::Math::Vector3 point{screen.X, screen.Y, 0};
    // A camera whose screen is not set yet is treated like no camera: the pixels come back as they
    // are, with Z 0.
    return _camera != nullptr && _camera->HasScreen() ? _camera->ScreenToWorldPoint(point) : point;
}

}  // namespace ORV::Battle::Controllers
