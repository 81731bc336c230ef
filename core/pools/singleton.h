#pragma once
// A scene-independent single component: the first access finds the one in the loaded scenes or
// makes it on a new object, and keeps it alive through scene loads. Once the component has been
// destroyed (the application is quitting) it is never made again and every access gives none
// with a warning. The instance and that flag are kept per client context. Main thread only: the
// main-thread dispatcher, which workers reach, is made on the main thread at start-up and handed
// to them, never first reached from a worker.
//
//   class SharedPool : public Singleton<SharedPool> { ... };

#include <string>

#include "platform/context/client_context.h"
#include "platform/engine/component.h"
#include "platform/engine/find_objects.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/log/log.h"
#include "platform/types/type_name.h"

namespace ORV::Project {

template <class T>
class Singleton : public Platform::Engine::ComponentOf<T> {
public:
    // The instance; none after it was destroyed, and none while no engine runs.
    static T* Instance();

    // Forgets the instance and the quitting flag of T.
    static void ResetForTests() { Current() = State{}; }

protected:
    using Platform::Engine::ComponentOf<T>::ComponentOf;

    // A singleton placed in a scene becomes the instance and survives scene loads.
    void Awake() override { Instance(); }
    void OnDestroy() override {
        Platform::Log::Info("Destroyed singleton " + this->GetGameObject().Name() + " (" + Platform::TypeName<T>() + ")");
        Current().ApplicationIsQuitting = true;
    }

private:
    struct State {
        Platform::Engine::Ref<T> Instance;
        bool ApplicationIsQuitting = false;
    };
    static State& Current() { return Platform::ClientContext::Current().template Get<State>(); }
};

template <class T>
T* Singleton<T>::Instance() {
    State& state = Current();
    if (state.ApplicationIsQuitting) {
        Platform::Log::Warning("[Singleton] Instance '" + Platform::TypeName<T>() +
                               "' already destroyed on application quit. Won't create again - returning null.");
        return nullptr;
    }
    if (state.Instance) return state.Instance.Get();
    Platform::Engine::FrameDriver* driver = Platform::Engine::FrameDriver::Current();
    if (driver == nullptr) return nullptr;
    const auto found = Platform::Engine::FindObjectsOfType<T>(driver->Scenes());
    if (found.size() > 1) {
        Platform::Log::Error(
            "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening the "
            "scene might fix it.");
        state.Instance = found.front();
        return state.Instance.Get();
    }
    if (found.empty()) {
        auto& object = Platform::Engine::GameObject::Create("(singleton) " + Platform::TypeName<T>());
        T& created = object.template AddComponent<T>();
        // Its creation handler may already have taken it.
        if (!state.Instance) state.Instance = &created;
    } else {
        state.Instance = found.front();
    }
    driver->Scenes().DontDestroyOnLoad(state.Instance->GetGameObject());
    return state.Instance.Get();
}

}  // namespace ORV::Project
