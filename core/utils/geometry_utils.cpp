#include "core/utils/geometry_utils.h"

namespace ORV::Project::Utils {

bool ContainsPointByXZ(Vector3 center, Vector3 size, Vector3 position, Quaternion rotation, Vector3 point) {
    const float hx = size.X * 0.5F;
    const float hz = size.Z * 0.5F;
    const auto corner = [&](float dx, float dz) {
        return position + rotation * Vector3(center.X + dx, center.Y, center.Z + dz);
    };
    const Vector3 c1 = corner(hx, hz);
    const Vector3 c2 = corner(hx, -hz);
    const Vector3 c3 = corner(-hx, -hz);
    const Vector3 c4 = corner(-hx, hz);
    return IsPointToTheRightOfTheLine(point, c1, c2) && IsPointToTheRightOfTheLine(point, c2, c3) &&
           IsPointToTheRightOfTheLine(point, c3, c4) && IsPointToTheRightOfTheLine(point, c4, c1);
}

}  // namespace ORV::Project::Utils
