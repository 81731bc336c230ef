/*
 * Builds rotations from angles, axes and directions, reads them back as Euler angles, and measures
 * and blends them. RotateTowards measures the gap with Angle and steps through it with Slerp,
 * which hands nearly equal inputs to Lerp. Blends end in Normalize to remove drift from unit
 * length, and a zero direction or axis yields the identity. Angles come in and go out in degrees,
 * while the trigonometry runs in radians.
 */
#include "platform/math/quaternion.h"

namespace Platform::Math {

namespace {

// Wraps into [0, 360), so -10 becomes 350; the extra check covers a wrapped value that rounds up
// to 360 itself.
float NormalizeAngle(float degrees) {
    float a = Mathf::Repeat(degrees, 360.0F);
    if (a >= 360.0F) a -= 360.0F;
    return a;
}

}  // namespace

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
    if (axis.SqrMagnitude() == 0.0F) return Identity();
    const Vector3 n = axis.Normalized();
    const float half = angle * Mathf::Deg2Rad * 0.5F;
    const float s = Mathf::Sin(half);
    return {n.X * s, n.Y * s, n.Z * s, Mathf::Cos(half)};
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    // The factor order must match the matrix that EulerAngles takes apart; change one and the
    // other has to follow.
    return AngleAxis(y, Vector3::Up()) * AngleAxis(x, Vector3::Right()) * AngleAxis(z, Vector3::Forward());
}

Vector3 Quaternion::EulerAngles() const {
    // Rotation matrix entries of R = Ry * Rx * Rz that the three angles can be read from.
    const float sinX = 2.0F * (W * X - Y * Z);
    float ax;
    float ay;
    float az;
    if (Mathf::Abs(sinX) >= 0.99999F) {
        // Looking straight up or down: z folds into y.
        ax = Mathf::Sign(sinX) * 90.0F;
        // With z fixed at 0, y carries the whole remaining turn: y - z when x is 90, y + z when x
        // is -90.
        ay = Mathf::Atan2(-2.0F * (X * Z - W * Y), 1.0F - 2.0F * (Y * Y + Z * Z)) * Mathf::Rad2Deg;
        az = 0.0F;
    } else {
        ax = Mathf::Asin(sinX) * Mathf::Rad2Deg;
        ay = Mathf::Atan2(2.0F * (X * Z + W * Y), 1.0F - 2.0F * (X * X + Y * Y)) * Mathf::Rad2Deg;
        az = Mathf::Atan2(2.0F * (X * Y + W * Z), 1.0F - 2.0F * (X * X + Z * Z)) * Mathf::Rad2Deg;
    }
    return {NormalizeAngle(ax), NormalizeAngle(ay), NormalizeAngle(az)};
}

Quaternion Quaternion::Inverse(Quaternion rotation) {
    // Dividing by the squared length makes this a true inverse for non-unit input too.
    const float norm = Dot(rotation, rotation);
    if (norm == 0.0F) return Identity();
    return {-rotation.X / norm, -rotation.Y / norm, -rotation.Z / norm, rotation.W / norm};
}

Quaternion Quaternion::Normalize(Quaternion q) {
    const float mag = Mathf::Sqrt(Dot(q, q));
    if (mag < Mathf::Epsilon) return Identity();
    return {q.X / mag, q.Y / mag, q.Z / mag, q.W / mag};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    const float dot = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0F);
    // Rotations closer than about 0.16 degrees report exactly 0, which RotateTowards tests before
    // dividing by the angle.
    return dot > 1.0F - EqualityDotEpsilon ? 0.0F : Mathf::Acos(dot) * 2.0F * Mathf::Rad2Deg;
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    // Take the short way round.
    const float sign = Dot(a, b) < 0.0F ? -1.0F : 1.0F;
    return Normalize({a.X + (sign * b.X - a.X) * t, a.Y + (sign * b.Y - a.Y) * t,
                      a.Z + (sign * b.Z - a.Z) * t, a.W + (sign * b.W - a.W) * t});
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    float cosine = Dot(a, b);
    if (cosine < 0.0F) {
        b = {-b.X, -b.Y, -b.Z, -b.W};
        cosine = -cosine;
    }
    // Near 1 the sine used as divisor approaches zero; over so small an arc Lerp gives almost the
    // same result.
    if (cosine > 0.9995F) return Lerp(a, b, t);
    const float theta = Mathf::Acos(cosine);
    const float sinTheta = Mathf::Sin(theta);
    // Halfway between 0 and 90 degrees about one axis, theta is 45 degrees and both weights are
    // sin 22.5 / sin 45, about 0.541.
    const float wa = Mathf::Sin((1.0F - t) * theta) / sinTheta;
    const float wb = Mathf::Sin(t * theta) / sinTheta;
    return Normalize({a.X * wa + b.X * wb, a.Y * wa + b.Y * wb, a.Z * wa + b.Z * wb, a.W * wa + b.W * wb});
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0F) return to;
    // A step of 30 in a gap of 90 gives t = 1/3; a negative step is clamped to 0 by Slerp.
    return Slerp(from, to, Mathf::Min(1.0F, maxDegreesDelta / angle));
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
    const Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0.0F) return Identity();
    Vector3 r = Vector3::Cross(upwards, f).Normalized();
    if (r.SqrMagnitude() == 0.0F) {
        // Up parallel to forward: any right angle will do; take the one from the x axis.
        r = Vector3::Cross(Vector3::Up(), f).Normalized();
        if (r.SqrMagnitude() == 0.0F) r = Vector3::Right();
    }
    const Vector3 u = Vector3::Cross(f, r);
    // Columns r, u, f of the rotation matrix to a quaternion.
    const float m00 = r.X, m01 = u.X, m02 = f.X;
    const float m10 = r.Y, m11 = u.Y, m12 = f.Y;
    const float m20 = r.Z, m21 = u.Z, m22 = f.Z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // In each branch s is four times one component, picked large enough to divide by. A forward of
    // (0, 0, -2) gives trace -1 and reaches the Y branch with s = 4, hence (0, 1, 0, 0).
    if (trace > 0.0F) {
        const float s = Mathf::Sqrt(trace + 1.0F) * 2.0F;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25F * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = Mathf::Sqrt(1.0F + m00 - m11 - m22) * 2.0F;
        q = {0.25F * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = Mathf::Sqrt(1.0F + m11 - m00 - m22) * 2.0F;
        q = {(m01 + m10) / s, 0.25F * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = Mathf::Sqrt(1.0F + m22 - m00 - m11) * 2.0F;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25F * s, (m10 - m01) / s};
    }
    return Normalize(q);
}

Quaternion Quaternion::FromToRotation(Vector3 fromDirection, Vector3 toDirection) {
    const Vector3 a = fromDirection.Normalized();
    const Vector3 b = toDirection.Normalized();
    if (a.SqrMagnitude() == 0.0F || b.SqrMagnitude() == 0.0F) return Identity();
    const float dot = Vector3::Dot(a, b);
    // Near -1 both the cross product and 1 + dot vanish, leaving Normalize no direction to keep.
    if (dot < -0.999999F) {
        // Opposite directions: half a turn about any axis perpendicular to a.
        Vector3 axis = Vector3::Cross(Vector3::Right(), a);
        if (axis.SqrMagnitude() < 1e-12F) axis = Vector3::Cross(Vector3::Up(), a);
        return AngleAxis(180.0F, axis);
    }
    const Vector3 c = Vector3::Cross(a, b);
    // This is the wanted quaternion scaled up, so normalising yields the half angle without
    // trigonometry: up to forward gives (1, 0, 0, 1), a quarter turn about x.
    return Normalize({c.X, c.Y, c.Z, 1.0F + dot});
}

}  // namespace Platform::Math
