#pragma once
// The payload of UiEvent.ButtonRefIdUpdated: a role-bound button of a screen and the id of the
// view that holds it, for the tools that find buttons by id.

#include <string>

#include "platform/engine/ref.h"
#include "ui/binding/button_role.h"
#include "ui/binding/screen_type.h"

namespace Modules::UI {

class ReferenceView;
class ViewWindow;
struct ButtonReference;

struct SearchButtonInfo {
    std::string RefId;
    Modules::UI::ButtonRole ButtonRole = ButtonRole::Unknown;
    Modules::UI::ScreenType ScreenType{};
    Platform::Engine::Ref<ViewWindow> Window;
    Platform::Engine::Ref<Modules::UI::ReferenceView> ReferenceView;
    // The record inside the view's list; valid while the view's lists are unchanged.
    const Modules::UI::ButtonReference* ButtonReference = nullptr;
};

}  // namespace Modules::UI
