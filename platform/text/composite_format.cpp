/*
 * Expands a format text in one pass from left to right. Literal characters are copied, while each
 * placeholder is split into index, alignment and format, converted by FormatArg::ToString and
 * padded. Numbers go on to FormatNumber, which chooses between the general, fixed, decimal and
 * zero-pattern forms. Errors are thrown at the point where they are met, so the caller never gets
 * a partly filled text.
 */
#include "platform/text/composite_format.h"

#include <charconv>
#include <stdexcept>

#include "platform/text/number_text.h"
#include "platform/text/unicode.h"

namespace Platform::Text {

namespace {

constexpr const char* BadFormat = "Input string was not in a correct format.";
constexpr const char* BadIndex =
    "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.";
constexpr const char* BadSpecifier = "Format specifier was invalid.";
// The first width refused: 999999 is still accepted.
constexpr std::size_t MaxWidth = 1000000;

// Standard precision after a one-letter specifier, or -1 when none is given.
int Precision(std::string_view format) {
    // The format must not be empty. "F" gives -1 and "F2" gives 2; "F2x" throws because the digits
    // must reach the end, and "F100" because it is above 99.
    if (format.size() == 1) return -1;
    int value = 0;
    const auto r = std::from_chars(format.data() + 1, format.data() + format.size(), value);
    if (r.ec != std::errc() || r.ptr != format.data() + format.size() || value > 99) {
        throw std::invalid_argument(BadSpecifier);
    }
    return value;
}

// A custom pattern of zeros with an optional fraction of zeros ("00", "0.00").
bool CustomPattern(std::string_view format, int& intDigits, int& decimals) {
    const std::size_t point = format.find('.');
    const std::string_view intPart = format.substr(0, point);
    const std::string_view fracPart = point == std::string_view::npos ? std::string_view() : format.substr(point + 1);
    // Refuses a lone "." as well as the empty pattern, while ".00" and "0." pass.
    if (intPart.empty() && fracPart.empty()) return false;
    for (char c : intPart) {
        if (c != '0' && c != '#') return false;
    }
    for (char c : fracPart) {
        if (c != '0') return false;
    }
    intDigits = 0;
    // A '#' is allowed but asks for no digit: "#0.00" gives one integer digit and two decimals.
    // The results are written only once the whole pattern is accepted.
    for (char c : intPart) intDigits += c == '0';
    decimals = static_cast<int>(fracPart.size());
    return true;
}

// The flag for integral values decides which argument counts: integer when it is set, value when
// it isn't.
std::string FormatNumber(double value, bool integral, std::int64_t integer, std::string_view format, bool single) {
    if (format.empty() || format == "G" || format == "g" || format == "R" || format == "r") {
        if (integral) return ToText(integer);
        // ToString widened the float to double; casting it back restores the type, so it is
        // written as a float and not with the digits of a double.
        return single ? ToText(static_cast<float>(value)) : ToText(value);
    }
    const char kind = format[0];
    if (kind == 'F' || kind == 'f') {
        const int p = Precision(format);
        // Without a precision, two decimals are written.
        return integral ? ToPadded(static_cast<double>(integer), 1, p < 0 ? 2 : p) : ToFixed(value, p < 0 ? 2 : p);
    }
    if (kind == 'D' || kind == 'd') {
        if (!integral) throw std::invalid_argument(BadSpecifier);
        const int p = Precision(format);
        return ToPadded(integer, p < 0 ? 1 : p);
    }
    int intDigits = 0;
    int decimals = 0;
    if (CustomPattern(format, intDigits, decimals)) {
        // An integer without decimals stays an integer, so large values don't lose digits in a
        // double. For 7, "00" asks for two digits here, while "0.00" goes on below as 7.0 with one
        // digit and two decimals.
        if (integral && decimals == 0) return ToPadded(integer, intDigits);
        return ToPadded(integral ? static_cast<double>(integer) : value, intDigits, decimals);
    }
    throw std::invalid_argument(BadSpecifier);
}

}  // namespace

std::string FormatArg::ToString(std::string_view format) const {
    if (const auto* i = std::get_if<std::int64_t>(&_value)) return FormatNumber(0.0, true, *i, format, false);
    if (const auto* f = std::get_if<float>(&_value)) return FormatNumber(*f, false, 0, format, true);
    if (const auto* d = std::get_if<double>(&_value)) return FormatNumber(*d, false, 0, format, false);
    // The format is ignored for bools too, so even an invalid one doesn't throw here.
    if (const auto* b = std::get_if<bool>(&_value)) return *b ? "True" : "False";
    return std::get<std::string>(_value);
}

std::string Format(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16 * args.size());
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        // A closing brace is handled here only outside a placeholder, where it must be doubled.
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            throw std::invalid_argument(BadFormat);
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        // The first closing brace ends the placeholder, so a format inside it can't contain one.
        const std::size_t close = format.find('}', i);
        if (close == std::string_view::npos) throw std::invalid_argument(BadFormat);
        const std::string_view item = format.substr(i + 1, close - i - 1);
        // The colon is looked for before the comma, so a comma in the format isn't taken for an
        // alignment. "{1,-5:00}" splits into head "1,-5" and format "00", and the head into index
        // 1 and alignment -5.
        const std::size_t colon = item.find(':');
        const std::string_view head = item.substr(0, colon);
        const std::string_view itemFormat = colon == std::string_view::npos ? std::string_view() : item.substr(colon + 1);
        const std::size_t comma = head.find(',');
        const std::string_view indexText = head.substr(0, comma);
        std::size_t index = 0;
        const auto r = std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
        // The whole text must be digits: "{}", "{ 0}" and "{-1}" all throw, as does an index too
        // large for size_t.
        if (indexText.empty() || r.ec != std::errc() || r.ptr != indexText.data() + indexText.size()) {
            throw std::invalid_argument(BadFormat);
        }
        if (index >= args.size()) throw std::invalid_argument(BadIndex);
        bool leftAligned = false;
        std::size_t width = 0;
        if (comma != std::string_view::npos) {
            std::string_view alignText = head.substr(comma + 1);
            while (!alignText.empty() && alignText.front() == ' ') alignText.remove_prefix(1);
            if (!alignText.empty() && alignText.front() == '-') {
                leftAligned = true;
                // The sign is taken off because the width is parsed as unsigned; a second minus
                // then fails the parse.
                alignText.remove_prefix(1);
            }
            // Patterns come from content and the server: a huge width would pad without bound.
            const auto a = std::from_chars(alignText.data(), alignText.data() + alignText.size(), width);
            if (alignText.empty() || a.ec != std::errc() || a.ptr != alignText.data() + alignText.size() ||
                width >= MaxWidth) {
                throw std::invalid_argument(BadFormat);
            }
        }
        std::string text = args[index].ToString(itemFormat);
        // Counted in UTF-16 units, not bytes: a Cyrillic word of three letters is 6 bytes but 3
        // units, so a width of 5 adds two spaces. Without a width the conversion is skipped.
        const std::size_t length = width == 0 ? 0 : ToUtf16(text).size();
        // A text as long as the width or longer is left whole, never cut, and the subtraction
        // below can't wrap around.
        if (length < width) {
            if (!leftAligned) {
                text.insert(0, width - length, ' ');
            } else {
                text.append(width - length, ' ');
            }
        }
        out += text;
        i = close + 1;
    }
    return out;
}

}  // namespace Platform::Text
