/*
 * Puts scene loads in a queue behind delay promises and turns engine notifications into stream
 * events. Delays and load requests both append to the one chain _whenAbleToChangeScene, so a load
 * waits for the delays raised before it and for no later ones. ReloadApp goes round that chain and
 * raises _generation, by which queued loads find out that they are stale. Network errors end in
 * the same reload, either when the popup closes or at once if it cannot be shown. The scene
 * subscriptions start in the constructor, the others in Initialize, and Tick feeds the frame-rate
 * samples separately.
 */
#include "app/project/project_controller.h"

#include <exception>
#include <string>
#include <utility>

#include "app/seams/watch_list.h"
#include "app/social/facebook_utils.h"
#include "core/env/error_text.h"
#include "core/events/process.h"
#include "core/events/profiler_event.h"
#include "core/events/streams.h"
#include "platform/engine/resources.h"
#include "core/events/sync_event.h"
#include "core/events/ui_event.h"
#include "platform/engine/application.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/log/log.h"
#include "ui/binding/screen_type.h"
#include "ui/screens/screen_type_ext.h"
#include "ui/screens/ui_controller.h"
#include "ui/screens/window.h"
// Last: its enumeration Platform hides the namespace of that name for what follows in ORV::Project.
#include "core/env/build_config.h"

namespace ORV::Project {

using Modules::Streams::Process;
using Modules::Streams::Core::Streams;
using Modules::UI::ScreenType;
using ::Platform::Promises::Promise;

namespace {

// Any mode other than Single reads as "Additive".
const char* ModeName(::Platform::Engine::LoadSceneMode mode) {
    return mode == ::Platform::Engine::LoadSceneMode::Single ? "Single" : "Additive";
}

const char* PhaseName(AppPhase phase) {
    switch (phase) {
        case AppPhase::Loading: return "Loading";
        case AppPhase::Base: return "Base";
        case AppPhase::Battle: return "Battle";
        default: return "Unknown";
    }
}

}  // namespace

// The scene subscriptions are made here and not in Initialize, so loads and unloads are handled
// even before Initialize has run. A null `assets` falls back to the default resources and an empty
// `frameTime` to the engine's unscaled delta time, so the members can be used later without a
// check.
ProjectController::ProjectController(::Platform::Engine::SceneManager& scenes, std::shared_ptr<AppContext> appContext,
                                     CoreGameplayLoad loadCoreGameplay, FrameTime frameTime,
                                     ::Platform::Engine::Resources* assets)
    : _sceneLoader(scenes),
      _assets(assets != nullptr ? *assets : ::Platform::Engine::Resources::Default()),
      _appContext(std::move(appContext)),
      _loadCoreGameplay(std::move(loadCoreGameplay)),
      _frameTime(frameTime ? std::move(frameTime) : FrameTime([] { return ::Platform::Engine::Time::UnscaledDeltaTime(); })) {
    _appContext->AppPhase.SetValue(AppPhase::Loading);
    _sceneNotifications.Add(_sceneLoader.Loaded().Subscribe([](const ::Platform::Engine::SceneLoaded& loaded) {
        const std::string name = loaded.LoadedScene != nullptr ? loaded.LoadedScene->Name() : std::string();
        ::Platform::Log::Info("#app# OnSceneLoaded " + name + ", LoadSceneMode " + ModeName(loaded.Mode));
    }));
    _sceneNotifications.Add(_sceneLoader.Unloaded().Subscribe([this](::Platform::Engine::Scene* const& scene) {
        ::Platform::Log::Info("#app# OnSceneUnloaded " + (scene != nullptr ? scene->Name() : std::string()));
        // Objects are freed as their last holder lets go, so there is nothing to collect; the
        // assets only the cache still holds go before the screen managers hear of the unload.
        _assets.UnloadUnusedAssets();
        Streams::Raise(SyncEvent::SceneUnloaded);
    }));
}

// Dispose leaves the scene notifications running, so they are ended here. Both groups have
// handlers that hold this and must be gone before the object is.
ProjectController::~ProjectController() {
    Dispose();
    _sceneNotifications.Dispose();
}

// Every subscription made here goes into _disposable, so that Dispose ends them together. A new
// one belongs there too, since many of the handlers hold this.
void ProjectController::Initialize() {
    _disposable.Add(_appContext->AppPhase.Subscribe(
        [](const AppPhase& phase) { IWatchList::Publish("AppPhase", PhaseName(phase)); }));
    auto& driver = _sceneLoader.Driver();
    _disposable.Add(driver.FocusChanged().Subscribe([this](const bool& focus) {
        Streams::Raise(UiEvent::AppFocusChanged, focus);
        // The phase is read when the focus changes, not when subscribing. In battle both events
        // are raised, the general one first.
        if (_appContext->AppPhase.Value() == AppPhase::Battle) Streams::Raise(UiEvent::BattleFocusChanged, focus);
    }));
    _disposable.Add(driver.PauseChanged().Subscribe([](const bool& paused) { Streams::Raise(UiEvent::AppPausedChanged, paused); }));
    // The social network records an app activation on each resume.
    _disposable.Add(driver.PauseChanged().Subscribe([](const bool& paused) { Facebook::FacebookUtils::OnApplicationPause(paused); }));
    _disposable.Add(Streams::Subscribe<Promise<>>(UiEvent::DelaySceneChanging,
                                                  [this](const Promise<>& promise) { OnDelaySceneChanging(promise); }));
    _disposable.Add(Streams::Subscribe(UiEvent::LoadBase, [this] {
        ChainSceneChange("Base", [this] {
            // Raised inside the queued step, so the process starts with the load itself; time
            // spent waiting for delays is not part of it, and a dropped load never starts one.
            Streams::Raise(ProfilerEvent::ProcessStarted, Process::BaseSceneLoading);
            _sceneLoader.LoadScene(std::string(BaseSceneName), ::Platform::Engine::LoadSceneMode::Single);
        });
    }));
    _disposable.Add(Streams::Subscribe(UiEvent::LoadCoreGameplay, [this] {
        ChainSceneChange("CoreGameplay", [this] {
            Streams::Raise(ProfilerEvent::ProcessStarted, Process::CoreGameplayLoading);
            // A load function handed to the constructor replaces the plain scene load completely,
            // but it still waits in the chain and is dropped after a reload like any other step.
            if (_loadCoreGameplay) {
                _loadCoreGameplay();
            } else {
                _sceneLoader.LoadScene("CoreGameplay", ::Platform::Engine::LoadSceneMode::Single);
            }
        });
    }));
    _disposable.Add(Streams::Subscribe(UiEvent::NetworkError, [this] { OnNetworkError(); }));
    // Not queued like the two loads above: a delay that never ends must not be able to hold up a
    // reload.
    _disposable.Add(Streams::Subscribe(SyncEvent::ReloadApp, [this] { ReloadApp(); }));
    // The road can be read in the log where the developer tools are on.
    if (BuildConfig::IsDebugEnabled()) {
        _disposable.Add(Streams::Subscribe<Modules::UI::UIController::ScreenOpeningInfo>(
            UiEvent::ScreenOpened, [](const Modules::UI::UIController::ScreenOpeningInfo& info) {
                ::Platform::Log::Info("#app# screen opened " + Modules::UI::EnumText(info.Screen));
            }));
    }
}

void ProjectController::Dispose() { _disposable.Dispose(); }

void ProjectController::OnDelaySceneChanging(const Promise<>& promise) {
    // A delay that fails must not freeze every later scene change: logged, and the chain goes on.
    _whenAbleToChangeScene = _whenAbleToChangeScene.Then([promise] { return promise; }).Catch([](std::exception_ptr error) {
        ::Platform::Log::Error("#app# a scene-change delay failed: " + ErrorText(error));
    });
}

// Remembers the generation at the time of asking and compares it when the step comes due. A load
// asked in generation 4 and held by a delay finds 5 after one reload and is dropped; one asked
// after that reload remembers 5 and runs, although it still waits for the older delays. The name
// is copied because the step may run long after the caller has returned.
void ProjectController::ChainSceneChange(const char* what, std::function<void()> step) {
    const std::uint64_t generation = _generation;
    _whenAbleToChangeScene = _whenAbleToChangeScene.Then([this, generation, what = std::string(what), step = std::move(step)] {
        if (generation != _generation) {
            ::Platform::Log::Info("#app# the load of " + what + " was asked before a reload: dropped");
            return;
        }
        step();
    });
}

// The generation goes up before anything else, so steps queued until now count as stale from here
// on. The chain itself is not reset: pending delays stay in it.
void ProjectController::ReloadApp() {
    ++_generation;
    Streams::Raise(ProfilerEvent::ProcessStarted, Process::AppReloading);
    _sceneLoader.LoadScene(std::string(LoaderSceneName), ::Platform::Engine::LoadSceneMode::Single);
}

// Each way through ends in a reload or in a popup whose closing brings one; otherwise the player
// would be left with a dead connection. No screen manager, a popup that throws on opening and a
// popup without a window all reload at once.
void ProjectController::OnNetworkError() {
    if (Modules::UI::UIController::Instance() == nullptr) {
        // Between scenes nobody could show the popup, and nothing would ever reload.
        ::Platform::Log::Warning("#app# network error with no screen manager to show it: reloading");
        ReloadApp();
        return;
    }
    try {
        Modules::UI::ScreenTypeExt::OpenWithCallback<Modules::UI::Window>(
            ScreenType::PopupNetworkError,
            [this](Modules::UI::Window* window) {
                if (window == nullptr) {
                    ::Platform::Log::Warning("#app# the network-error popup has no window: reloading");
                    ReloadApp();
                    return;
                }
                // The popup also closes when its scene goes at quit: no reload then.
                window->OnAfterClose = [this] {
                    if (!::Platform::Engine::Application::IsQuitting()) ReloadApp();
                };
            },
            true);
    } catch (const std::exception& error) {
        ::Platform::Log::Warning("#app# the network-error popup could not be opened (" + std::string(error.what()) +
                                 "): reloading");
        ReloadApp();
    }
}

void ProjectController::Tick() {
    // Moves the average a tenth of the way to the newest frame time, which evens out single slow
    // frames. It starts from 0, so the first readings are high and then settle: steady frames of
    // 0.02 s give 0.002 and a sample of 500, then 0.0038 and about 263, on the way to 50.
    _deltaTime = _deltaTime + (_frameTime() - _deltaTime) * 0.1f;
    // A first frame time of 0 would push infinity.
    if (_deltaTime > 0.0f) _appContext->Fps.Enqueue(1.0f / _deltaTime);
}

}  // namespace ORV::Project
