#pragma once
// Reading a fact kind's fields from the "Fields" object of its asset file: a missing or null
// field keeps its default, a field of the wrong shape throws. Links are stored as their path.

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/facts/asset_link.h"

namespace ORV::Facts {

template <class T>
concept FactInteger = std::is_integral_v<T> && !std::is_same_v<T, bool>;

// The json library casts a number to an integer unchecked, which is undefined out of range:
// an integer field takes a whole number its type can hold, or the file is unreadable.
template <FactInteger T>
T ReadInteger(const nlohmann::json& value, std::string_view name) {
    const auto bad = [&] {
        return std::runtime_error(std::string(name) + ": " + value.dump() + " is not a whole number in " +
                                  std::to_string(std::numeric_limits<T>::min()) + ".." +
                                  std::to_string(std::numeric_limits<T>::max()));
    };
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) throw bad();
        return static_cast<T>(number);
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (!std::in_range<T>(number)) throw bad();
        return static_cast<T>(number);
    }
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // Bounds as doubles: min is a power of two (exact), max + 1 is one too.
        const double low = static_cast<double>(std::numeric_limits<T>::min());
        const double high = (static_cast<double>(std::numeric_limits<T>::max() / 2 + 1)) * 2.0;
        if (!std::isfinite(number) || number != std::trunc(number) || number < low || number >= high) throw bad();
        return static_cast<T>(number);
    }
    throw std::runtime_error(std::string(name) + ": expected a number");
}

template <class T>
void ReadField(const nlohmann::json& fields, std::string_view name, T& target) {
    auto it = fields.find(name);
    if (it == fields.end() || it->is_null()) return;
    if constexpr (FactInteger<T>) {
        target = ReadInteger<T>(*it, name);
    } else {
        it->get_to(target);
    }
}

template <FactInteger T>
void ReadField(const nlohmann::json& fields, std::string_view name, std::vector<T>& target) {
    auto it = fields.find(name);
    if (it == fields.end() || it->is_null()) return;
    if (!it->is_array()) throw std::runtime_error(std::string(name) + ": expected a list");
    std::vector<T> read;
    read.reserve(it->size());
    for (const auto& entry : *it) read.push_back(ReadInteger<T>(entry, name));
    target = std::move(read);
}

template <class T>
void from_json(const nlohmann::json& json, AssetLink<T>& link) {
    link = json.is_null() ? AssetLink<T>() : AssetLink<T>(json.get<std::string>());
}

// The path, or null for a link without one: what from_json reads back.
template <class T>
void to_json(nlohmann::json& json, const AssetLink<T>& link) {
    json = link.Path.empty() ? nlohmann::json() : nlohmann::json(link.Path);
}

}  // namespace ORV::Facts
