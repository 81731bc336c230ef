#pragma once
// Pins chosen borders of a UI rectangle at fixed distances from its parent's centre lines,
// every frame: a designer's way to keep a panel's edges put while its parent resizes. It works
// when created, when enabled, in every update and again in every late update. On an object
// that is no UI rectangle, or under a parent that is none, it does nothing.

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/ui/rect_transform.h"

namespace Modules::UI {

class ContentBorderConstraint final : public Platform::Engine::ComponentOf<ContentBorderConstraint> {
public:
    bool FixedLeft = false;
    float Left = 0.0F;
    bool FixedRight = false;
    float Right = 0.0F;
    bool FixedTop = false;
    float Top = 0.0F;
    bool FixedBottom = false;
    float Bottom = 0.0F;

    // One pass of the pinning; the hooks call it.
    void Apply();

protected:
    void Awake() override;
    void OnEnable() override { Apply(); }
    void Update() override { Apply(); }
    void LateUpdate() override { Apply(); }

private:
    Platform::Engine::Ref<Platform::UI::RectTransform> _rect;
    Platform::Engine::Ref<Platform::UI::RectTransform> _parent;
};

}  // namespace Modules::UI
