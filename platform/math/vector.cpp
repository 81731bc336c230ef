/*
 * Holds the longer vector operations: stepping towards a target, limiting length, projection and
 * unsigned angles. The 2D and 3D versions follow the same steps, and both Angle functions share
 * AngleFromDot, so a change to one version belongs in the other too. Early returns deal with zero
 * lengths before the code divides by them.
 */
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace Platform::Math {

namespace {

// Unsigned angle from the dot product, with the denominator computed in double as the engine
// does so that nearly-zero vectors are caught before the division.
float AngleFromDot(float dot, float sqrFrom, float sqrTo) {
    const double denominator = std::sqrt(static_cast<double>(sqrFrom) * static_cast<double>(sqrTo));
    if (denominator < 1e-15) return 0.0F;
    // Rounding can carry the cosine of parallel vectors just past 1, where arccosine is undefined.
    const float cosine = Mathf::Clamp(static_cast<float>(dot / denominator), -1.0F, 1.0F);
    return Mathf::Acos(cosine) * Mathf::Rad2Deg;
}

}  // namespace

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    const Vector2 to = target - current;
    const float sqrDist = to.SqrMagnitude();
    // The zero test prevents 0 / 0 below. A negative step skips the arrival test and moves away
    // from the target.
    if (sqrDist == 0.0F || (maxDistanceDelta >= 0.0F && sqrDist <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    const float dist = Mathf::Sqrt(sqrDist);
    // From (0, 0) to (3, 4) with a step of 2, the distance is 5 and the result (1.2, 1.6).
    return {current.X + to.X / dist * maxDistanceDelta, current.Y + to.Y / dist * maxDistanceDelta};
}

Vector2 Vector2::ClampMagnitude(Vector2 vector, float maxLength) {
    const float sqrMag = vector.SqrMagnitude();
    // A zero vector returns here, so mag is not zero in the division.
    if (sqrMag <= maxLength * maxLength) return vector;
    const float mag = Mathf::Sqrt(sqrMag);
    return {vector.X / mag * maxLength, vector.Y / mag * maxLength};
}

float Vector2::Angle(Vector2 from, Vector2 to) {
    return AngleFromDot(Dot(from, to), from.SqrMagnitude(), to.SqrMagnitude());
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    const Vector3 to = target - current;
    const float sqrDist = to.SqrMagnitude();
    if (sqrDist == 0.0F || (maxDistanceDelta >= 0.0F && sqrDist <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    const float dist = Mathf::Sqrt(sqrDist);
    return {current.X + to.X / dist * maxDistanceDelta, current.Y + to.Y / dist * maxDistanceDelta,
            current.Z + to.Z / dist * maxDistanceDelta};
}

Vector3 Vector3::ClampMagnitude(Vector3 vector, float maxLength) {
    const float sqrMag = vector.SqrMagnitude();
    if (sqrMag <= maxLength * maxLength) return vector;
    const float mag = Mathf::Sqrt(sqrMag);
    return {vector.X / mag * maxLength, vector.Y / mag * maxLength, vector.Z / mag * maxLength};
}

Vector3 Vector3::Project(Vector3 vector, Vector3 onNormal) {
    const float sqrMag = Dot(onNormal, onNormal);
    if (sqrMag < Mathf::Epsilon) return Zero();
    const float dot = Dot(vector, onNormal);
    // Dividing by the squared length lets onNormal be non-unit: (3, 4, 0) on (0, 2, 0) has dot 8
    // over 4, giving (0, 4, 0).
    return {onNormal.X * dot / sqrMag, onNormal.Y * dot / sqrMag, onNormal.Z * dot / sqrMag};
}

Vector3 Vector3::ProjectOnPlane(Vector3 vector, Vector3 planeNormal) {
    // In the same example (3, 0, 0) remains; a zero normal leaves the vector unchanged.
    return vector - Project(vector, planeNormal);
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    return AngleFromDot(Dot(from, to), from.SqrMagnitude(), to.SqrMagnitude());
}

}  // namespace Platform::Math
