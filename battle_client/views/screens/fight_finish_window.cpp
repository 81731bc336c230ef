/*
 * Fills the battle's outcome screen from the context it is opened with and from the current teams.
 * OnOpen works in stages: Ok, the outcome, the duel or co-op layout, the plates and last the
 * hearts. A missing dependency is logged and ends the work at that stage, leaving the earlier ones
 * in place. The shared result-plate helpers do the filling and counting, and are passed this
 * window's name.
 */
#include "battle_client/views/screens/fight_finish_window.h"

#include <array>
#include <string>

#include "battle/controllers/teams.h"
#include "battle/logic/battle_context.h"
#include "battle/players/player.h"
#include "battle/results/fight_screen_contexts.h"
#include "battle_client/views/screens/result_plates.h"
#include "data/storage/storage.h"
#include "data/tables/game_settings.h"
#include "platform/di/di_container.h"
#include "platform/log/log.h"
#include "ui/binding/reference_view.h"

namespace ORV::Battle::Views::Screens {

using Modules::UI::ContainerRole;
using Modules::UI::InnerRefRole;
using Modules::UI::StateRole;

namespace {

constexpr const char* Where = "FightFinishWindow";

// A missing plate is passed over silently, while a missing player is warned about by seat, as in
// "no teammate".
void Plate(Modules::UI::ReferenceView* plate, const Logic::Player* player, const char* seat) {
    if (plate == nullptr) return;
    if (player == nullptr) {
        Platform::Log::Warning(std::string("#ui# FightFinishWindow: no ") + seat + ", its plate is left empty");
        return;
    }
    FillPlayerPlate(*plate, *player, Where);
}

}  // namespace

FightFinishWindow::FightFinishWindow(const FightFinishWindow& other)
    : ComponentOf(other), _storage(other._storage), _battleContext(other._battleContext), _teams(other._teams) {}

void FightFinishWindow::Construct(std::shared_ptr<ORV::Data::Storage> storage, std::shared_ptr<Logic::Teams> teams,
                                  std::shared_ptr<Logic::BattleContext> battleContext) {
    _storage = std::move(storage);
    _teams = std::move(teams);
    _battleContext = std::move(battleContext);
}

void FightFinishWindow::Inject(Platform::DI::DiContainer& container) {
    Window::Inject(container);
    Construct(container.TryResolve<ORV::Data::Storage>(), container.TryResolve<Logic::Teams>(),
              container.TryResolve<Logic::BattleContext>());
}

void FightFinishWindow::OnOpen(const std::any& context) {
    // Wired before the context is examined, so a window opened with the wrong context can still be
    // closed.
    if (auto* ok = GetButton(Modules::UI::ButtonRole::Ok)) WhileOpened->Add(ok->Subscribe([this] { CloseSelf(); }));
    const auto* finish = std::any_cast<Logic::FightFinishContext>(&context);
    if (finish == nullptr) {
        Platform::Log::Error("#ui# FightFinishWindow opened without a FightFinishContext: nothing shown");
        return;
    }
    // Stored before the later checks can return, so the follow-up is set even when no plates can
    // be shown. The winner type matters only if this player did not win: Nobody means a draw, any
    // other value a defeat.
    OnAfterClose = finish->OnAfterClose;
    (void)SetState(finish->IsBattleWinner                              ? StateRole::Victory
                   : finish->WinnerType != Logic::WinnerType::Nobody ? StateRole::Defeat
                                                                      : StateRole::Draw);
    if (!_teams || !_battleContext || _teams->Self == nullptr) {
        Platform::Log::Error("#ui# FightFinishWindow: no teams, battle context or own player, no plates shown");
        return;
    }
    // The layout is set after the outcome, so LastState reports Duel or Coop. The same flag picks
    // the plates below.
    const bool duel = _battleContext->IsDuel();
    (void)SetState(duel ? StateRole::Duel : StateRole::Coop);

    const Logic::Player* self = _teams->Self;
    const std::array<Logic::Player*, 2> opponents = _teams->GetOpponents();
    // A seat that left is missing from its end; the other stands for both.
    const Logic::Player* first = opponents[0] != nullptr ? opponents[0] : opponents[1];
    // With seats {none, B} both ends show B; with both seats empty both stay null and Plate warns
    // for each.
    const Logic::Player* last = opponents[1] != nullptr ? opponents[1] : opponents[0];

    Modules::UI::ReferenceView* ownPlate = GetInnerRef(duel ? InnerRefRole::PlatePlayerDuel : InnerRefRole::PlatePlayerCoop);
    Modules::UI::ReferenceView* opponentPlate =
        GetInnerRef(duel ? InnerRefRole::PlateOpponentDuel : InnerRefRole::PlateOpponentCoop);
    if (duel) {
        Plate(ownPlate, self, "own player");
        Plate(opponentPlate, first, "opponent");
    } else {
        // In co-op the plate is a holder with a Top and a Bottom plate inside. A missing holder
        // turns into a null plate, which Plate skips.
        Plate(ownPlate != nullptr ? ownPlate->GetInnerRef(InnerRefRole::Top) : nullptr, self, "own player");
        Plate(ownPlate != nullptr ? ownPlate->GetInnerRef(InnerRefRole::Bottom) : nullptr, _teams->Teammate(), "teammate");
        Plate(opponentPlate != nullptr ? opponentPlate->GetInnerRef(InnerRefRole::Top) : nullptr, first, "first opponent");
        Plate(opponentPlate != nullptr ? opponentPlate->GetInnerRef(InnerRefRole::Bottom) : nullptr, last, "last opponent");
    }

    const ServerData::GameSettings* settings = _storage ? _storage->GameSettings() : nullptr;
    if (settings == nullptr) {
        Platform::Log::Warning("#ui# FightFinishWindow: no game settings, no hearts shown");
        return;
    }
    // Example: three rounds to win and a history of Blue, Nobody, Red leave a Blue player one
    // heart, as the draw and the loss cost one each; the opponents also keep one.
    const HeartsLeft left = CountHearts(finish->RoundHistory, settings->WinRoundsCount, self->Team);
    // The hearts sit on the outer plate, so in co-op a side shares one row rather than having one
    // per player.
    FillHearts(ownPlate != nullptr ? ownPlate->GetContainer(ContainerRole::PlayerHearts) : nullptr,
               opponentPlate != nullptr ? opponentPlate->GetContainer(ContainerRole::PlayerHearts) : nullptr, left,
               settings->WinRoundsCount, Where);
}

}  // namespace ORV::Battle::Views::Screens
