/*
 * Closes the window on Ok and, given a fight-finish context, keeps its close action in
 * OnAfterClose; with another context only the button is wired.
 */
#include "battle_client/views/screens/stand_in_window.h"

#include "battle/results/fight_screen_contexts.h"

namespace ORV::Battle::Views::Screens {

void StandInWindow::OnOpen(const std::any& context) {
    if (const auto* finish = std::any_cast<Logic::FightFinishContext>(&context)) OnAfterClose = finish->OnAfterClose;
    if (auto* ok = GetButton(Modules::UI::ButtonRole::Ok)) WhileOpened->Add(ok->Subscribe([this] { CloseSelf(); }));
}

}  // namespace ORV::Battle::Views::Screens
