/*
 * Reads integers and decimals from text and writes doubles as text, with its own character tests
 * instead of the locale's. Text of the decimal grammar passes through ScanDecimal, which splits it
 * into digits, a point position and an exponent; ParseTruncated cuts that to an integer, while
 * ParseFloating rebuilds it in a plain form for std::from_chars. The integer readers gather digits
 * with AccumulateDigits, and the signed ones finish in FitSigned, which applies the caller's
 * range. A result is written only on success, so the caller's variable keeps its value after a
 * failure.
 */
#include "core/amf/internal/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace AmfData::Internal {
namespace {

// The range '\t' to '\r' takes in tab, line feed, vertical tab, form feed and carriage return.
bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trim(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsWhite(text[begin])) ++begin;
    while (end > begin && IsWhite(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

// A number of the decimal grammar: the mantissa's digits, how many of them stand before the
// point, and the exponent.
struct DecimalText {
    bool Negative = false;
    std::string Digits;
    // "1,234.5e2" gives Digits "12345", IntegerDigits 4 and Exponent 2. Leading zeros are kept and
    // counted too, so this stays a valid position in Digits.
    std::int64_t IntegerDigits = 0;
    std::int64_t Exponent = 0;
};

// Expects a fresh `out`, as digits are appended to it. True only when the whole trimmed text was
// read; on false `out` may be partly filled.
bool ScanDecimal(std::string_view text, DecimalText& out) {
    text = Trim(text);
    std::size_t i = 0;
    const std::size_t n = text.size();
    if (i < n && (text[i] == '+' || text[i] == '-')) out.Negative = text[i++] == '-';
    bool anyDigit = false;
    for (; i < n; ++i) {
        char c = text[i];
        if (IsDigit(c)) {
            out.Digits += c;
            ++out.IntegerDigits;
            anyDigit = true;
        } else if (c != ',' || !anyDigit) {
            break;  // a group separator counts only after the first digit
        }
    }
    if (i < n && text[i] == '.') {
        for (++i; i < n && IsDigit(text[i]); ++i) {
            out.Digits += text[i];
            anyDigit = true;
        }
    }
    if (!anyDigit) return false;
    // An 'e' with no digit after it is left unread, so "1e" and "1e+" fail the final check.
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        bool negativeExponent = false;
        if (j < n && (text[j] == '+' || text[j] == '-')) negativeExponent = text[j++] == '-';
        if (j < n && IsDigit(text[j])) {
            std::int64_t exponent = 0;
            for (; j < n && IsDigit(text[j]); ++j) {
                // Once the exponent reaches a billion, further digits are read but no longer
                // counted. It thus stays below ten billion, and the sums made with it later cannot
                // overflow 64 bits.
                if (exponent < 1'000'000'000) exponent = exponent * 10 + (text[j] - '0');
            }
            out.Exponent = negativeExponent ? -exponent : exponent;
            i = j;
        }
    }
    return i == n;
}

// Expects min <= 0 <= max. The magnitude comes unsigned because that of the lowest int64 does not
// fit an int64: both the limit and the result are worked out one step nearer zero and then
// adjusted. For a min of -2147483648 the limit is 2147483647 + 1.
NumberParse FitSigned(bool negative, std::uint64_t magnitude, std::int64_t min, std::int64_t max,
                      std::int64_t& result) {
    if (negative) {
        std::uint64_t limit = static_cast<std::uint64_t>(-(min + 1)) + 1;
        if (magnitude > limit) return NumberParse::Overflow;
        result = magnitude == 0 ? 0 : -static_cast<std::int64_t>(magnitude - 1) - 1;
    } else {
        if (magnitude > static_cast<std::uint64_t>(max)) return NumberParse::Overflow;
        result = static_cast<std::int64_t>(magnitude);
    }
    return NumberParse::Ok;
}

// Accumulates decimal digits; false when the value leaves 64 bits.
bool AccumulateDigits(std::string_view digits, std::uint64_t& value) {
    value = 0;
    for (char c : digits) {
        auto digit = static_cast<std::uint64_t>(c - '0');
        // Tested before multiplying, as unsigned arithmetic would wrap silently. After
        // 1844674407370955161 a 5 still fits and gives the largest value, while a 6 is refused. No
        // digits at all give 0, which ParseTruncated relies on for ".5".
        if (value > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) return false;
        value = value * 10 + digit;
    }
    return true;
}

}  // namespace

bool ParseDigitsOnly(std::string_view text, std::uint64_t max, std::uint64_t& result) {
    // The largest 64-bit value has 20 digits. Longer text is refused even when the surplus is
    // leading zeros, unlike in ParseInteger.
    if (text.empty() || text.size() > 20) return false;
    for (char c : text) {
        if (!IsDigit(c)) return false;
    }
    std::uint64_t value = 0;
    if (!AccumulateDigits(text, value) || value > max) return false;
    result = value;
    return true;
}

NumberParse ParseInteger(std::string_view text, std::int64_t min, std::int64_t max, std::int64_t& result) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return NumberParse::Invalid;
    // All characters are checked before any value is built, so a long run of digits ending in a
    // letter is Invalid, not Overflow.
    for (char c : text) {
        if (!IsDigit(c)) return NumberParse::Invalid;
    }
    while (text.size() > 1 && text[0] == '0') text.remove_prefix(1);
    std::uint64_t magnitude = 0;
    if (!AccumulateDigits(text, magnitude)) return NumberParse::Overflow;
    return FitSigned(negative, magnitude, min, max, result);
}

NumberParse ParseTruncated(std::string_view text, std::int64_t min, std::int64_t max, std::int64_t& result) {
    DecimalText number;
    if (!ScanDecimal(text, number)) return NumberParse::Invalid;
    // The integer part after moving the point by the exponent; the rest is cut off.
    std::int64_t kept = number.IntegerDigits + number.Exponent;
    std::string whole;
    if (kept > 0) {
        // With "1,234.56e1" kept is 4 + 1 = 5, and "12345" is taken from "123456". With "12e3"
        // kept is 5 but only 2 digits exist, so three zeros are appended below.
        auto available = static_cast<std::int64_t>(number.Digits.size());
        whole = number.Digits.substr(0, static_cast<std::size_t>(std::min(kept, available)));
        std::size_t firstNonZero = whole.find_first_not_of('0');
        whole = firstNonZero == std::string::npos ? std::string() : whole.substr(firstNonZero);
        if (!whole.empty() && kept > available) {
            // Only a nonzero number gets here, so "0e999" is still 0. More than 20 zeros after a
            // nonzero digit cannot fit 64 bits, and stopping now keeps a huge exponent from
            // building a huge string.
            if (kept - available > 20) return NumberParse::Overflow;
            whole.append(static_cast<std::size_t>(kept - available), '0');
        }
    }
    std::uint64_t magnitude = 0;
    if (whole.size() > 20 || !AccumulateDigits(whole, magnitude)) return NumberParse::Overflow;
    return FitSigned(number.Negative, magnitude, min, max, result);
}

namespace {

template <class Float>
NumberParse ParseFloating(std::string_view text, Float& result) {
    std::string_view trimmed = Trim(text);
    if (trimmed == "NaN") {
        result = std::numeric_limits<Float>::quiet_NaN();
        return NumberParse::Ok;
    }
    if (trimmed == "Infinity" || trimmed == "-Infinity") {
        result = trimmed[0] == '-' ? -std::numeric_limits<Float>::infinity()
                                   : std::numeric_limits<Float>::infinity();
        return NumberParse::Ok;
    }
    DecimalText number;
    if (!ScanDecimal(trimmed, number)) return NumberParse::Invalid;
    // All digits zero means zero whatever the exponent, and the sign is kept as negative zero.
    std::size_t firstNonZero = number.Digits.find_first_not_of('0');
    if (firstNonZero == std::string::npos) {
        result = number.Negative ? Float(-0.0) : Float(0.0);
        return NumberParse::Ok;
    }
    auto fractionDigits = static_cast<std::int64_t>(number.Digits.size()) - number.IntegerDigits;
    // std::from_chars takes neither a leading '+' nor group separators, so the number is written
    // anew as a whole mantissa and an exponent. "0.00125" has Digits "000125" with 5 of them after
    // the point, and becomes "125e-5".
    std::string clean = number.Negative ? "-" : "";
    clean += std::string_view(number.Digits).substr(firstNonZero);
    clean += 'e';
    clean += std::to_string(number.Exponent - fractionDigits);
    Float value = 0;
    auto [end, error] = std::from_chars(clean.data(), clean.data() + clean.size(), value);
    // The error code is the same for both directions, so the position of the first nonzero digit
    // decides: "1e400" gives 1 - 0 + 400 = 401 and overflows, "1e-400" gives -399 and becomes
    // zero.
    if (error == std::errc::result_out_of_range) {
        // Too small a magnitude is zero; too large a one is the platform's overflow.
        std::int64_t magnitude = number.IntegerDigits - static_cast<std::int64_t>(firstNonZero) + number.Exponent;
        if (magnitude > 0) return NumberParse::Overflow;
        result = number.Negative ? Float(-0.0) : Float(0.0);
        return NumberParse::Ok;
    }
    if (error != std::errc() || end != clean.data() + clean.size()) return NumberParse::Invalid;
    result = value;
    return NumberParse::Ok;
}

}  // namespace

NumberParse ParseDouble(std::string_view text, double& result) { return ParseFloating(text, result); }
NumberParse ParseSingle(std::string_view text, float& result) { return ParseFloating(text, result); }

std::string FormatGeneral(double value, int significantDigits) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Negative zero also ends here and loses its sign.
    if (value == 0) return "0";
    // d.ddde+XX: the significant digits, correctly rounded. The shortest round-trip form is
    // much cheaper and is that rounding whenever it has no more digits than asked for: a
    // normal double lies within 2^-53 of it, less than half a unit of the 15th digit.
    char buffer[48];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific).ptr;
    const std::string_view shortest(buffer, static_cast<std::size_t>(end - buffer));
    const std::size_t mantissaEnd = shortest.find('e');
    const std::size_t shortestDigits =
        mantissaEnd - (shortest[0] == '-' ? 1 : 0) - (shortest.find('.') < mantissaEnd ? 1 : 0);
    if (significantDigits > 15 || std::abs(value) < std::numeric_limits<double>::min() ||
        shortestDigits > static_cast<std::size_t>(significantDigits)) {
        // Rounds again from the value itself, not from the shortest text, so that no digit is
        // rounded twice. The precision counts digits after the point, hence one less.
        end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, significantDigits - 1).ptr;
    }
    std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    bool negative = text[0] == '-';
    if (negative) text.remove_prefix(1);
    std::size_t e = text.find('e');
    // The digits and the exponent in place, without a text of their own.
    char digitBuffer[sizeof buffer];
    std::size_t count = 0;
    for (char c : text.substr(0, e)) {
        if (c != '.') digitBuffer[count++] = c;
    }
    // Read after the rounding, which can raise it: 999999999999999.9 at 15 digits becomes
    // 1.00000000000000e+15, and so prints as "1E+15".
    int exponent = 0;
    for (char c : text.substr(e + 2)) exponent = exponent * 10 + (c - '0');
    if (text[e + 1] == '-') exponent = -exponent;
    while (count > 1 && digitBuffer[count - 1] == '0') --count;
    const std::string_view digits(digitBuffer, count);

    std::string out = negative ? "-" : "";
    if (exponent >= significantDigits || exponent <= -5) {
        out += digits[0];
        if (digits.size() > 1) {
            out += '.';
            out += digits.substr(1);
        }
        out += exponent < 0 ? "E-" : "E+";
        int magnitude = std::abs(exponent);
        if (magnitude < 10) out += '0';
        out += std::to_string(magnitude);
    } else if (exponent >= 0) {
        // 1500 has digits "15" and exponent 3, so two zeros fill up the 4 integer places; 1234.5
        // has five digits and gets its point after the fourth.
        auto integerDigits = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= integerDigits) {
            out += digits;
            out.append(integerDigits - digits.size(), '0');
        } else {
            out += digits.substr(0, integerDigits);
            out += '.';
            out += digits.substr(integerDigits);
        }
    } else {
        out += "0.";
        // 0.00012 has exponent -4, which puts three zeros between the point and "12".
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
    }
    return out;
}

double RoundHalfEven(double value) {
    double floor = std::floor(value);
    double fraction = value - floor;
    if (fraction > 0.5) return floor + 1;
    if (fraction < 0.5) return floor;
    // Reached for exact halves, and also for NaN, which stays NaN. 2.5 has floor 2, which is even,
    // and gives 2; -2.5 has floor -3 and gives -2.
    return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

}  // namespace AmfData::Internal
