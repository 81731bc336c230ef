/*
 * Holds what an image is drawn with; the setters store a value only if it differs and then call
 * SetVerticesDirty, so repeating a value asks for no redraw.
 */
#include "platform/ui/image.h"

#include "platform/math/mathf.h"

namespace Platform::UI {

void Image::SetSprite(std::shared_ptr<UI::Sprite> sprite) {
    if (sprite == _sprite) return;
    _sprite = std::move(sprite);
    SetVerticesDirty();
}

void Image::SetColor(Math::Color color) {
    if (color == _color) return;
    _color = color;
    SetVerticesDirty();
}

void Image::SetFillAmount(float amount) {
    // Clamped before the comparison, so 1.5 on a full image changes nothing.
    amount = Math::Mathf::Clamp01(amount);
    if (amount == _fillAmount) return;
    _fillAmount = amount;
    SetVerticesDirty();
}

void Image::SetMaterial(std::shared_ptr<UI::Material> material) {
    if (material == _material) return;
    _material = std::move(material);
    SetVerticesDirty();
}

LayoutSizes Image::LayoutInput(int axis) const {
    if (_sprite == nullptr) return {};
    // A min of 0 lets a group shrink the image below its sprite.
    return {0.0f, axis == 0 ? _sprite->Rect.Width : _sprite->Rect.Height, 0.0f};
}

}  // namespace Platform::UI
