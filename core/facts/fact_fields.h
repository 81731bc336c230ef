#pragma once
// Reading a fact kind's fields from the "Fields" object of its asset file: a missing or null
// field keeps its default, a field of the wrong shape throws. Links are stored as their path.

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

#include "core/facts/asset_link.h"

namespace ORV::Facts {

template <class T>
void ReadField(const nlohmann::json& fields, std::string_view name, T& target) {
    auto it = fields.find(name);
    if (it == fields.end() || it->is_null()) return;
    it->get_to(target);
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
