/*
 * Fills two hooks: a factory that builds a StateProcessor for each view it is handed, and a plain
 * function pointer to ReadStateChange. A repeated call merely stores the same two values again.
 */
#include "ui/states/visual_states.h"

#include <memory>

#include "ui/binding/binding_templates.h"
#include "ui/binding/reference_view.h"
#include "ui/binding/view_processors.h"
#include "ui/states/state_change_reader.h"
#include "ui/states/state_processor.h"

namespace Modules::UI {

void InstallVisualStates() {
    ViewProcessors::Installed().MakeStateProcessor = [](ReferenceView& view) -> std::unique_ptr<IStateProcessor> {
        return std::make_unique<StateProcessor>(view);
    };
    InstalledStateChangeReader() = &ReadStateChange;
}

}  // namespace Modules::UI
