#pragma once
// Switches the visual states on: every view made from now on gets a StateProcessor, and view
// templates read the changes of their states. Call once at start-up, before templates load.

namespace Modules::UI {

void InstallVisualStates();

}  // namespace Modules::UI
