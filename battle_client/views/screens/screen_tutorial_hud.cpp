#include "battle_client/views/screens/screen_tutorial_hud.h"

// First: these headers name ::Platform from inside the namespaces below.
#include "ui/screens/selector_resolver.h"
#include "ui/screens/window.h"

#include "platform/engine/game_object.h"
#include "platform/ui/layout_rebuilder.h"
#include "platform/ui/rect_transform.h"

namespace ORV::Battle::Views::Screens {

std::optional<Controllers::ITutorialHud::Button> ScreenTutorialHud::FindButton(const Modules::UI::ButtonSelector& selector) const {
    const auto found = Modules::UI::SelectorResolver::GetButtonInfo(selector);
    if (!found) return std::nullopt;
    auto* button = found->Ref.Button.Get();
    if (button == nullptr) return std::nullopt;
    Button result;
    result.Graphic = &button->GetGameObject();
    auto* rect = button->GetGameObject().GetComponent<Platform::UI::RectTransform>();
    if (rect == nullptr) return result;
    // The window lays out its buttons over a frame: the position is read after a pass now.
    if (auto* window = Modules::UI::Window::GetWindow(found->Screen)) {
        if (auto* root = window->GetGameObject().GetComponent<Platform::UI::RectTransform>())
            Platform::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(*root);
    }
    result.Rect = rect;
    const auto position = rect->Position();
    const auto center = rect->GetRect().Center();
    result.Point = {position.X + center.X, position.Y + center.Y, 0.0f};
    return result;
}

}  // namespace ORV::Battle::Views::Screens
