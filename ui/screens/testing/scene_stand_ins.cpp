/*
 * Builds a scene's dependency container from two installers when the scene loads: the screen
 * list's, then one that binds the canvas and the screen manager. The template and the screen list
 * travel in the closures as shared pointers, so they live as long as the registration.
 */
#include "ui/screens/testing/scene_stand_ins.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/di/scene_context.h"
#include "platform/engine/scene.h"
#include "platform/ui/canvas.h"
#include "ui/screens/ui_controller.h"

namespace Modules::UI::Testing {

Platform::DI::DiContainer::Installer SceneUiInstaller(std::shared_ptr<Platform::Engine::GameObject> canvasTemplate) {
    return [canvasTemplate](Platform::DI::DiContainer& container) {
        container.BindSingle<Platform::UI::Canvas>(
            [canvasTemplate](Platform::DI::DiContainer& c) {
                // The container gets an instance of its own, so the template itself does not
                // become the scene's canvas.
                auto& object = c.InstantiatePrefab(*canvasTemplate);
                auto* canvas = object.GetComponent<Platform::UI::Canvas>();
                if (canvas == nullptr) throw std::logic_error("the canvas template has no canvas");
                // Shares the component's existing ownership rather than starting a second count.
                return std::static_pointer_cast<Platform::UI::Canvas>(canvas->shared_from_this());
            },
            Platform::DI::Laziness::NonLazy);
        UIController::Bind(container);
    };
}

void RegisterScreenScene(Platform::Engine::SceneManager& scenes, std::string name, Platform::DI::DiContainer& project,
                         std::shared_ptr<ScreenInstaller> screens,
                         std::shared_ptr<Platform::Engine::GameObject> canvasTemplate) {
    // The project container is captured by reference, so it must outlive every load of the scene;
    // the shared pointers are copied.
    scenes.Register(std::move(name), [&project, screens, canvasTemplate](Platform::Engine::Scene& scene) {
        auto& root = Platform::Engine::GameObject::Create("SceneContext", scene);
        std::vector<Platform::DI::DiContainer::Installer> installers = {screens->AsInstaller(),
                                                                        SceneUiInstaller(canvasTemplate)};
        root.AddComponent<Platform::DI::SceneContext>(&project, std::move(installers));
    });
}

}  // namespace Modules::UI::Testing
