#pragma once
// An image widget: a sprite drawn in a colour, filled to a fraction, optionally through a
// material. DirtyCount counts the redraw requests, and a setter requests one only when the value
// changes. A sliced image keeps its sprite's borders at their size and stretches the middle.
// The layout reads the sprite's pixel size as the image's preferred size.

#include <memory>

#include "platform/engine/component.h"
#include "platform/math/color.h"
#include "platform/ui/layout_sizes.h"
#include "platform/ui/material.h"
#include "platform/ui/sprite.h"

namespace Platform::UI {

class Image final : public Engine::ComponentOf<Image>, public LayoutSource {
public:
    enum class Type { Simple, Sliced, Filled };

    Image() : ComponentOf(false) {}

    Type ImageType = Type::Simple;

    std::shared_ptr<UI::Sprite> Sprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<UI::Sprite> sprite);
    Math::Color Color() const { return _color; }
    void SetColor(Math::Color color);
    float FillAmount() const { return _fillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);
    std::shared_ptr<UI::Material> Material() const { return _material; }
    void SetMaterial(std::shared_ptr<UI::Material> material);

    void SetVerticesDirty() { ++_dirtyCount; }
    int DirtyCount() const { return _dirtyCount; }

    LayoutSizes LayoutInput(int axis) const override;

private:
    std::shared_ptr<UI::Sprite> _sprite;
    Math::Color _color = Math::Color::White();
    float _fillAmount = 1.0f;
    std::shared_ptr<UI::Material> _material;
    int _dirtyCount = 0;
};

}  // namespace Platform::UI
