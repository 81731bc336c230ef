#pragma once
// The text form of a value in developer lines: nothing for an absent value, the long Russian
// form for a date-time where the line replaces dates, and the payload text form otherwise.
// Reached only through ColorLogUtils.

#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "core/events/payload_text.h"
#include "platform/time/date_time.h"

namespace ORV::Project::Internal {

// The long Russian local form where dates are replaced; the invariant "MM/dd/yyyy HH:mm:ss"
// of the date as it is elsewhere.
std::string DateText(Platform::DateTime date, bool replaceDates);

template <class T>
struct IsOptional : std::false_type {};
// The long Russian local form where dates are replaced; the invariant "MM/dd/yyyy HH:mm:ss"
// of the date as it is elsewhere.
std::string DateText(Platform::DateTime date, bool replaceDates);

template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
std::optional<std::string> LogText(const T& value, bool replaceDates) {
    if constexpr (std::is_same_v<T, std::nullopt_t> || std::is_null_pointer_v<T>) {
        return std::nullopt;
    } else if constexpr (std::is_same_v<T, Platform::DateTime>) {
        return DateText(value, replaceDates);
    } else if constexpr (IsOptional<T>::value) {
        if (!value) return std::nullopt;
        return LogText(*value, replaceDates);
    } else if constexpr (!std::is_array_v<T> && (std::is_pointer_v<T> || requires { value == nullptr; })) {
        if (value == nullptr) return std::nullopt;
        return Modules::Streams::Core::PayloadText(value);
    } else {
        return Modules::Streams::Core::PayloadText(value);
    }
}

}  // namespace ORV::Project::Internal
