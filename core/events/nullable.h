#pragma once
// Which payload types can be empty, as an object reference can be null: an empty payload given
// to RaiseLocal is a bare event, and an empty untyped payload reads as an empty one of these.

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

namespace Modules::Streams::Core {

template <class T>
struct IsNullable : std::bool_constant<std::is_pointer_v<T> || std::is_null_pointer_v<T>> {};
template <class T>
struct IsNullable<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsNullable<std::weak_ptr<T>> : std::true_type {};
template <class T>
struct IsNullable<std::function<T>> : std::true_type {};
template <class T>
struct IsNullable<std::optional<T>> : std::true_type {};
template <>
struct IsNullable<std::any> : std::true_type {};

template <class T>
bool IsAbsent(const T& value) {
    if constexpr (std::is_same_v<T, std::any>) {
        return !value.has_value();
    } else if constexpr (requires { value.expired(); }) {
        return value.expired();
    } else if constexpr (IsNullable<T>::value) {
        return !value;
    } else {
        return false;
    }
}

}  // namespace Modules::Streams::Core
