#pragma once
// The tutorial's view of the HUD: bound before the tutorial director is made, so the HUD, opened
// later by the client controller, attaches itself while it is open. The last card and the
// floating card come from the HUD's own panel; buttons are found among the open windows.

#include "battle_client/seams/tutorial_hud.h"
#include "battle_client/views/screens/screen_tutorial_hud.h"

namespace ORV::Battle::Views::Screens {

class HudWindow;

class HudTutorialHud final : public Controllers::ITutorialHud {
public:
    // Null detaches.
    void Attach(HudWindow* hud) { _hud = hud; }
    HudWindow* Attached() const { return _hud; }

    std::optional<DeckCard> LastCard() const override;
    std::optional<Button> FindButton(const Modules::UI::ButtonSelector& selector) const override {
        return _screens.FindButton(selector);
    }

private:
    HudWindow* _hud = nullptr;
    ScreenTutorialHud _screens;
};

}  // namespace ORV::Battle::Views::Screens
