#pragma once
// Every NaN as one bit pattern, for whatever is hashed, compared bit for bit or written out: a
// NaN's sign and payload depend on the CPU that made it (x86-64 sets the sign, arm64 clears it).

#include <limits>

namespace Platform::Math {

inline float CanonicalNaN(float value) {
    return value != value ? std::numeric_limits<float>::quiet_NaN() : value;
}
inline double CanonicalNaN(double value) {
    return value != value ? std::numeric_limits<double>::quiet_NaN() : value;
}

}  // namespace Platform::Math
