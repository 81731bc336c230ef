/*
 * Fills the summons popup and drives it through timers until it closes itself. A valid context
 * sets the texts and the fade-in at once, then schedules the optional bonus and the fade-out that
 * ends in the close. The delayed steps are bound to _opening, which closing or destroying ends, so
 * an earlier opening's timers cannot touch a later one.
 */
#include "battle_client/views/screens/bonus_cards_window.h"

#include <string>

#include "battle_client/views/screens/bonus_cards_window_context.h"
#include "core/utils/waits.h"
#include "platform/log/log.h"

namespace ORV::Battle::Views::Screens {

using Modules::UI::StateRole;
using Modules::UI::TextRole;
using ORV::Project::Utils::WaitSeconds;

// Copies only the timings: a clone starts with its own idle guard.
BonusCardsWindow::BonusCardsWindow(const BonusCardsWindow& other)
    : ComponentOf(other),
      FadeOutDelay(other.FadeOutDelay),
      FadeOutDuration(other.FadeOutDuration),
      FadeInDuration(other.FadeInDuration),
      BonusAnimDuration(other.BonusAnimDuration) {}

void BonusCardsWindow::OnOpen(const std::any& context) {
    _opening.Begin();
    const auto* bonus = std::any_cast<BonusCardsWindowContext>(&context);
    if (bonus == nullptr) {
        Platform::Log::Error("#ui# BonusCardsWindow opened without a BonusCardsWindowContext: nothing shown");
        return;
    }
    OnAfterClose = bonus->OnAfterClose;
    if (GetText(TextRole::Title) != nullptr) SetTextValues(TextRole::Title, bonus->RoundNum);
    (void)SetState(StateRole::Inactive);
    (void)SetState(StateRole::FadeIn);
    SetText(TextRole::Number, std::to_string(bonus->BaseValue));
    SetText(TextRole::Counter, std::to_string(bonus->ExtraValue));

    float delay = FadeOutDelay;
    // With extra summons the fade-out moves from 1.0 s to 1.0 + 1.0 = 2.0 s by default, leaving
    // time for the bonus.
    if (bonus->ExtraValue > 0) {
        WaitSeconds(FadeInDuration).Then(_opening.Bind([this] { (void)SetState(StateRole::Active); }));
        delay += BonusAnimDuration;
    }
    const float fadeOut = FadeOutDuration;
    WaitSeconds(delay).Then(_opening.Bind([this, fadeOut] {
        SetState(StateRole::FadeOut).Then(_opening.Bind([this, fadeOut] {
            WaitSeconds(fadeOut).Then(_opening.Bind([this] { CloseSelf(); }));
        }));
    }));
}

}  // namespace ORV::Battle::Views::Screens
