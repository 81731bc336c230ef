#pragma once
// What the composition root hands to the project installer besides the engine: the parts of
// the project context that the developer tools, the loader and the battle session fill. Every
// member may be empty; an empty one is skipped at its place, so a store flavour or a build
// without the developer tools simply does without.

#include <functional>

#include "platform/di/di_container.h"

namespace ORV::Battle::Controllers {
struct SessionBattleSetup;
}

namespace ORV::Project {

struct DeveloperBindings {
    using Installer = ::Platform::DI::DiContainer::Installer;
    // The in-game debug console host (single, eager).
    Installer ConsoleHost;
    // The process timer of the profiler events (single, eager, with interfaces).
    Installer ProfilingController;
    // Only outside store builds.
    Installer DebugController;
    // Only when the flavour's UI-automation switch is on.
    Installer UiAutomationAgent;
};

struct ProjectSetup {
    using Installer = ::Platform::DI::DiContainer::Installer;
    // Static set-up, step 2: the debug console's commands, in every build.
    Installer RegisterConsoleCommands;
    // Static set-up, step 3: the scripted UI test runner keeps the project container.
    Installer GiveTestRunnerContainer;
    DeveloperBindings Developer;
    // Binds the post-login main context, in its own container under the project's.
    Installer MainInstaller;
    // The loader and base scenes' installers; empty: a canvas and a screen manager alone.
    Installer LoaderScene;
    Installer BaseScene;
    // The battle the "CoreGameplay" scene loads; empty: the scene holds nothing.
    std::function<ORV::Battle::Controllers::SessionBattleSetup()> BattleSetup;
};

}  // namespace ORV::Project
