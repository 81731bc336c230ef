#pragma once
// Test aid: a console that records every command line it is asked to run, in order, and then
// runs the optional action (a test makes a command change the app phase or throw this way).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/seams/console.h"

namespace ORV::Project {

class RecordingConsole final : public IConsole {
public:
    std::vector<std::string> Lines;
    std::function<void(std::string_view)> OnRun;

    void Run(std::string_view commandLine) override {
        Lines.emplace_back(commandLine);
        if (OnRun) OnRun(commandLine);
    }
};

}  // namespace ORV::Project
