#pragma once
// The popup of the summons granted for the next round (BonusCards, and BonusCardsMortal in
// mortal fights). Opened with a BonusCardsWindowContext; it fades in, plays the bonus when
// there are extra summons, fades out and closes itself, then runs the context's after-close
// action. The timings are the template's.

#include <any>

#include "battle_client/views/screens/opening_guard.h"
#include "platform/engine/component.h"
#include "ui/screens/window.h"

namespace ORV::Battle::Views::Screens {

class BonusCardsWindow final : public Platform::Engine::ComponentOf<BonusCardsWindow, Modules::UI::Window> {
public:
    BonusCardsWindow() = default;
    BonusCardsWindow(const BonusCardsWindow& other);

    // Seconds: from the open to the fade-out (plus BonusAnimDuration with extra summons), from the
    // fade-out's end to the close, from the open to the bonus.
    float FadeOutDelay = 1.0F;
    float FadeOutDuration = 0.5F;
    float FadeInDuration = 0.4F;
    float BonusAnimDuration = 1.0F;

protected:
    void OnOpen(const std::any& context) override;
    void OnClose() override { _opening.End(); }
    void OnInternalDestroy() override { _opening.End(); }

private:
    OpeningGuard _opening;
};

}  // namespace ORV::Battle::Views::Screens
