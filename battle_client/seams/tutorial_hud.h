#pragma once
// What the battle tutorial asks of the HUD for a dialog's hand and mask: the panel's last card
// (its avatar's world position, and the floating card the mask follows) and the buttons the
// dialogs' selectors name. The HUD fills it; a scene without a HUD finds none of them.

#include <optional>

#include "platform/engine/ref.h"
#include "platform/math/vector3.h"
#include "ui/screens/reference_selector.h"

namespace Platform::Engine {
class GameObject;
}
namespace Platform::UI {
class RectTransform;
}

namespace ORV::Battle::Controllers {

class ITutorialHud {
public:
    struct DeckCard {
        Platform::Math::Vector3 AvatarWorldPosition{};
        // The image frame of the HUD's floating card, and its rectangle.
        Platform::Engine::Ref<Platform::Engine::GameObject> FollowGraphic;
        Platform::Engine::Ref<Platform::UI::RectTransform> FollowScale;
    };
    struct Button {
        // The world position plus the centre of its rectangle, z 0.
        Platform::Math::Vector3 Point{};
        // Empty when the button has no target graphic.
        Platform::Engine::Ref<Platform::Engine::GameObject> Graphic;
        Platform::Engine::Ref<Platform::UI::RectTransform> Rect;
    };

    virtual ~ITutorialHud() = default;
    // None while the HUD or its cards are missing.
    virtual std::optional<DeckCard> LastCard() const = 0;
    virtual std::optional<Button> FindButton(const Modules::UI::ButtonSelector& selector) const = 0;
};

}  // namespace ORV::Battle::Controllers
