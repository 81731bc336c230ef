#pragma once
// Culture-invariant number text for the AMF3 value and the JSON utilities: the integer, decimal
// and float grammars of the server-side platform's parsers (white space, sign, group separators,
// point, exponent) and its general numeric format. Never touches the process locale.

#include <cstdint>
#include <string>
#include <string_view>

namespace AmfData::Internal {

enum class NumberParse { Ok, Invalid, Overflow };

// Only the digits 0 to 9, whose value is at most `max`: the usual form of a number in content.
bool ParseDigitsOnly(std::string_view text, std::uint64_t max, std::uint64_t& result);

// Optional white space, optional sign, digits, optional white space.
NumberParse ParseInteger(std::string_view text, std::int64_t min, std::int64_t max, std::int64_t& result);

// The decimal grammar (white space, sign, digits with group separators, point, exponent),
// truncated toward zero into [min, max].
NumberParse ParseTruncated(std::string_view text, std::int64_t min, std::int64_t max, std::int64_t& result);

// The same grammar read as a double; also "NaN", "Infinity" and "-Infinity".
NumberParse ParseDouble(std::string_view text, double& result);
NumberParse ParseSingle(std::string_view text, float& result);

// At most `digits` significant digits (15 for doubles, 7 for floats), no trailing zeros,
// exponent form ("1E+20", "1E-05") for exponents from `digits` up and from -5 down.
std::string FormatGeneral(double value, int digits = 15);

// Round half to even, as the platform's conversion of a double to an integer does.
double RoundHalfEven(double value);

}  // namespace AmfData::Internal
