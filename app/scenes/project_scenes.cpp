#include "app/scenes/project_scenes.h"

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "battle_client/install/core_gameplay_scene.h"
#include "battle_client/install/session_battle_installer.h"
#include "core/events/scene_event.h"
#include "core/events/streams.h"
#include "platform/di/scene_context.h"
#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/log/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "ui/screens/notification_settings.h"
#include "ui/screens/screen_installer.h"
#include "ui/screens/ui_controller.h"

namespace ORV::Project {
namespace {

using ::Platform::DI::DiContainer;

std::shared_ptr<::Platform::Engine::GameObject> CanvasTemplate() {
    auto canvas = ::Platform::Engine::GameObject::CreateTemplate("UiCanvas");
    canvas->AddComponent<::Platform::UI::RectTransform>();
    canvas->AddComponent<::Platform::UI::Canvas>();
    return canvas;
}

void RegisterScreenScene(::Platform::Engine::SceneManager& scenes, std::string_view name,
                         std::function<DiContainer*()> parent, DiContainer::Installer extra, std::function<void()> loaded,
                         bool withCamera = false) {
    scenes.Register(std::string(name), [parent, extra, loaded, withCamera](::Platform::Engine::Scene& scene) {
        // A scene that carries a camera has it before its context, which binds the one it finds.
        std::shared_ptr<::Platform::Engine::Camera> camera;
        if (withCamera) {
            auto& object = ::Platform::Engine::GameObject::Create("Main Camera", scene);
            camera = std::static_pointer_cast<::Platform::Engine::Camera>(
                object.AddComponent<::Platform::Engine::Camera>().shared_from_this());
        }
        auto& root = ::Platform::Engine::GameObject::Create("SceneContext", scene);
        // A scene's own installer binds its canvas and screen manager where its order says.
        std::vector<DiContainer::Installer> installers;
        installers.push_back(extra ? extra : SceneUiInstaller());
        if (camera) installers.push_back([camera](DiContainer& container) { container.BindInstance(camera); });
        root.AddComponent<::Platform::DI::SceneContext>(parent(), std::move(installers));
        if (loaded) loaded();
    });
}

}  // namespace

DiContainer::Installer SceneUiInstaller() {
    return [](DiContainer& container) {
        if (!container.HasBinding<Modules::UI::ScreenInstaller>()) {
            auto screens = std::make_shared<Modules::UI::ScreenInstaller>();
            screens->Name = "EmptyScreens";
            screens->InstallBindings(container);
        }
        if (!container.HasBinding<Modules::UI::NotificationSettings>())
            container.BindInstance<Modules::UI::NotificationSettings>(std::make_shared<Modules::UI::NotificationSettings>());
        auto canvasTemplate = CanvasTemplate();
        container.BindSingle<::Platform::UI::Canvas>(
            [canvasTemplate](DiContainer& c) {
                auto& object = c.InstantiatePrefab(*canvasTemplate);
                auto* canvas = object.GetComponent<::Platform::UI::Canvas>();
                if (canvas == nullptr) throw std::logic_error("the canvas template has no canvas");
                return std::static_pointer_cast<::Platform::UI::Canvas>(canvas->shared_from_this());
            },
            ::Platform::DI::Laziness::NonLazy);
        Modules::UI::UIController::Bind(container);
    };
}

void RegisterProjectScenes(::Platform::Engine::SceneManager& scenes, ProjectScenes setup) {
    auto app = setup.App;
    const auto phase = [app](AppPhase value) {
        if (app) app->AppPhase.SetValue(value);
    };
    // The loader hangs under the project context: the login it runs replaces the main context.
    RegisterScreenScene(scenes, "Loader", setup.ProjectParent ? setup.ProjectParent : setup.Parent, setup.LoaderInstaller, {});
    // A base scene of its own installer announces itself (its scene controller), and the main
    // context sets the phase; without one the scene does both here.
    std::function<void()> baseLoaded;
    if (!setup.BaseInstaller) {
        baseLoaded = [phase] {
            phase(AppPhase::Base);
            Modules::Streams::Core::Streams::Raise(SceneEvent::BaseLoaded);
        };
    }
    RegisterScreenScene(scenes, "Base", setup.Parent, setup.BaseInstaller, baseLoaded, true);
    // The builder reads its parent when it is registered, so it is made again for each load.
    auto parent = setup.Parent;
    auto battle = setup.BattleSetup;
    scenes.Register(std::string(Battle::Controllers::CoreGameplaySceneName),
                    [parent, battle, phase](::Platform::Engine::Scene& scene) {
                        if (!battle) {
                            ::Platform::Log::Error("#app# CoreGameplay loaded with no battle to play: the scene stays empty");
                            return;
                        }
                        // The battle is taken before the scene is built, so that a load with none
                        // arranged leaves an empty scene rather than half a battle.
                        std::optional<Battle::Controllers::SessionBattleSetup> made;
                        try {
                            made = battle();
                        } catch (const std::exception& error) {
                            ::Platform::Log::Error(std::string("#app# CoreGameplay loaded with no battle to play: ") +
                                                   error.what() + ": the scene stays empty");
                            return;
                        }
                        Battle::Controllers::CoreGameplaySceneBuilder(parent(), [made] { return *made; })(scene);
                        phase(AppPhase::Battle);
                    });
}

}  // namespace ORV::Project
