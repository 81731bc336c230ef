#pragma once
// The UI's input dispatcher of a scene. Widgets take the pointer only while it lets them: the
// gesture recogniser switches the current one off while a recognised swipe lasts, so the finger
// no longer presses buttons or scrolls lists. Without any event system (tests and tools that
// press widgets directly) the pointer always reaches them. Per client, main thread.

#include "platform/engine/component.h"

namespace Platform::UI {

class EventSystem final : public Engine::ComponentOf<EventSystem> {
public:
    EventSystem() : ComponentOf(false) {}

    // The one enabled most recently that still runs; nullptr when none does.
    static EventSystem* Current();
    // False only while every live event system is switched off (disabled or on an inactive
    // object): a destroyed one, like a scene's that was unloaded, leaves the pointer to the others.
    static bool PointerEnabled();

protected:
    void OnEnable() override;
};

}  // namespace Platform::UI
