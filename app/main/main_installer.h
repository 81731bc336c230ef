#pragma once
// The main context's installer, run after every event-server login under the project context:
// MainController and, as their controllers come, the meta-game controllers. Matchmaking and the
// relay-room managers come from the battle session's own installer, which the project installer
// runs into the same context first.

#include "platform/di/di_container.h"

namespace ORV::Project {

class MainInstaller {
public:
    static void InstallBindings(::Platform::DI::DiContainer& container);
    // Removes every binding of the main context (before its container goes).
    static void UnbindAll(::Platform::DI::DiContainer& container) { container.Dispose(); }
};

}  // namespace ORV::Project
