/*
 * Confirms leaving a battle and announces the departure. Injection has to supply the profile and
 * the relay client before the window opens; OnOpen then ties the buttons and the screen-closed
 * stream to subscriptions kept in WhileOpened. Ok leads to Escape, which closes the window and
 * then picks the events to raise from the relay's offline and master state.
 */
#include "battle_client/views/screens/fight_escape_window.h"

#include <cstdint>

#include "core/events/net_master_event.h"
#include "core/events/streams.h"
#include "core/events/ui_event.h"
#include "data/profile/user_info.h"
#include "platform/di/di_container.h"
#include "platform/log/log.h"
#include "platform/relay/room_client.h"

namespace ORV::Battle::Views::Screens {

using Modules::Streams::Core::Streams;
using Modules::UI::ButtonRole;

FightEscapeWindow::FightEscapeWindow(const FightEscapeWindow& other)
    : ComponentOf(other), _userInfo(other._userInfo), _relay(other._relay) {}

void FightEscapeWindow::Construct(std::shared_ptr<ORV::Data::UserInfo> userInfo,
                                  std::shared_ptr<Platform::Relay::IRelayClient> relay) {
    _userInfo = std::move(userInfo);
    _relay = std::move(relay);
}

void FightEscapeWindow::Inject(Platform::DI::DiContainer& container) {
    Window::Inject(container);
    // The shell binds the room client; a bare relay client serves as well.
    std::shared_ptr<Platform::Relay::IRelayClient> relay = container.TryResolve<Platform::Relay::IRoomClient>();
    if (!relay) relay = container.TryResolve<Platform::Relay::IRelayClient>();
    // Either binding may be absent: Escape tests both pointers before it uses them.
    Construct(container.TryResolve<ORV::Data::UserInfo>(), std::move(relay));
}

void FightEscapeWindow::OnOpen(const std::any& /*context*/) {
    for (const ButtonRole role : {ButtonRole::Cancel, ButtonRole::Exit}) {
        if (auto* button = GetButton(role)) WhileOpened->Add(button->Subscribe([this] { CloseSelf(); }));
    }
    if (auto* ok = GetButton(ButtonRole::Ok)) WhileOpened->Add(ok->Subscribe([this] { Escape(); }));
    // Another screen's close takes the confirmation with it; its own close raises one too.
    WhileOpened->Add(Streams::Subscribe<Modules::UI::ScreenType>(
        UiEvent::ScreenClosed, [this](const Modules::UI::ScreenType& closed) {
            if (closed != this->ScreenType) CloseSelf();
        }));
}

void FightEscapeWindow::Escape() {
    // Closed ahead of the checks, so the window goes away even when the battle cannot be left. Its
    // close event therefore comes before the escape events.
    CloseSelf();
    if (!_relay || !_userInfo) {
        Platform::Log::Error("#ui# FightEscapeWindow: no relay client or profile, the battle is not left");
        return;
    }
    if (_relay->OfflineMode()) {
        Streams::Raise(UiEvent::OfflinePlayerEscape);
    } else {
        if (!_relay->IsMasterClient()) Streams::Raise(UiEvent::SlavePlayerEscape);
        // The cast fixes the payload as std::int32_t; a reader that unpacks it with any_cast must
        // name that exact type.
        Streams::Raise(NetMasterEvent::OpponentEscape, static_cast<std::int32_t>(_userInfo->Id.Value()));
    }
    Streams::Raise(UiEvent::BattleEscape);
}

}  // namespace ORV::Battle::Views::Screens
