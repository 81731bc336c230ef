#pragma once
// Composite formatting: the placeholders {0}, {1}... of a format text replaced by arguments,
// with the optional alignment {0,5} / {0,-5} (in UTF-16 units) and format {0:00}, {0:F2}, {0:D3}, {0:0.00};
// "{{" and "}}" stand for braces. Numbers are written culture-invariant (number_text.h), bools
// as True/False, texts as they are (a format on a text is ignored).
// A placeholder beyond the arguments, or a malformed one, throws std::invalid_argument with the
// runtime's message. Any thread.

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace Platform::Text {

class FormatArg {
public:
    FormatArg(int value) : _value(static_cast<std::int64_t>(value)) {}
    FormatArg(long value) : _value(static_cast<std::int64_t>(value)) {}
    FormatArg(long long value) : _value(static_cast<std::int64_t>(value)) {}
    FormatArg(unsigned value) : _value(static_cast<std::int64_t>(value)) {}
    FormatArg(unsigned long value) : _value(static_cast<std::int64_t>(value)) {}
    FormatArg(unsigned long long value) : _value(static_cast<std::int64_t>(value)) {}
    FormatArg(float value) : _value(value) {}
    FormatArg(double value) : _value(value) {}
    FormatArg(bool value) : _value(value) {}
    FormatArg(const char* value) : _value(std::string(value == nullptr ? "" : value)) {}
    FormatArg(std::string_view value) : _value(std::string(value)) {}
    FormatArg(const std::string& value) : _value(value) {}
    FormatArg(std::string&& value) : _value(std::move(value)) {}

    // The argument written with a format ("" for none).
    std::string ToString(std::string_view format) const;

private:
    std::variant<std::int64_t, float, double, bool, std::string> _value;
};

std::string Format(std::string_view format, std::span<const FormatArg> args);
inline std::string Format(std::string_view format, std::initializer_list<FormatArg> args) {
    return Format(format, std::span<const FormatArg>(args.begin(), args.size()));
}

}  // namespace Platform::Text
