#include "ui/screens/ui_controller.h"

#include "ui/screens/internal/last_activated_screen.h"

namespace Modules::UI {

using Modules::Streams::Core::Streams;

void UIController::OpenScreen(Modules::UI::ScreenType screen, std::any context, bool unique) {
    Streams::Raise(unique ? UiEvent::OpenScreenUnique : UiEvent::OpenScreen, ScreenQuery{std::move(context), screen, {}});
}

void UIController::CloseScreen(Modules::UI::ScreenType screen) {
    Streams::Raise(UiEvent::CloseScreen, CloseScreenRequest(screen));
}

std::shared_ptr<ScreenInfo> UIController::GetScreenInfo(Modules::UI::ScreenType type) {
    // Shared, so that a manager keeping the callback past this call writes nowhere harmful.
    auto answer = std::make_shared<std::shared_ptr<ScreenInfo>>();
    Streams::Raise(UiEvent::GetScreenInfo,
                   ScreenInfoRequest([answer](const std::shared_ptr<ScreenInfo>& entry) { *answer = entry; }, type));
    return *answer;
}

std::shared_ptr<ScreenInfo> UIController::LastActivatedScreen() { return Internal::LastActivatedScreenEntry(); }

}  // namespace Modules::UI
