/*
 * Loads, activates and tears down scenes; a new scene is filled by the builder registered under
 * its name. LoadScene and UnloadScene only queue requests, which ProcessPending carries out in
 * order through Load and Unload. Both use SetActive and Teardown, and they report through the
 * subjects and the load operation's callbacks. Objects given to DontDestroyOnLoad move to a
 * survivors scene that is kept out of _scenes, so that scene changes pass them by until UnloadAll.
 */
#include "platform/engine/scene_manager.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/frame_driver.h"
#include "platform/engine/game_object.h"
#include "platform/log/log.h"

namespace Platform::Engine {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    roots.reserve(_roots.size());
    for (const auto& root : _roots) roots.push_back(root.get());
    return roots;
}

void SceneLoadOperation::OnCompleted(std::function<void()> callback) {
    // A callback added after the load has finished runs at once, so a late caller doesn't miss it.
    if (_done) {
        callback();
    } else {
        _callbacks.push_back(std::move(callback));
    }
}

void SceneLoadOperation::Finish(bool failed) {
    _done = true;
    _failed = failed;
    // Moved out with _done already set: a callback that adds another one has it run at once, and
    // the list being walked doesn't grow.
    auto callbacks = std::move(_callbacks);
    for (auto& callback : callbacks) callback();
}

SceneManager::SceneManager(FrameDriver& driver) : _driver(driver) {
    // Not put into _scenes, so LoadedScenes and GetSceneByName don't give it and a Single load
    // doesn't tear it down.
    _survivorsHolder = NewScene(std::string(SurvivorSceneName));
    _survivors = _survivorsHolder.get();
    _survivors->_loaded = true;
    // An empty scene to start with, so ActiveScene has something to return before the first load.
    auto initial = NewScene(std::string(InitialSceneName));
    initial->_loaded = true;
    _active = initial.get();
    _scenes.push_back(std::move(initial));
}

SceneManager::~SceneManager() { UnloadAll(); }

std::shared_ptr<Scene> SceneManager::NewScene(std::string name) {
    return std::make_shared<Scene>(*this, std::move(name), _nextHandle++);
}

void SceneManager::Register(std::string name, SceneBuilder builder) { _builders[std::move(name)] = std::move(builder); }

bool SceneManager::IsRegistered(std::string_view name) const { return _builders.find(name) != _builders.end(); }

std::shared_ptr<const SceneLoadOperation> SceneManager::LoadScene(std::string name, LoadSceneMode mode) {
    auto operation = std::make_shared<SceneLoadOperation>();
    // The name isn't checked here; an unregistered one ends with a failed operation when the
    // request is processed.
    _pending.push_back({std::move(name), mode, false, operation});
    return operation;
}

bool SceneManager::UnloadScene(std::string_view name) {
    // The last loaded scene stays: there is always an active scene.
    if (GetSceneByName(name) == nullptr || _scenes.size() < 2) return false;
    _pending.push_back({std::string(name), LoadSceneMode::Additive, true, nullptr});
    // True means queued: the scene stays loaded until ProcessPending reaches the request.
    return true;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
    std::vector<Scene*> scenes;
    for (const auto& s : _scenes) scenes.push_back(s.get());
    return scenes;
}

Scene* SceneManager::GetSceneByName(std::string_view name) const {
    for (const auto& s : _scenes) {
        // When a scene is loaded twice under one name, the one earlier in the list is found.
        if (s->Name() == name) return s.get();
    }
    return nullptr;
}

bool SceneManager::SetActiveScene(Scene& scene) {
    const bool loaded = std::any_of(_scenes.begin(), _scenes.end(), [&](const auto& s) { return s.get() == &scene; });
    if (!loaded) return false;
    SetActive(&scene);
    return true;
}

void SceneManager::SetActive(Scene* scene) {
    if (scene == _active) return;
    Scene* previous = _active;
    _active = scene;
    // Sent after _active has changed, so an observer that asks for the active scene gets the new
    // one.
    _activeChangedSubject.OnNext({previous, scene});
}

void SceneManager::DontDestroyOnLoad(GameObject& object) {
    // The whole tree moves, whichever of its objects was given, since a scene owns its roots only.
    Transform& root = object.GetTransform().Root();
    GameObject& rootObject = root.GetGameObject();
    if (rootObject.GetScene() == _survivors || rootObject.GetScene() == nullptr) return;
    // Holds the object through the change of owner, so that it can't die between leaving one root
    // list and joining the other.
    auto keep = std::static_pointer_cast<GameObject>(rootObject.shared_from_this());
    rootObject.DetachFromParent();
    _survivors->_roots.push_back(std::move(keep));
    rootObject.SetSceneRecursive(_survivors);
}

void SceneManager::ProcessPending() {
    // Loads requested by the builders or hooks below complete in the next frame.
    _unloaded.clear();
    // A LoadScene call made by a builder appends to _pending, not to the list walked here.
    auto pending = std::move(_pending);
    _pending.clear();
    for (const auto& request : pending) {
        if (request.Unload) {
            // Looked up again, as an earlier request of the same batch may have removed the scene.
            if (Scene* scene = GetSceneByName(request.Name)) Unload(*scene);
        } else {
            Load(request);
        }
    }
}

void SceneManager::Load(const Pending& request) {
    auto builder = _builders.find(request.Name);
    if (builder == _builders.end()) {
        Log::Error("Scene '" + request.Name + "' couldn't be loaded because it is not registered");
        // The operation finishes on failure too, so its callbacks run in either case.
        request.Operation->Finish(true);
        return;
    }
    auto scene = NewScene(request.Name);
    // Stays valid when the pointer is moved into _scenes below, because the scene itself doesn't
    // move.
    Scene& ref = *scene;
    ref._loaded = true;
    if (request.Mode == LoadSceneMode::Single) {
        // The new scene is active before the old ones go, so that their hooks find a scene.
        auto old = std::move(_scenes);
        _scenes.clear();
        _scenes.push_back(std::move(scene));
        SetActive(&ref);
        for (auto& previous : old) Teardown(previous);
    } else {
        _scenes.push_back(std::move(scene));
    }
    // Comes after the old scenes' teardown, so in a Single load their hooks see the new scene
    // before its builder has filled it. Observers and callbacks follow and find it built.
    builder->second(ref);
    _loadedSubject.OnNext({&ref, request.Mode});
    request.Operation->Finish(false);
}

void SceneManager::Unload(Scene& scene) {
    auto it = std::find_if(_scenes.begin(), _scenes.end(), [&](const auto& s) { return s.get() == &scene; });
    if (it == _scenes.end()) return;
    // The list's reference goes with the erase, and the scene is still needed for the change of
    // active scene and the teardown.
    auto keep = *it;
    _scenes.erase(it);
    // The first remaining scene takes over. Null is reached only when none is left, as at the end
    // of UnloadAll.
    if (_active == &scene) SetActive(_scenes.empty() ? nullptr : _scenes.front().get());
    Teardown(keep);
}

void SceneManager::Teardown(const std::shared_ptr<Scene>& scene) {
    // Roots are taken one by one: a destroy hook may create or destroy other roots.
    while (!scene->_roots.empty()) {
        // This copy keeps the root alive while it is destroyed. The erase below makes sure that
        // the loop moves on, whether or not the destruction took the root off the list.
        auto root = scene->_roots.back();
        DestroyImmediate(root.get());
        std::erase(scene->_roots, root);
    }
    scene->_loaded = false;
    // Kept until the next frame: objects destroyed with it still point at it.
    _unloaded.push_back(scene);
    _unloadedSubject.OnNext(scene.get());
}

void SceneManager::UnloadAll() {
    while (!_scenes.empty()) Unload(*_scenes.front());
    // The survivors go last, so the hooks of the other scenes' objects run before them. The holder
    // is empty afterwards, which lets the destructor call UnloadAll again without a second
    // teardown.
    if (_survivorsHolder) {
        auto survivors = std::move(_survivorsHolder);
        Teardown(survivors);
    }
}

Scene& SceneManager::ActiveScene() const {
    // Reached once UnloadAll has removed the last scene.
    if (_active == nullptr) throw std::logic_error("No scene is loaded");
    return *_active;
}

}  // namespace Platform::Engine
