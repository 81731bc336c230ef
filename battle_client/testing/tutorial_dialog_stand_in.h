#pragma once
// The tutorial's dialog window until the screens build it: a bare window registered under
// TutorialDialog in a battle's screen list, so that the screen manager finds the screen, and
// that keeps every context it was opened with (shared by its copies, so the scene's instance
// records into the list of the template's owner).

#include <any>
#include <memory>
#include <vector>

#include "data/tutorial/tutorial_window_context.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "ui/screens/window.h"

namespace Modules::UI {
class ScreenInstaller;
}

namespace ORV::Battle::Controllers::Testing {

class TutorialDialogStandIn final : public Platform::Engine::ComponentOf<TutorialDialogStandIn, Modules::UI::Window> {
public:
    using Record = std::vector<ORV::Data::TutorialWindowContext>;

    std::shared_ptr<Record> Opened = std::make_shared<Record>();

protected:
    void OnOpen(const std::any& context) override;
};

// Adds a TutorialDialog row of a stand-in to `screens` when the list has none; returns the
// stand-in's template (kept by the caller as long as the list is used) and its record, or
// nothing when the list had its own row.
struct TutorialDialogRow {
    std::shared_ptr<Platform::Engine::GameObject> Template;
    std::shared_ptr<TutorialDialogStandIn::Record> Opened;
};
TutorialDialogRow AddTutorialDialogStandIn(Modules::UI::ScreenInstaller& screens);

}  // namespace ORV::Battle::Controllers::Testing
