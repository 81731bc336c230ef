#pragma once
// The context of the generic alert popup (ScreenType::PopupAlert): its title and description.

#include <string>

namespace Modules::UI {

struct AlertContext {
    std::string Title;
    std::string Description;
};

}  // namespace Modules::UI
