/*
 * Answers requests for the battle intro screen with a bare window of its own, and closes that
 * window when the battle start event arrives. The constructor makes both subscriptions, and they
 * share the one window, created on the first request and handed out again on later ones.
 */
#include "battle_client/testing/internal/rig_intro.h"

#include "battle/payloads/player_payloads.h"
#include "core/events/streams.h"
#include "core/events/ui_event.h"
#include "platform/engine/game_object.h"
#include "ui/screens/screen_info.h"
#include "ui/screens/ui_controller.h"
#include "ui/screens/window.h"

namespace ORV::Battle::Controllers::Testing {

using Modules::Streams::Core::Streams;
using Modules::UI::Window;

RigIntro::RigIntro() {
    Streams::AddRange(
        _subscriptions,
        Streams::Subscribe<Modules::UI::UIController::ScreenQuery>(
            UiEvent::OpenScreenWithType,
            [this](const Modules::UI::UIController::ScreenQuery& query) {
                // Queries for other screens are left unanswered here.
                if (query.ScreenType != Modules::UI::ScreenType::BattleIntro || !query.Callback) return;
                if (!_window) {
                    _window = Platform::Engine::GameObject::CreateTemplate("BattleIntro");
                    _window->AddComponent<Window>();
                }
                auto entry = std::make_shared<Modules::UI::ScreenInfo>();
                entry->Screen = query.ScreenType;
                entry->Views = std::make_shared<Modules::UI::ScreenInfo::WindowList>();
                entry->Views->push_back(Platform::Engine::Ref<Window>(_window->GetComponent<Window>()));
                query.Callback(entry);
            }),
        Streams::Subscribe<std::shared_ptr<Payloads::PlayerStartBattleData>>(
            NetPlayerEvent::BattleStarted, [this](const std::shared_ptr<Payloads::PlayerStartBattleData>&) {
                // The battle can start without the intro having been requested; then there is
                // nothing to close.
                if (!_window) return;
                if (auto* window = _window->GetComponent<Window>()) window->Close();
            }));
}

RigIntro::~RigIntro() {
    // The handlers capture this object and use its window, so the subscriptions end before the
    // window is released.
    _subscriptions.Dispose();
    _window.reset();
}

}  // namespace ORV::Battle::Controllers::Testing
