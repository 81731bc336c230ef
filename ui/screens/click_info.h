#pragma once
// What a window reports when one of its role-bound buttons is clicked (the payload of
// UiEvent.ScreenButtonClick); the base-scene tutorial and the button selectors match it.

#include <string>
#include <utility>
#include <vector>

#include "ui/binding/button_role.h"
#include "ui/binding/screen_type.h"

namespace Modules::UI {

struct ClickInfo {
    ClickInfo(Modules::UI::ScreenType screen, Modules::UI::ButtonRole buttonRole, std::string id,
              std::vector<std::string> tags)
        : Screen(screen), ButtonRole(buttonRole), Id(std::move(id)), Tags(std::move(tags)) {}

    // The window's screen type at the moment of the click.
    Modules::UI::ScreenType Screen;
    Modules::UI::ButtonRole ButtonRole;
    // The current id and the tags of the reference view that holds the button.
    std::string Id;
    std::vector<std::string> Tags;
};

}  // namespace Modules::UI
