#pragma once
// The properties a tween step can drive, one plain record each, with the widget it drives and
// its start and end values. lerp(a, b, t) = a + (b - a) * t with t clamped to [0, 1]. A record
// whose widget is missing or destroyed does nothing. Filled from designer data, played by
// SequenceItem.

#include <optional>

#include "platform/engine/ref.h"
#include "platform/math/vector2.h"
#include "ui/tween/tween_playable.h"

namespace Platform::UI {
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace Platform::UI

namespace Modules::UI {

using RectRef = Platform::Engine::Ref<Platform::UI::RectTransform>;

// The image's alpha; red, green and blue stay.
struct ChangeImageAlpha final : ITweenPlayable {
    Platform::Engine::Ref<Platform::UI::Image> Image;
    float From = 0.0f;
    float To = 0.0f;
    void Play(float t) override;
};

struct CanvasGroupAlpha final : ITweenPlayable {
    Platform::Engine::Ref<Platform::UI::CanvasGroup> Item;
    float From = 0.0f;
    float To = 0.0f;
    void Play(float t) override;
};

// Anchored position y; x stays.
struct RectPosY final : ITweenPlayable {
    RectRef Item;
    float From = 0.0f;
    float To = 0.0f;
    void Play(float t) override;
};

// Anchored position x from From, or (HasFrom false) from the x the rectangle had at the first
// play: that start is fixed once and reused by every later play.
struct RectPosX final : ITweenPlayable {
    RectRef Item;
    bool HasFrom = true;
    float From = 0.0f;
    float To = 0.0f;
    void Play(float t) override;

private:
    std::optional<float> _startX;
};

// Size delta x; y stays.
struct RectWidth final : ITweenPlayable {
    RectRef Item;
    float From = 0.0f;
    float To = 0.0f;
    void Play(float t) override;
};

// Size delta y; x stays.
struct RectHeight final : ITweenPlayable {
    RectRef Item;
    float From = 0.0f;
    float To = 0.0f;
    void Play(float t) override;
};

// Local scale x and y; z stays.
struct Scale final : ITweenPlayable {
    RectRef Item;
    float From = 0.0f;
    float To = 0.0f;
    void Play(float t) override;
};

// The top inset: offset max y = -value; offset max x stays.
struct Top final : ITweenPlayable {
    RectRef Item;
    float From = 0.0f;
    float To = 0.0f;
    void Play(float t) override;
};

// Anchor min, then anchor max; t is ignored.
struct Anchors final : ITweenPlayable {
    RectRef Item;
    Platform::Math::Vector2 AnchorMin;
    Platform::Math::Vector2 AnchorMax;
    void Play(float t) override;
};

// t is ignored.
struct Pivot final : ITweenPlayable {
    RectRef Item;
    Platform::Math::Vector2 PivotVector;
    void Play(float t) override;
};

// Anchored position x from From to To widths of the rectangle (its width when played); y stays.
struct RectWidthPos final : ITweenPlayable {
    RectRef Item;
    float From = 0.0f;
    float To = 0.0f;
    void Play(float t) override;
};

}  // namespace Modules::UI
