#pragma once
// The keeper of scene changes and of the engine's process-wide notifications: it owns the app
// phase's start value, loads the three scenes, serialises scene changes behind the delay promises
// that others raise (the screen cache while it fills), reloads the application, turns focus and
// pause into events, opens the network-error popup and samples the frame rate. A single eager
// service of the project context; it lives as long as the process. Main thread.
//
// Each reload starts a new scene-change generation: a change queued before it that comes due
// afterwards is dropped, so a delayed base load can't land over the loader mid-login.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "core/env/app_context.h"
#include "platform/di/initializable.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/tickable.h"
#include "platform/promise/promise.h"
#include "platform/reactive/composite_disposable.h"
#include "platform/reactive/disposable.h"

namespace Platform::Engine {
class Resources;
}

namespace ORV::Project {

inline constexpr std::string_view LoaderSceneName = "Loader";
inline constexpr std::string_view BaseSceneName = "Base";

class ProjectController final : public ::Platform::DI::IInitializable,
                                public ::Platform::Engine::ITickable,
                                public ::Platform::Reactive::IDisposable {
public:
    // The room-wide load of the battle scene; empty: a plain single load of "CoreGameplay".
    using CoreGameplayLoad = std::function<void()>;
    // The unscaled time of the last frame, in seconds.
    using FrameTime = std::function<float()>;

    // `assets`: the assets released after a scene unloads (null: the engine's own).
    ProjectController(::Platform::Engine::SceneManager& scenes, std::shared_ptr<AppContext> appContext,
                      CoreGameplayLoad loadCoreGameplay = {}, FrameTime frameTime = {},
                      ::Platform::Engine::Resources* assets = nullptr);
    ~ProjectController() override;

    void Initialize() override;
    void Tick() override;
    void Dispose() override;

    void ReloadApp();

    // The tail of the scene-change chain.
    const ::Platform::Promises::Promise<>& WhenAbleToChangeScene() const { return _whenAbleToChangeScene; }

private:
    void OnDelaySceneChanging(const ::Platform::Promises::Promise<>& promise);
    // Appends a step to the chain; it runs at once when nothing delays.
    void ChainSceneChange(const char* what, std::function<void()> step);
    void OnNetworkError();

    ::Platform::Engine::SceneManager& _sceneLoader;
    ::Platform::Engine::Resources& _assets;
    std::shared_ptr<AppContext> _appContext;
    CoreGameplayLoad _loadCoreGameplay;
    FrameTime _frameTime;
    float _deltaTime = 0.0f;
    std::uint64_t _generation = 0;
    ::Platform::Promises::Promise<> _whenAbleToChangeScene = ::Platform::Promises::Promise<>::Resolved();
    // The engine's scene notifications, for the process's life.
    ::Platform::Reactive::CompositeDisposable _sceneNotifications;
    ::Platform::Reactive::CompositeDisposable _disposable;
};

}  // namespace ORV::Project
