#pragma once
// The project context of one test: a frame driver on a hand-driven clock, preferences in a
// scratch folder, the project installer over a setup the test gives, and the log captured.
// Frame() runs one engine frame (scene loads complete at its start, the container ticks).

#include <filesystem>
#include <memory>
#include <optional>

#include "app/project/project_installer.h"
#include "platform/di/di_container.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/preferences.h"
#include "platform/log/log_capture.h"
#include "platform/time/clock.h"

namespace Platform::Relay {
class IRoomClient;
}

namespace ORV::Project::Testing {

class ProjectRig {
public:
    ProjectRig();
    ~ProjectRig();
    ProjectRig(const ProjectRig&) = delete;
    ProjectRig& operator=(const ProjectRig&) = delete;

    // Installs the bindings and initialises the container; the engine then ticks it.
    void Start(ProjectSetup setup = {}, std::optional<bool> storeBuild = std::nullopt, bool uiAutomation = false);
    void Frame(double seconds = 1.0 / 60.0);
    void Frames(int count);
    // The name of the active scene.
    std::string Scene() const;

    ::Platform::LogCapture Log;
    ::Platform::ManualClock Clock{100.0};
    std::filesystem::path Folder;
    std::unique_ptr<::Platform::Engine::Preferences> Prefs;
    std::unique_ptr<::Platform::Engine::FrameDriver> Driver;
    std::unique_ptr<::Platform::DI::DiContainer> Project;
    std::unique_ptr<ProjectInstaller> Installer;
    // Given before Start: the relay client the project registers with.
    ::Platform::Relay::IRoomClient* Relay = nullptr;
};

}  // namespace ORV::Project::Testing
