#pragma once
// The tutorial's view of the HUD where no HUD of its own answers: buttons found among the open
// windows by their selectors, and no panel card.

#include "battle_client/seams/tutorial_hud.h"

namespace ORV::Battle::Views::Screens {

class ScreenTutorialHud final : public Controllers::ITutorialHud {
public:
    std::optional<DeckCard> LastCard() const override { return std::nullopt; }
    std::optional<Button> FindButton(const Modules::UI::ButtonSelector& selector) const override;
};

}  // namespace ORV::Battle::Views::Screens
