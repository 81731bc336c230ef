#pragma once
// One entry of a scene's screen stack. Every entry of one screen type shares the manager's
// list of that type's windows, so a second open of a type reuses the same instances. Windows
// are held weakly: an entry kept past its scene finds them gone instead of dangling.

#include <any>
#include <memory>
#include <vector>

#include "platform/engine/ref.h"
#include "ui/binding/screen_type.h"
#include "ui/screens/screen_data.h"
#include "ui/screens/window.h"

namespace Modules::UI {

class ScreenInfo {
public:
    using WindowList = std::vector<Platform::Engine::Ref<Window>>;

    ScreenType Screen = ScreenType::Undefined;
    std::shared_ptr<WindowList> Views;
    // The first row of the scene's screen list with this type.
    Modules::UI::ScreenData ScreenData;
    // Handed to every window's open hook.
    std::any Context;
    // True between the entry's opening and its closing.
    bool IsOpened = false;
};

}  // namespace Modules::UI
