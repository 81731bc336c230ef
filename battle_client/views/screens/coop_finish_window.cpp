/*
 * Shows the result of a cooperative fight: outcome, rewards, nicks and hearts. The container
 * supplies storage and teams when the window is injected, and the opening context supplies the
 * result. OnOpen fills the window from what needs least to what needs most, and returns with a log
 * line at the first thing it lacks, so the parts already filled stay visible.
 */
#include "battle_client/views/screens/coop_finish_window.h"

#include <array>
#include <string>

#include "battle/controllers/teams.h"
#include "battle/players/player.h"
#include "battle/results/fight_screen_contexts.h"
#include "battle_client/views/screens/result_plates.h"
#include "core/events/streams.h"
#include "core/events/ui_event.h"
#include "data/storage/storage.h"
#include "data/tables/game_settings.h"
#include "platform/di/di_container.h"
#include "platform/log/log.h"
#include "ui/binding/container_view.h"
#include "ui/binding/reference_view.h"

namespace ORV::Battle::Views::Screens {

using Modules::Streams::Core::Streams;
using Modules::UI::ContainerRole;
using Modules::UI::StateRole;
using Modules::UI::TextRole;

// Hands the injected services on, so a copy has them even before it is injected itself.
CoopFinishWindow::CoopFinishWindow(const CoopFinishWindow& other)
    : ComponentOf(other), _storage(other._storage), _teams(other._teams) {}

void CoopFinishWindow::Construct(std::shared_ptr<ORV::Data::Storage> storage, std::shared_ptr<Logic::Teams> teams) {
    _storage = std::move(storage);
    _teams = std::move(teams);
}

void CoopFinishWindow::Inject(Platform::DI::DiContainer& container) {
    Window::Inject(container);
    // Either service may be absent and is then null; OnOpen checks both before use.
    Construct(container.TryResolve<ORV::Data::Storage>(), container.TryResolve<Logic::Teams>());
}

void CoopFinishWindow::OnOpen(const std::any& context) {
    // Subscribed before the context is checked, so the player can still return to base when
    // nothing else could be shown.
    if (auto* ok = GetButton(Modules::UI::ButtonRole::Ok)) {
        WhileOpened->Add(ok->Subscribe([] { Streams::Raise(UiEvent::ReturnToBase); }));
    }
    const auto* finish = std::any_cast<Logic::CoopFinishContext>(&context);
    if (finish == nullptr) {
        Platform::Log::Error("#ui# CoopFinishWindow opened without a CoopFinishContext: nothing shown");
        return;
    }
    (void)SetState(finish->IsBattleWinner ? StateRole::Victory : StateRole::Defeat);
    (void)SetState(finish->Rewards.empty() ? StateRole::Cut : StateRole::Full);
    if (Modules::UI::ContainerView* rows = GetContainer(ContainerRole::Rewards)) {
        // Drops the rows of an earlier opening, which would otherwise stay above the new ones.
        rows->Clear();
        for (const Logic::MoneyInfo& money : finish->Rewards) {
            auto* row = rows->AddInstance<Modules::UI::ReferenceView>();
            if (row == nullptr) break;
            // Other money types keep the row's initial look and still show their amount, such as
            // "+50".
            if (money.Type == Logic::MoneyId::Token) (void)row->SetState(StateRole::Points);
            if (money.Type == Logic::MoneyId::Gold) (void)row->SetState(StateRole::Money);
            row->SetText(TextRole::MoneyCount, "+" + std::to_string(money.Count));
        }
    }

    const Logic::Player* self = _teams ? _teams->Self : nullptr;
    if (self == nullptr) {
        Platform::Log::Error("#ui# CoopFinishWindow: no teams or own player, no nicks or hearts shown");
        return;
    }
    const std::array<Logic::Player*, 2> opponents = _teams->GetOpponents();
    // Each seat falls back to the other. With opponents {null, B} both nick fields show B, and the
    // warnings below appear only when both seats are empty.
    const Logic::Player* first = opponents[0] != nullptr ? opponents[0] : opponents[1];
    const Logic::Player* last = opponents[1] != nullptr ? opponents[1] : opponents[0];
    SetText(TextRole::Name, self->Nick);
    const auto nick = [](const Logic::Player* player, const char* seat) {
        if (player != nullptr) return player->Nick;
        Platform::Log::Warning(std::string("#ui# CoopFinishWindow: no ") + seat + ", its nick is left empty");
        return std::string();
    };
    SetText(TextRole::TeammateNick, nick(_teams->Teammate(), "teammate"));
    SetText(TextRole::OpponentNick, nick(first, "first opponent"));
    SetText(TextRole::SecondOpponentNick, nick(last, "last opponent"));

    // Needed for the hearts alone, so it is looked up after the nicks are already set.
    const ServerData::GameSettings* settings = _storage ? _storage->GameSettings() : nullptr;
    if (settings == nullptr) {
        Platform::Log::Warning("#ui# CoopFinishWindow: no game settings, no hearts shown");
        return;
    }
    FillHearts(GetContainer(ContainerRole::PlayerHearts), GetContainer(ContainerRole::OpponentHearts),
               CountHearts(finish->RoundHistory, settings->WinRoundsCount, self->Team), settings->WinRoundsCount,
               "CoopFinishWindow");
}

}  // namespace ORV::Battle::Views::Screens
