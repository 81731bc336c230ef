/*
 * Writes the padding as corner offsets, with right and top negated because the max corner moves
 * inwards on negative values; Awake caches the rectangle that Apply needs.
 */
#include "ui/style/content_size_padding.h"

namespace Modules::UI {

void ContentSizePadding::Awake() {
    _rect = Platform::Engine::Ref<Platform::UI::RectTransform>(
        dynamic_cast<Platform::UI::RectTransform*>(&GetTransform()));
    Apply();
}

void ContentSizePadding::Apply() {
    Platform::UI::RectTransform* rect = _rect.Get();
    if (rect == nullptr) return;
    rect->SetOffsetMax({-Padding.Right, -Padding.Top});
    rect->SetOffsetMin({Padding.Left, Padding.Bottom});
}

}  // namespace Modules::UI
