#pragma once
// Field readers the template readers of every UI layer share. A designer's typo must fail the
// file, not vanish, so unknown keys and unknown member names fail through the reader.

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/engine/game_object.h"
#include "platform/ui/template_reader.h"
#include "ui/binding/role_enum.h"

namespace Modules::UI::TemplateFields {

// Fails on a key outside `known`; "type" (and "enabled" unless told otherwise) belong to the loader.
inline void CheckKeys(const nlohmann::json& data, Platform::UI::TemplateReader& reader,
                      std::initializer_list<std::string_view> known, std::string_view message = "unknown field",
                      bool enabledIsKnown = true) {
    for (const auto& [key, value] : data.items()) {
        if (key == "type" || (enabledIsKnown && key == "enabled")) continue;
        if (std::find(known.begin(), known.end(), key) == known.end()) reader.Fail(key, message);
    }
}

// A role by member name or by its 32-bit number; absent or null is the enumeration's zero.
template <class E>
E ReadRole(const nlohmann::json& entry, Platform::UI::TemplateReader& reader, std::string_view key = "role") {
    auto found = entry.find(key);
    if (found == entry.end() || found->is_null()) return static_cast<E>(0);
    if (found->is_number_integer()) {
        const auto value = found->get<std::int64_t>();
        if (value < INT32_MIN || value > INT32_MAX) reader.Fail(key, "a role is a 32-bit number");
        return static_cast<E>(static_cast<std::int32_t>(value));
    }
    if (!found->is_string()) reader.Fail(key, "a role is a member name or a number");
    const auto name = found->get<std::string>();
    if (auto value = EnumFromName<E>(name)) return *value;
    reader.Fail(key, "no " + std::string(EnumNames<E>::TypeName) + " named '" + name + "'");
}

// A component reference that may be left out or null.
template <class T>
Platform::Engine::Ref<T> OptionalComponent(Platform::UI::TemplateReader& reader, const nlohmann::json& entry,
                                           std::string_view key) {
    auto found = entry.find(key);
    if (found == entry.end() || found->is_null()) return {};
    return reader.Component<T>(entry, key);
}

}  // namespace Modules::UI::TemplateFields
