#pragma once
// A panel that fits itself to the safe area: when created and whenever its rectangle changes
// size it asks SafeAreaEnhanced for the maker and the area (both Java calls on Android, so not
// every frame), shows them in its label and sets its anchors to the area's screen fractions.
// Without a label it only fits the panel. Errors of the Java bridge reach the engine's hook.

#include <optional>
#include <utility>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/math/rect.h"
#include "platform/math/vector2.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace Modules::UI {

class SafeAreaView final : public Platform::Engine::ComponentOf<SafeAreaView> {
public:
    // The designer's label.
    void SetLabel(Platform::Engine::Ref<Platform::UI::Text> label) { _label = std::move(label); }

    void UpdateView();
    // Anchors the panel to the area, given in screen pixels; nothing without a panel, on a
    // screen of no size, or when a fraction would be negative.
    void ApplySafeArea(Platform::Math::Rect area);

protected:
    void Awake() override;
    // Headless there is no dimension callback: the size is compared once per frame.
    void LateUpdate() override;

private:
    Platform::Engine::Ref<Platform::UI::Text> _label;
    Platform::Engine::Ref<Platform::UI::RectTransform> _panel;
    std::optional<Platform::Math::Vector2> _size;
};

}  // namespace Modules::UI
