#pragma once
// Culture-invariant number text, the same on every device and standard library: shortest
// round-trip text for floats and doubles ("0.1", "1E+20", "NaN", "Infinity"), fixed-point with
// a number of decimals, and zero padding. Ties in rounding go away from zero, measured on the
// value's exact decimal expansion, as the engine's runtime formats numbers.

#include <cstdint>
#include <string>

namespace Platform::Text {

std::string ToText(std::int64_t value);
// Shortest text that reads back to the same float; exponent form "1E+20" / "1E-05" when the
// decimal exponent is 15 or more or below -4.
std::string ToText(float value);
std::string ToText(double value);
// Fixed point with `decimals` digits after the point ("F2").
std::string ToFixed(double value, int decimals);
// At least minIntegerDigits integer digits and exactly `decimals` fraction digits ("00", "0.00").
std::string ToPadded(double value, int minIntegerDigits, int decimals);
std::string ToPadded(std::int64_t value, int minIntegerDigits);

}  // namespace Platform::Text
