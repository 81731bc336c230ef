#pragma once
// The in-game debug console as the framework's tools reach it: it runs one command line, such
// as "open Bank", "quit" or "run_tutorial_fight_by_name 01_first_fight". The developer tools
// install theirs, with their commands, in the client context; until then there is none and the
// tools skip the call. Main thread.

#include <memory>
#include <string_view>

namespace ORV::Project {

class IConsole {
public:
    virtual ~IConsole() = default;
    // A command may throw; the caller decides what that means.
    virtual void Run(std::string_view commandLine) = 0;

    // The console of the current client context; nullptr when none is installed.
    static IConsole* Installed();
    // nullptr uninstalls.
    static void Install(std::shared_ptr<IConsole> console);
};

}  // namespace ORV::Project
