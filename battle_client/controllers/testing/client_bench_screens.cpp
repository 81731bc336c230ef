// The screen requests of the client bench (the screen manager's header is heavy).
#include "battle_client/controllers/testing/client_bench.h"

#include "core/events/streams.h"
#include "core/events/ui_event.h"
#include "platform/engine/game_object.h"
#include "ui/screens/screen_info.h"
#include "ui/screens/ui_controller.h"
#include "ui/screens/window.h"

namespace ORV::Battle::Controllers::Testing {

using Modules::Streams::Core::Streams;
using Modules::UI::ScreenType;
using Modules::UI::UIController;

void ClientBench::RecordScreens() {
    // Plain and unique requests are recorded alike, and neither gets an answer.
    auto open = [this](const UIController::ScreenQuery& q) { OpenedScreens.push_back({q.ScreenType, q.Context}); };
    _recorded.Add(Streams::Subscribe<UIController::ScreenQuery>(UiEvent::OpenScreen, open));
    _recorded.Add(Streams::Subscribe<UIController::ScreenQuery>(UiEvent::OpenScreenUnique, open));
    _recorded.Add(Streams::Subscribe<UIController::CloseScreenRequest>(
        UiEvent::CloseScreen, [this](const UIController::CloseScreenRequest& r) { Closed.push_back(std::get<0>(r)); }));
    // This request carries a callback, so besides being recorded it is answered with a ScreenInfo,
    // within the same handler call and only once the entry is filled in.
    _recorded.Add(Streams::Subscribe<UIController::ScreenQuery>(
        UiEvent::OpenScreenWithType, [this](const UIController::ScreenQuery& q) {
            OpenedScreens.push_back({q.ScreenType, q.Context});
            auto entry = std::make_shared<Modules::UI::ScreenInfo>();
            entry->Screen = q.ScreenType;
            // Created for every screen, so the callback finds an empty list rather than a null
            // pointer when there is no window.
            entry->Views = std::make_shared<Modules::UI::ScreenInfo::WindowList>();
            // Only the intro has a window here; the others open as in a scene without theirs.
            if (q.ScreenType == ScreenType::BattleIntro) {
                // The bench holds the object so that the window outlives this handler and
                // CloseIntro can reach it; another intro request replaces it.
                _intro = Platform::Engine::GameObject::CreateTemplate("BattleIntro");
                entry->Views->push_back(Platform::Engine::Ref<Modules::UI::Window>(&_intro->AddComponent<Modules::UI::Window>()));
            }
            if (q.Callback) q.Callback(entry);
        }));
}

bool ClientBench::CloseIntro() {
    // Null when no intro was opened, and also when the object has no window component.
    auto* window = _intro ? _intro->GetComponent<Modules::UI::Window>() : nullptr;
    if (window == nullptr) return false;
    window->Close();
    return true;
}

}  // namespace ORV::Battle::Controllers::Testing
