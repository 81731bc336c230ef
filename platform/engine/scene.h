#pragma once
// A loaded scene: a name and its ordered root objects, which it owns. Objects of an unloaded
// scene have been destroyed.

#include <memory>
#include <string>
#include <vector>

namespace Platform::Engine {

class GameObject;
class SceneManager;

class Scene {
public:
    Scene(SceneManager& manager, std::string name, int handle)
        : _manager(&manager), _name(std::move(name)), _handle(handle) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    // Unique per load: loading the same scene again gives another handle.
    int Handle() const { return _handle; }
    bool IsLoaded() const { return _loaded; }
    std::vector<GameObject*> GetRootGameObjects() const;
    std::size_t RootCount() const { return _roots.size(); }
    // Walks the roots without a copy of the list (the UI raycast, once per frame).
    GameObject& RootAt(std::size_t index) const { return *_roots.at(index); }
    SceneManager& Manager() const { return *_manager; }

private:
    friend class SceneManager;
    friend class GameObject;
    friend class Transform;

    SceneManager* _manager;
    std::string _name;
    int _handle;
    bool _loaded = false;
    std::vector<std::shared_ptr<GameObject>> _roots;
};

}  // namespace Platform::Engine
