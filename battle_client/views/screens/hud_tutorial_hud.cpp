/*
 * Finds the last shown card of the attached HUD's player deck anew on each call and reports its
 * avatar's position together with the deck's floating card, or nothing when the HUD, its deck, a
 * card or the avatar is absent.
 */
#include "battle_client/views/screens/hud_tutorial_hud.h"

#include "battle_client/views/deck_widget.h"
#include "battle_client/views/screens/hud_window.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui/binding/reference_view.h"

namespace ORV::Battle::Views::Screens {

std::optional<Controllers::ITutorialHud::DeckCard> HudTutorialHud::LastCard() const {
    if (_hud == nullptr || _hud->PlayerDeck() == nullptr) return std::nullopt;
    DeckWidget& deck = *_hud->PlayerDeck();
    const auto shown = deck.ShownCards();
    if (shown.empty()) return std::nullopt;
    auto* avatar = shown.back()->GetImage(Modules::UI::ImageRole::Avatar);
    if (avatar == nullptr) return std::nullopt;
    DeckCard card;
    card.AvatarWorldPosition = avatar->GetGameObject().GetTransform().Position();
    // The floating card is optional: without it, or without its frame image, the result is still
    // returned and the follow fields concerned keep their defaults.
    if (auto* movable = deck.MovableView()) {
        if (auto* frame = movable->GetImage(Modules::UI::ImageRole::Frame)) card.FollowGraphic = &frame->GetGameObject();
        card.FollowScale = movable->GetGameObject().GetComponent<Platform::UI::RectTransform>();
    }
    return card;
}

}  // namespace ORV::Battle::Views::Screens
