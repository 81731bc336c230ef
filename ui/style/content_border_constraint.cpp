#include "ui/style/content_border_constraint.h"

#include "platform/engine/transform.h"

namespace Modules::UI {

void ContentBorderConstraint::Awake() {
    _rect = Platform::Engine::Ref<Platform::UI::RectTransform>(
        dynamic_cast<Platform::UI::RectTransform*>(&GetTransform()));
    Platform::Engine::Transform* parent = GetTransform().Parent();
    _parent = Platform::Engine::Ref<Platform::UI::RectTransform>(dynamic_cast<Platform::UI::RectTransform*>(parent));
    Apply();
}

void ContentBorderConstraint::Apply() {
    Platform::UI::RectTransform* rect = _rect.Get();
    const Platform::UI::RectTransform* parent = _parent.Get();
    if (rect == nullptr || parent == nullptr) return;
    const Platform::Math::Rect parentRect = parent->GetRect();
    const float pw = parentRect.Width;
    const float ph = parentRect.Height;
    if (pw == 0.0F) return;
    // In this order: a pinned side border zeroes the y of its offset unless the bottom or top is
    // pinned as well.
    if (FixedLeft) rect->SetOffsetMin({pw * 0.5F + Left, 0.0F});
    if (FixedBottom) rect->SetOffsetMin({rect->OffsetMin().X, ph * 0.5F + Bottom});
    if (FixedRight) rect->SetOffsetMax({Right - pw * 0.5F, 0.0F});
    if (FixedTop) rect->SetOffsetMax({rect->OffsetMax().X, Top - ph * 0.5F});
}

}  // namespace Modules::UI
