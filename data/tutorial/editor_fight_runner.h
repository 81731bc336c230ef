#pragma once
// The editor buttons of tutorial phases and fight presets: a console command that starts the
// fight. With the game stopped the editor's runner gets it; in play it runs through the debug
// console once the base scene is up (leaving a battle first). Main thread.

#include <string>

#include "platform/reactive/disposable.h"

namespace ORV::Data {

class EditorFightRunner {
public:
    // The editor with the game stopped.
    bool EditorOutsidePlay = false;

    void Run(const std::string& command);
    // Raises EditorEvent.RunCommand with the command.
    static void RestartAndRun(const std::string& command);

private:
    Platform::Reactive::Disposable _wait;
};

}  // namespace ORV::Data
