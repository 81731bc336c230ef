#pragma once
// Keeps a UI rectangle inset from its anchors by a padding on every side, every frame (when
// created, when enabled and in every update). On an object that is no UI rectangle it does
// nothing.

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/ui/rect_transform.h"
#include "ui/style/padding.h"

namespace Modules::UI {

class ContentSizePadding final : public Platform::Engine::ComponentOf<ContentSizePadding> {
public:
    Modules::UI::Padding Padding;

    void Apply();

protected:
    void Awake() override;
    void OnEnable() override { Apply(); }
    void Update() override { Apply(); }

private:
    Platform::Engine::Ref<Platform::UI::RectTransform> _rect;
};

}  // namespace Modules::UI
