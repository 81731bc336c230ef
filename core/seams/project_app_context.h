#pragma once
// The project context's AppContext as code outside every container reaches it, the way the
// editor's tools find the project installer of the running scene. The shell installs it when it
// binds the project context; before that, and once it is gone, there is none. Main thread.

#include <memory>

#include "core/env/app_context.h"

namespace ORV::Project {

class ProjectAppContext {
public:
    static std::shared_ptr<AppContext> Get();
    // Held weakly: the project context owns it.
    static void Install(std::weak_ptr<AppContext> context);
};

}  // namespace ORV::Project
