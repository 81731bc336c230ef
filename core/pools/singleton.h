#pragma once
// A scene-independent single component: the first access finds the one in the loaded scenes or
// makes it on a new object, and keeps it alive through scene loads. Once the component has been
// destroyed (the application is quitting) it is never made again and every access gives none
// with a warning. The shared pools and the main-thread dispatcher are singletons; the dispatcher
// is reached from worker threads, so the first access takes a per-type lock.
//
//   class SharedPool : public Singleton<SharedPool> { ... };

#include <atomic>
#include <mutex>
#include <string>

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
    static void ResetForTests() {
        std::lock_guard lock(_lock);
        _instance.Reset();
        _applicationIsQuitting = false;
    }

protected:
    using Platform::Engine::ComponentOf<T>::ComponentOf;

    // A singleton placed in a scene becomes the instance and survives scene loads.
    void Awake() override { Instance(); }
    void OnDestroy() override {
        Platform::Log::Info("Destroyed singleton " + this->GetGameObject().Name() + " (" + Platform::TypeName<T>() + ")");
        _applicationIsQuitting = true;
    }

private:
    static inline Platform::Engine::Ref<T> _instance;
    static inline std::recursive_mutex _lock;
    static inline std::atomic<bool> _applicationIsQuitting{false};
};

template <class T>
T* Singleton<T>::Instance() {
    if (_applicationIsQuitting) {
        Platform::Log::Warning("[Singleton] Instance '" + Platform::TypeName<T>() +
                               "' already destroyed on application quit. Won't create again - returning null.");
        return nullptr;
    }
    std::lock_guard lock(_lock);
    if (_instance) return _instance.Get();
    Platform::Engine::FrameDriver* driver = Platform::Engine::FrameDriver::Current();
    if (driver == nullptr) return nullptr;
    const auto found = Platform::Engine::FindObjectsOfType<T>(driver->Scenes());
    if (found.size() > 1) {
        Platform::Log::Error(
            "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening the "
            "scene might fix it.");
        _instance = found.front();
        return _instance.Get();
    }
    if (found.empty()) {
        auto& object = Platform::Engine::GameObject::Create("(singleton) " + Platform::TypeName<T>());
        T& created = object.template AddComponent<T>();
        // Its creation handler may already have taken it.
        if (!_instance) _instance = &created;
    } else {
        _instance = found.front();
    }
    driver->Scenes().DontDestroyOnLoad(_instance->GetGameObject());
    return _instance.Get();
}

}  // namespace ORV::Project
