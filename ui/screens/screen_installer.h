#pragma once
// A scene's screen list: a designer asset of the facts database (kind "ScreenInstaller", a JSON
// file under ui/scenes/ as assets/README.md describes) that is also the installer through which
// the scene context hands the list and the UI settings to its screen manager. The windows of
// each screen are named by their templates' resource paths, loaded with the asset; a path that
// names no window is logged and leaves its element empty (the screen manager refuses it).

#include <memory>
#include <string>
#include <vector>

#include "core/facts/fact.h"
#include "platform/engine/resources.h"
#include "platform/di/di_container.h"
#include "ui/screens/screen_data.h"
#include "ui/screens/ui_config.h"

namespace Modules::UI {

class ScreenInstaller : public ORV::Facts::Fact {
public:
    // The asset's object name, written in the screen manager's log lines.
    std::string Name;
    Modules::UI::UiConfig UiConfig;
    // In the order the preloading routine walks it.
    std::vector<ScreenData> Screens;

    // Binds this asset, its Screens and its UiConfig, each as an instance of its own type. The
    // list and the settings are bound in place, sharing the asset's lifetime, so the manager
    // reads what the asset holds.
    void InstallBindings(Platform::DI::DiContainer& container);
    // For the installer list of a scene context.
    Platform::DI::DiContainer::Installer AsInstaller();

    // After an edit: registers the fact id with the loaded facts database.
    void OnValidate();

    void ReadFields(const nlohmann::json& fields) override;
    // The kind "ScreenInstaller" and its loader, which loads the windows' templates through the
    // same resources.
    static void RegisterKind();

private:
    // The windows' template paths per screen, until the loader resolves them.
    std::vector<std::vector<std::string>> _elementPaths;
    // The window templates the rows point at: the list holds them, so that releasing the assets
    // nobody holds after a scene change keeps the ones the next scene's list names.
    std::vector<std::shared_ptr<Platform::Engine::GameObject>> _templates;
    void ResolveElements(Platform::Engine::Resources& resources);
};

}  // namespace Modules::UI
