/*
 * Drives the popup from opening to close. OnOpen chooses how the popup will end, fills in the
 * parts its mode needs and disables the HUD's buttons; OnClose ends the opening and gives the
 * buttons back. Every delayed step is bound through _opening, so closing the window is enough to
 * cancel what is still pending.
 */
#include "battle_client/views/screens/round_window.h"

#include <algorithm>
#include <exception>
#include <string>

#include "battle_client/views/screens/round_window_context.h"
#include "core/events/streams.h"
#include "core/events/ui_event.h"
#include "core/utils/waits.h"
#include "data/storage/storage.h"
#include "data/tables/game_settings.h"
#include "platform/di/di_container.h"
#include "platform/log/log.h"
#include "ui/binding/container_view.h"
#include "ui/binding/reference_view.h"

namespace ORV::Battle::Views::Screens {

using Modules::Streams::Core::Streams;
using Modules::UI::StateRole;
using Modules::UI::TextRole;

namespace {

StateRole ModeState(RoundWindowContext::ModeE mode) {
    switch (mode) {
        case RoundWindowContext::ModeE::NewRound: return StateRole::New;
        case RoundWindowContext::ModeE::Victory: return StateRole::Victory;
        case RoundWindowContext::ModeE::Defeat: return StateRole::Defeat;
        case RoundWindowContext::ModeE::Prepare: return StateRole::Prepare;
    }
    return StateRole::New;
}

}  // namespace

// The opening and the HUD flag are left at their defaults: a copy has no opening of its own yet
// and must not enable buttons it never disabled.
RoundWindow::RoundWindow(const RoundWindow& other)
    : ComponentOf(other), FadeOutDuration(other.FadeOutDuration), _storage(other._storage) {}

void RoundWindow::Construct(std::shared_ptr<ORV::Data::Storage> storage) { _storage = std::move(storage); }

void RoundWindow::Inject(Platform::DI::DiContainer& container) {
    Window::Inject(container);
    Construct(container.TryResolve<ORV::Data::Storage>());
}

void RoundWindow::OnOpen(const std::any& context) {
    // Must precede every Bind below, which captures the opening current at that moment.
    _opening.Begin();
    const auto* round = std::any_cast<RoundWindowContext>(&context);
    if (round == nullptr) {
        Platform::Log::Error("#ui# RoundWindow opened without a RoundWindowContext: nothing shown");
        // Leaves before the HUD event, so _hudDisabled stays false and OnClose raises nothing.
        return;
    }
    if (GetText(TextRole::Title) != nullptr) SetTextValues(TextRole::Title, round->RoundNum);
    (void)SetState(StateRole::FadeIn);

    if (round->ReadyToClosing) {
        const float fadeOut = FadeOutDuration;
        // Three waits in a row: the condition, the end of the fade, then fadeOut seconds. Each
        // callback is bound separately because the window can close during any of them.
        round->ReadyToClosing
            ->Then(_opening.Bind([this, fadeOut] {
                SetState(StateRole::FadeOut).Then(_opening.Bind([this, fadeOut] {
                    ORV::Project::Utils::WaitSeconds(fadeOut).Then(_opening.Bind([this] { CloseSelf(); }));
                }));
            }))
            // A condition that never holds (a rejected wait) leaves the popup to its opener.
            .Catch([](const std::exception_ptr&) {});
    } else if (round->Lifetime > 0.0F) {
        // A lifetime of 1 s with a fade-out of 0.4 s starts fading after 0.6 s; a lifetime shorter
        // than the fade-out starts with a wait of 0.
        ORV::Project::Utils::WaitSeconds(std::max(0.0F, round->Lifetime - FadeOutDuration))
            .Then(_opening.Bind([this] { (void)SetState(StateRole::FadeOut); }));
    }

    if (round->Mode == RoundWindowContext::ModeE::Prepare) {
        SetText(TextRole::Name, round->PlayerNick);
        SetText(TextRole::OpponentNick, round->OpponentNick);
    } else if (round->Mode == RoundWindowContext::ModeE::Defeat) {
        FillHearts(round->Hearts);
    }
    (void)SetState(ModeState(round->Mode));

    Streams::Raise(UiEvent::SetHudButtonsDisabled, true);
    _hudDisabled = true;
}

void RoundWindow::FillHearts(std::int32_t hearts) {
    Modules::UI::ContainerView* items = GetContainer(Modules::UI::ContainerRole::Items);
    if (items == nullptr) return;
    const ServerData::GameSettings* settings = _storage ? _storage->GameSettings() : nullptr;
    if (settings == nullptr) {
        Platform::Log::Error("#ui# RoundWindow: no game settings, no hearts shown");
        items->Clear();
        return;
    }
    items->Clear();
    for (std::int32_t i = 0; i < settings->WinRoundsCount; ++i) {
        auto* heart = items->AddInstance<Modules::UI::ReferenceView>();
        if (heart == nullptr) {
            Platform::Log::Error("#ui# RoundWindow: the heart template has no reference view");
            return;
        }
        (void)heart->SetState(hearts < i ? StateRole::Inactive : StateRole::Active);
        // The heart being lost is made Active first and then faded. With hearts = 1 of 3, heart 0
        // stays Active, heart 1 fades and heart 2 is Inactive; with hearts at or above the count,
        // none fades.
        if (i == hearts) (void)heart->SetState(StateRole::FadeOut);
    }
}

void RoundWindow::OnClose() {
    _opening.End();
    if (_hudDisabled) Streams::Raise(UiEvent::SetHudButtonsDisabled, false);
    _hudDisabled = false;
}

}  // namespace ORV::Battle::Views::Screens
