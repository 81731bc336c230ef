/*
 * Converts a whole-valued double to int; a double holds both int limits exactly, so the
 * comparisons are exact.
 */
#include "platform/math/mathf.h"

namespace Platform::Math {

int Mathf::ToIntSaturated(double integral) {
    // NaN fails both comparisons below and would otherwise reach the cast.
    if (std::isnan(integral)) return 0;
    if (integral >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (integral <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(integral);
}

}  // namespace Platform::Math
