#pragma once
// The properties an animation clip can drive, each on one kind of the object at a curve's path:
// the transform's local position and scale, a UI rectangle's anchored position and size delta,
// a canvas group's alpha, an image's colour, and the object's own active flag (on when the
// curve's value is 0.5 or more). Names are the ones clip files use.

#include <optional>
#include <string_view>

namespace Platform::Animation {

enum class ClipProperty {
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    LocalScaleX,
    LocalScaleY,
    LocalScaleZ,
    AnchoredPositionX,
    AnchoredPositionY,
    SizeDeltaX,
    SizeDeltaY,
    Alpha,
    ColorR,
    ColorG,
    ColorB,
    ColorA,
    Active,
};

// "localPosition.x", "alpha", "color.a", "active"...
std::string_view ClipPropertyName(ClipProperty property);
std::optional<ClipProperty> ParseClipProperty(std::string_view name);

}  // namespace Platform::Animation
