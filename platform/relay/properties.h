#pragma once
// Custom properties of a room or a player: named values that every client of the room sees
// change in the same order. Setting a key to an empty text removes it.

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace Platform::Relay {

using PropertyValue = std::variant<bool, std::int64_t, double, std::string>;
using Properties = std::map<std::string, PropertyValue>;

// The room property that names the scene the master loaded for the whole room.
inline constexpr const char* CurrentSceneProperty = "currentScene";

std::string ToString(const PropertyValue& value);

}  // namespace Platform::Relay
