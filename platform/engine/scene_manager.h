#pragma once
// Scenes by name. A scene is registered with a builder that creates its objects (the scene's
// content and its installer); loading runs the builder. Loads requested during a frame complete
// at the start of the next one: a single load first unloads every loaded scene except the one
// that holds the objects marked to survive scene loads, an additive load keeps them. Each load
// and unload is announced after it happened.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/scene.h"
#include "platform/reactive/subject.h"

namespace Platform::Engine {

class FrameDriver;
class GameObject;

enum class LoadSceneMode { Single, Additive };

struct SceneLoaded {
    Scene* LoadedScene = nullptr;
    LoadSceneMode Mode = LoadSceneMode::Single;
};

// The progress of one requested load.
class SceneLoadOperation {
public:
    bool IsDone() const { return _done; }
    // True when the name was not registered; nothing was loaded or unloaded.
    bool Failed() const { return _failed; }
    // Runs when the load has completed (at once when it already has).
    void OnCompleted(std::function<void()> callback);

private:
    friend class SceneManager;
    void Finish(bool failed);
    bool _done = false;
    bool _failed = false;
    std::vector<std::function<void()>> _callbacks;
};

class SceneManager {
public:
    explicit SceneManager(FrameDriver& driver);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    static constexpr std::string_view InitialSceneName = "Untitled";
    static constexpr std::string_view SurvivorSceneName = "DontDestroyOnLoad";

    using SceneBuilder = std::function<void(Scene&)>;
    void Register(std::string name, SceneBuilder builder);
    bool IsRegistered(std::string_view name) const;

    std::shared_ptr<const SceneLoadOperation> LoadScene(std::string name, LoadSceneMode mode = LoadSceneMode::Single);
    // Unloads at the start of the next frame; false when no loaded scene has the name.
    bool UnloadScene(std::string_view name);

    // Throws std::logic_error while no scene is loaded (only during shutdown).
    Scene& ActiveScene() const;
    // False when the scene is not loaded or is the survivors' scene.
    bool SetActiveScene(Scene& scene);
    // The loaded scenes in load order, the survivors' scene excluded.
    std::vector<Scene*> LoadedScenes() const;
    // The same, one by one without a copy of the list.
    std::size_t LoadedSceneCount() const { return _scenes.size(); }
    Scene& LoadedSceneAt(std::size_t index) const { return *_scenes.at(index); }
    Scene* GetSceneByName(std::string_view name) const;
    Scene& SurvivorScene() const { return *_survivors; }

    // Moves the object's root into the survivors' scene, which no load unloads.
    void DontDestroyOnLoad(GameObject& object);

    Reactive::Subject<SceneLoaded>& Loaded() { return _loadedSubject; }
    Reactive::Subject<Scene*>& Unloaded() { return _unloadedSubject; }
    // (previous, new) active scene.
    Reactive::Subject<std::pair<Scene*, Scene*>>& ActiveSceneChanged() { return _activeChangedSubject; }

    FrameDriver& Driver() const { return _driver; }

    // Called by the driver at the start of a frame.
    void ProcessPending();
    // Destroys every scene's objects (the driver's shutdown).
    void UnloadAll();

private:
    struct Pending {
        std::string Name;
        LoadSceneMode Mode;
        bool Unload;
        std::shared_ptr<SceneLoadOperation> Operation;
    };
    std::shared_ptr<Scene> NewScene(std::string name);
    void Load(const Pending& request);
    void Unload(Scene& scene);
    void Teardown(const std::shared_ptr<Scene>& scene);
    void SetActive(Scene* scene);

    FrameDriver& _driver;
    std::map<std::string, SceneBuilder, std::less<>> _builders;
    std::vector<std::shared_ptr<Scene>> _scenes;
    std::shared_ptr<Scene> _survivorsHolder;
    Scene* _survivors = nullptr;
    Scene* _active = nullptr;
    std::vector<Pending> _pending;
    std::vector<std::shared_ptr<Scene>> _unloaded;
    int _nextHandle = 1;
    Reactive::Subject<SceneLoaded> _loadedSubject;
    Reactive::Subject<Scene*> _unloadedSubject;
    Reactive::Subject<std::pair<Scene*, Scene*>> _activeChangedSubject;
};

}  // namespace Platform::Engine
