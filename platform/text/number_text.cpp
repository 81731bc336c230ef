#include "platform/text/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <system_error>

namespace Platform::Text {

namespace {

constexpr int ExactDecimals = 1100;

// Texts here are appended to or inserted into by character: g++ 12 at -O3 takes a literal
// prefixed to a temporary for an overlapping copy (-Wrestrict).

template <class F>
std::string ShortestText(F value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    char buffer[64];
    // Digits and exponent of the shortest round-trip form.
    const auto sci = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string text(buffer, sci.ptr);
    const std::size_t e = text.find('e');
    const int exponent = std::atoi(text.c_str() + e + 1);
    if (exponent >= 15 || exponent < -4) {
        std::string mantissa = text.substr(0, e);
        const char sign = exponent < 0 ? '-' : '+';
        std::string digits = std::to_string(std::abs(exponent));
        if (digits.size() < 2) digits.insert(digits.begin(), '0');
        return mantissa.append(1, 'E').append(1, sign).append(digits);
    }
    const auto fixed = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return std::string(buffer, fixed.ptr);
}

// Rounds the exact decimal expansion of value to `decimals` fraction digits, ties away from
// zero. Returns the digits without sign and whether the result is negative (and non-zero).
std::string RoundedDigits(double value, int decimals, bool& negative) {
    negative = std::signbit(value);
    const double magnitude = std::fabs(value);
    // ExactDecimals fraction digits hold the exact expansion of every double; every digit a
    // longer pattern asks for past them is a zero.
    static thread_local char buffer[1500];
    const auto r =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed, ExactDecimals);
    const std::string_view exact(buffer, static_cast<std::size_t>(r.ptr - buffer));
    const std::size_t point = exact.find('.');
    const std::string_view frac = exact.substr(point + 1);
    const auto wanted = static_cast<std::size_t>(decimals);
    const bool roundUp = wanted < frac.size() && frac[wanted] >= '5';
    std::string digits;
    digits.reserve(point + wanted + 1);
    digits.append(exact.substr(0, point));
    digits.append(frac.substr(0, wanted));
    if (wanted > frac.size()) digits.append(wanted - frac.size(), '0');
    if (roundUp) {
        int i = static_cast<int>(digits.size()) - 1;
        for (; i >= 0; --i) {
            if (digits[static_cast<std::size_t>(i)] == '9') {
                digits[static_cast<std::size_t>(i)] = '0';
            } else {
                ++digits[static_cast<std::size_t>(i)];
                break;
            }
        }
        if (i < 0) digits.insert(digits.begin(), '1');
    }
    const std::size_t intDigits = digits.size() - static_cast<std::size_t>(decimals);
    std::string result = digits.substr(0, intDigits);
    // Strip leading zeros of the integer part, keeping one.
    const std::size_t firstNonZero = result.find_first_not_of('0');
    result = firstNonZero == std::string::npos ? "0" : result.substr(firstNonZero);
    if (decimals > 0) result.append(1, '.').append(digits, intDigits);
    if (digits.find_first_not_of('0') == std::string::npos) negative = false;
    return result;
}

std::string PadInteger(std::string digits, int minIntegerDigits) {
    const std::size_t point = digits.find('.');
    const std::size_t intDigits = point == std::string::npos ? digits.size() : point;
    if (minIntegerDigits <= 0 && digits.rfind("0", 0) == 0 && intDigits == 1 && point != std::string::npos) {
        digits.erase(0, 1);
    }
    if (static_cast<int>(intDigits) < minIntegerDigits) {
        digits.insert(0, static_cast<std::size_t>(minIntegerDigits) - intDigits, '0');
    }
    return digits;
}

}  // namespace

std::string ToText(std::int64_t value) {
    char buffer[32];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, r.ptr);
}

std::string ToText(float value) { return ShortestText(value); }
std::string ToText(double value) { return ShortestText(value); }

std::string ToFixed(double value, int decimals) { return ToPadded(value, 1, decimals); }

std::string ToPadded(double value, int minIntegerDigits, int decimals) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (decimals < 0) decimals = 0;
    bool negative = false;
    std::string digits = PadInteger(RoundedDigits(value, decimals, negative), minIntegerDigits);
    if (negative) digits.insert(digits.begin(), '-');
    return digits;
}

std::string ToPadded(std::int64_t value, int minIntegerDigits) {
    const bool negative = value < 0;
    // Magnitude in unsigned arithmetic: the smallest value has no positive twin.
    const std::uint64_t magnitude = negative ? 0ULL - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    char buffer[32];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
    std::string digits(buffer, r.ptr);
    if (static_cast<int>(digits.size()) < minIntegerDigits) {
        digits.insert(0, static_cast<std::size_t>(minIntegerDigits) - digits.size(), '0');
    }
    if (negative) digits.insert(digits.begin(), '-');
    return digits;
}

}  // namespace Platform::Text
