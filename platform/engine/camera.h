#pragma once
// A camera of the scene: where it stands (its object's transform, looking along +z) and how it
// projects. Culling tests of the helper library build its frustum from these.

#include "platform/engine/component.h"
#include "platform/math/matrix4x4.h"

namespace Platform::Engine {

class Camera final : public ComponentOf<Camera> {
public:
    Camera() : ComponentOf(false) {}

    // Vertical angle in degrees, for the perspective projection.
    float FieldOfView = 60.0F;
    float Aspect = 16.0F / 9.0F;
    float NearClipPlane = 0.3F;
    float FarClipPlane = 1000.0F;
    bool Orthographic = false;
    // Half the view's height in world units, for the orthographic projection.
    float OrthographicSize = 5.0F;

    Math::Matrix4x4 ProjectionMatrix() const;
    // World to the camera's right-handed view space (looking down -z).
    Math::Matrix4x4 WorldToCameraMatrix() const;
};

}  // namespace Platform::Engine
