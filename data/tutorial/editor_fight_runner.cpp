/*
 * Chooses how a fight command reaches the game: as an editor event, at once through the console,
 * or after a wait for the base phase. The single subscription in _wait holds the pending request.
 */
#include "data/tutorial/editor_fight_runner.h"

#include "core/env/app_phase.h"
#include "core/events/editor_event.h"
#include "core/events/streams.h"
#include "core/seams/console.h"
#include "core/seams/project_app_context.h"
#include "platform/reactive/operators.h"

namespace ORV::Data {
namespace {

void RunInConsole(const std::string& command) {
    if (auto* console = Project::IConsole::Installed()) console->Run(command);
}

}  // namespace

void EditorFightRunner::RestartAndRun(const std::string& command) {
    Modules::Streams::Core::Streams::Raise(::EditorEvent::RunCommand, command);
}

void EditorFightRunner::Run(const std::string& command) {
    if (EditorOutsidePlay) {
        RestartAndRun(command);
        return;
    }
    auto app = Project::ProjectAppContext::Get();
    const Project::AppPhase phase = app ? app->AppPhase.Value() : Project::AppPhase::Unknown;
    if (phase == Project::AppPhase::Base) {
        RunInConsole(command);
        return;
    }
    if (phase == Project::AppPhase::Battle) RunInConsole("quit");
    // Without an app the phase is Unknown, so neither check above matched and the command is
    // dropped.
    if (!app) return;
    // A newer request replaces one still waiting.
    _wait.Dispose();
    // First ends the wait after one Base phase, so later returns to base do not start the fight
    // again. The lambda copies the command because the caller's string may be gone by then.
    _wait = Platform::Reactive::First(Platform::Reactive::Where(app->AppPhase.AsObservable(), [](Project::AppPhase p) {
                return p == Project::AppPhase::Base;
            })).Subscribe([command](const Project::AppPhase&) { RunInConsole(command); });
}

}  // namespace ORV::Data
