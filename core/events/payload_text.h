#pragma once
// The text form of a payload in log lines ("data = {2}"): numbers culture-invariant, texts as
// they are, enumeration members by name, objects by their ToString() when they have one and by
// their type's name otherwise; an empty reference prints as nothing.

#include <any>
#include <charconv>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "core/events/enum_names.h"
#include "core/events/internal/type_name.h"

namespace Modules::Streams::Core {

template <class T>
std::string PayloadText(const T& value);

namespace Internal {

template <class T>
std::string NumberText(T value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

template <class... T>
bool TryAnyText(const std::any& value, std::string& text) {
    return ((value.type() == typeid(T) ? (text = PayloadText(*std::any_cast<T>(&value)), true) : false) || ...);
}

}  // namespace Internal

template <class T>
std::string PayloadText(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_arithmetic_v<T>) {
        return Internal::NumberText(value);
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (NamedEnum<T>) {
        return EnumText(value);
    } else if constexpr (std::is_same_v<T, std::any>) {
        if (!value.has_value()) return {};
        std::string text;
        if (Internal::TryAnyText<int, long long, float, double, bool, std::string>(value, text)) return text;
        return Internal::TypeName(value.type());
    } else if constexpr (requires { value.ToString(); }) {
        return std::string(value.ToString());
    } else if constexpr (requires { value == nullptr; value->ToString(); }) {
        return value == nullptr ? std::string() : std::string(value->ToString());
    } else if constexpr (requires { value == nullptr; }) {
        return value == nullptr ? std::string() : Internal::TypeName(typeid(T));
    } else {
        return Internal::TypeName(typeid(T));
    }
}

}  // namespace Modules::Streams::Core
