/*
 * Parses the swatch list of a palette from JSON and answers colour lookups by role. ReadFields
 * turns each entry into a swatch through ReadRole and ReadColor, whose exceptions pass to its
 * caller, and GetColor and Roles then read the stored list. Lookup is a linear scan, so when a
 * role occurs twice the earlier swatch wins.
 */
#include "ui/style/palette.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "core/facts/fact_kinds.h"
#include "platform/log/log.h"

namespace Modules::UI {

namespace {

const Platform::Math::Color Magenta = Platform::Math::Color::Magenta();

// Null means no role, and an integer is cast as it stands, without a check that the enum has such
// a value. Any other value must be a string with a known name, or this throws.
ColorRole ReadRole(const nlohmann::json& value) {
    if (value.is_null()) return ColorRole::Unknown;
    if (value.is_number_integer()) return static_cast<ColorRole>(value.get<std::int32_t>());
    const auto name = value.get<std::string>();
    if (auto role = EnumFromName<ColorRole>(name)) return *role;
    throw std::runtime_error("no ColorRole named '" + name + "'");
}

// Two hex digits become a value from 0 to 1: "80" is 128, so 128 / 255, about 0.502. ReadColor has
// already checked the digits, so stoi finds a number here.
float Channel(const std::string& text, std::size_t at) {
    return static_cast<float>(std::stoi(text.substr(at, 2), nullptr, 16)) / 255.0f;
}

Platform::Math::Color ReadColor(const nlohmann::json& value) {
    if (value.is_string()) {
        const auto text = value.get<std::string>();
        // Seven characters are the # and three channels, nine add alpha. The search starts at 1 to
        // skip the #.
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#' ||
            text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
            throw std::runtime_error("a colour is [r, g, b], [r, g, b, a] or \"#RRGGBB\" / \"#RRGGBBAA\"");
        }
        return {Channel(text, 1), Channel(text, 3), Channel(text, 5), text.size() == 9 ? Channel(text, 7) : 1.0f};
    }
    if (!value.is_array() || (value.size() != 3 && value.size() != 4)) {
        throw std::runtime_error("a colour is [r, g, b], [r, g, b, a] or \"#RRGGBB\" / \"#RRGGBBAA\"");
    }
    // Numbers are taken unscaled, not divided by 255, and alpha defaults to 1.
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
            value.size() == 4 ? value[3].get<float>() : 1.0f};
}

}  // namespace

Platform::Math::Color Palette::GetColor(ColorRole role) const {
    if (!_Colors) return Magenta;
    for (const auto& swatch : *_Colors) {
        if (swatch._Role == role) return swatch._Color;
    }
    Platform::Log::Error("Can't find color in palette " + EnumText(role));
    return Magenta;
}

std::vector<ColorRole> Palette::Roles() const {
    std::vector<ColorRole> roles;
    if (!_Colors) return roles;
    roles.reserve(_Colors->size());
    for (const auto& swatch : *_Colors) roles.push_back(swatch._Role);
    return roles;
}

void Palette::ReadFields(const nlohmann::json& fields) {
    auto colors = fields.find("Colors");
    // A missing or null key keeps what _Colors held, whereas an empty list replaces it with an
    // empty one.
    if (colors == fields.end() || colors->is_null()) return;
    if (!colors->is_array()) throw std::runtime_error("Colors: expected a list of swatches");
    // Built aside and moved in at the end, so a bad entry throws with the earlier _Colors still in
    // place.
    std::vector<Swatch> swatches;
    for (const auto& entry : *colors) {
        if (!entry.is_object()) throw std::runtime_error("Colors: a swatch is {\"Role\", \"Color\"}");
        Swatch swatch;
        if (auto role = entry.find("Role"); role != entry.end()) swatch._Role = ReadRole(*role);
        if (auto color = entry.find("Color"); color != entry.end() && !color->is_null()) swatch._Color = ReadColor(*color);
        swatches.push_back(swatch);
    }
    _Colors = std::move(swatches);
}

void Palette::RegisterKind() { ORV::Facts::FactKinds::Register<Palette>("Palette"); }

}  // namespace Modules::UI
