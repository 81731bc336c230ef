#pragma once
// A bare window for the battle's screens that are not built yet (the HUD, the fight's finish and
// rewards): its Ok button closes it. Opened with a fight-finish context it runs the context's
// close action when it closes, as the finish screen does.

#include <any>

#include "platform/engine/component.h"
#include "ui/screens/window.h"

namespace ORV::Battle::Views::Screens {

class StandInWindow final : public Platform::Engine::ComponentOf<StandInWindow, Modules::UI::Window> {
public:
    StandInWindow() = default;
    StandInWindow(const StandInWindow& other) = default;

protected:
    void OnOpen(const std::any& context) override;
};

}  // namespace ORV::Battle::Views::Screens
