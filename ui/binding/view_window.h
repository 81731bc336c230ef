#pragma once
// What a view knows of the window that owns it: the screen it belongs to. The window is the
// nearest component of this kind on the view's object or above it.

#include "platform/engine/component.h"
#include "ui/binding/screen_type.h"

namespace Modules::UI {

class ViewWindow : public Platform::Engine::Component {
public:
    virtual ScreenType GetScreenType() const = 0;

protected:
    using Component::Component;
    ViewWindow(const ViewWindow&) = default;
};

}  // namespace Modules::UI
