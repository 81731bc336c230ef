/*
 * Works out both matrices afresh on each call from the public fields and the object's transform,
 * so a changed field needs no refresh.
 */
#include "platform/engine/camera.h"

#include "platform/engine/transform.h"

namespace Platform::Engine {

Math::Matrix4x4 Camera::ProjectionMatrix() const {
    if (!Orthographic) return Math::Matrix4x4::Perspective(FieldOfView, Aspect, NearClipPlane, FarClipPlane);
    const float halfWidth = OrthographicSize * Aspect;
    return Math::Matrix4x4::Ortho(-halfWidth, halfWidth, -OrthographicSize, OrthographicSize, NearClipPlane,
                                  FarClipPlane);
}

Math::Matrix4x4 Camera::WorldToCameraMatrix() const {
    const Transform& t = GetTransform();
    // The right-hand factor applies first: the point moves into camera space, then z flips, so 10
    // units ahead becomes z = -10.
    return Math::Matrix4x4::Scale({1.0F, 1.0F, -1.0F}) * Math::Matrix4x4::InverseRigid(t.Position(), t.Rotation());
}

}  // namespace Platform::Engine
