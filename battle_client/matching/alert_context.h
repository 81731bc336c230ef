#pragma once
// What the alert popup that matchmaking opens (ScreenType.PopupAlert) shows.

#include <string>

namespace ORV::Battle::Controllers {

struct AlertContext {
    std::string Title;
    std::string Description;
};

}  // namespace ORV::Battle::Controllers
