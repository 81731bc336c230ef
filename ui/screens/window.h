#pragma once
// The base of every screen and popup: a component on the root object of a window template.
// The screen manager opens and closes windows only through their stack entries; a window never
// opens itself. Each screen's class derives from it through ComponentOf<Derived, Window>.

#include <functional>

#include "platform/engine/component.h"
#include "ui/binding/screen_type.h"

namespace Modules::UI {

class Window : public Platform::Engine::ComponentOf<Window> {
public:
    Window() = default;

    // The type of the stack entry that last opened or closed the window; Undefined before
    // the first open.
    Modules::UI::ScreenType ScreenType = Modules::UI::ScreenType::Undefined;
    // Called once at the next close, then cleared; every open clears it before the open hook.
    std::function<void()> OnAfterClose;
};

}  // namespace Modules::UI
