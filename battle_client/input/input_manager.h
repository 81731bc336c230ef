#pragma once
// The engine's touches reduced to one sample per query: the first touch only, a finger held
// still counted as moving and a cancelled one as lifted (with no touch, the mouse button as one), its world point through the battle
// camera. It keeps nothing between queries, so every caller of a frame sees the same sample.

#include "battle/views/camera_state.h"
#include "battle_client/input/touch_info.h"

namespace ORV::Battle::Controllers {

class InputManager {
public:
    // The camera outlives the manager; null maps every screen point to the world origin's plane
    // unchanged (a scene without a battlefield).
    explicit InputManager(const Views::CameraState* camera = nullptr) : _camera(camera) {}

    TouchInfo GetTouch() const;
    // The camera's world point of a screen point at depth 0.
    Platform::Math::Vector3 ScreenToWorld(Platform::Math::Vector2 screen) const;

private:
    const Views::CameraState* _camera;
};

}  // namespace ORV::Battle::Controllers
