#include "app/project/testing/project_rig.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"

namespace ORV::Project::Testing {

ProjectRig::ProjectRig() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    Folder = std::filesystem::temp_directory_path() /
             ("app_" + std::string(info != nullptr ? info->test_suite_name() : "rig") + "_" +
              (info != nullptr ? info->name() : "rig") + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(Folder);
    std::filesystem::create_directories(Folder);
    Prefs = std::make_unique<::Platform::Engine::Preferences>(Folder / "preferences.json");
    Driver = std::make_unique<::Platform::Engine::FrameDriver>(Clock);
    Project = std::make_unique<::Platform::DI::DiContainer>();
}

ProjectRig::~ProjectRig() {
    if (Installer) Driver->RemoveTickable(*Project);
    Project->Dispose();
    Installer.reset();
    Project.reset();
    Driver.reset();
    std::error_code ignored;
    std::filesystem::remove_all(Folder, ignored);
}

void ProjectRig::Start(ProjectSetup setup, std::optional<bool> storeBuild, bool uiAutomation) {
    ProjectEnvironment environment;
    environment.Driver = Driver.get();
    environment.Clock = &Clock;
    environment.Preferences = Prefs.get();
    environment.DataDir = Folder.string();
    environment.StoreBuild = storeBuild;
    environment.EnableUiAutomation = uiAutomation;
    environment.Relay = Relay;
    Installer = std::make_unique<ProjectInstaller>(std::move(environment), std::move(setup));
    Installer->InstallBindings(*Project);
    Project->Initialize();
    Driver->AddTickable(*Project);
}

void ProjectRig::Frame(double seconds) {
    Clock.Advance(seconds);
    Driver->RunFrame();
}

void ProjectRig::Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

std::string ProjectRig::Scene() const {
    const auto loaded = Driver->Scenes().LoadedScenes();
    return loaded.empty() ? std::string() : loaded.back()->Name();
}

}  // namespace ORV::Project::Testing
