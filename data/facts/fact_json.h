#pragma once
// Reading the fields of designer facts from their asset files (format in assets/README.md):
// what core's ReadField does for plain values, extended to enumerations (a member name or a
// number), nested records and lists of records. A missing or null field keeps its default; a
// field of the wrong shape or an unknown member name throws, which makes the file unreadable.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/facts/fact_fields.h"
#include "data/content/content_enum.h"

namespace ORV::Data::FactJson {

// The field's value when present and not null, else nullptr.
inline const nlohmann::json* Find(const nlohmann::json& fields, std::string_view name) {
    if (!fields.is_object()) return nullptr;
    auto it = fields.find(name);
    return it == fields.end() || it->is_null() ? nullptr : &*it;
}

template <class E>
E ParseEnum(const nlohmann::json& value, std::string_view field, std::span<const EnumName> names) {
    if (value.is_number_integer()) return static_cast<E>(value.get<std::int32_t>());
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        for (const auto& entry : names) {
            if (entry.Name == text) return static_cast<E>(entry.Value);
        }
        throw std::runtime_error(std::string(field) + ": no member named '" + text + "'");
    }
    throw std::runtime_error(std::string(field) + ": expected a member name or a number");
}

template <class E>
void ReadEnum(const nlohmann::json& fields, std::string_view name, E& target, std::span<const EnumName> names) {
    if (const auto* value = Find(fields, name)) target = ParseEnum<E>(*value, name, names);
}

// T reads itself with Read(const nlohmann::json&).
template <class T>
void ReadRecord(const nlohmann::json& fields, std::string_view name, T& target) {
    const auto* value = Find(fields, name);
    if (value == nullptr) return;
    if (!value->is_object()) throw std::runtime_error(std::string(name) + ": expected an object");
    target.Read(*value);
}

template <class T>
void ReadRecords(const nlohmann::json& fields, std::string_view name, std::vector<T>& target) {
    const auto* value = Find(fields, name);
    if (value == nullptr) return;
    if (!value->is_array()) throw std::runtime_error(std::string(name) + ": expected a list");
    std::vector<T> read;
    read.reserve(value->size());
    for (const auto& entry : *value) {
        if (!entry.is_object()) throw std::runtime_error(std::string(name) + ": expected a list of objects");
        read.emplace_back().Read(entry);
    }
    target = std::move(read);
}

}  // namespace ORV::Data::FactJson
