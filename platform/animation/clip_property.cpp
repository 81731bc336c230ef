/*
 * One table serves both directions, so a property's name and its parsing cannot drift apart.
 */
#include "platform/animation/clip_property.h"

#include <array>
#include <utility>

namespace Platform::Animation {
namespace {

// A new property needs a row here and a larger size. If the size grew without the row, the spare
// entry would pair LocalPositionX with an empty name, and an empty string would then parse.
constexpr std::array<std::pair<ClipProperty, std::string_view>, 16> Names{{
    {ClipProperty::LocalPositionX, "localPosition.x"},
    {ClipProperty::LocalPositionY, "localPosition.y"},
    {ClipProperty::LocalPositionZ, "localPosition.z"},
    {ClipProperty::LocalScaleX, "localScale.x"},
    {ClipProperty::LocalScaleY, "localScale.y"},
    {ClipProperty::LocalScaleZ, "localScale.z"},
    {ClipProperty::AnchoredPositionX, "anchoredPosition.x"},
    {ClipProperty::AnchoredPositionY, "anchoredPosition.y"},
    {ClipProperty::SizeDeltaX, "sizeDelta.x"},
    {ClipProperty::SizeDeltaY, "sizeDelta.y"},
    {ClipProperty::Alpha, "alpha"},
    {ClipProperty::ColorR, "color.r"},
    {ClipProperty::ColorG, "color.g"},
    {ClipProperty::ColorB, "color.b"},
    {ClipProperty::ColorA, "color.a"},
    {ClipProperty::Active, "active"},
}};

}  // namespace

std::string_view ClipPropertyName(ClipProperty property) {
    for (const auto& [value, name] : Names) {
        if (value == property) return name;
    }
    // A value outside the table gives an empty name.
    return {};
}

// The match is exact, including case: "alpha" is found, "Alpha" gives nullopt.
std::optional<ClipProperty> ParseClipProperty(std::string_view name) {
    for (const auto& [value, text] : Names) {
        if (text == name) return value;
    }
    return std::nullopt;
}

}  // namespace Platform::Animation
