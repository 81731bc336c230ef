#pragma once
// A scene object: a name, a tag, its own active flag and its components, the first of which is
// its Transform. An object lives in a scene (as a root or under a parent) or is a template:
// an object outside every scene, owned by whoever made it (resources, tests, factories), never
// active, copied into a scene with Instantiate.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/transform.h"

namespace Platform::Engine {

class Scene;
class FrameDriver;
class CloneScope;

class GameObject final : public Object {
    struct Token {};

public:
    // A new object under `parent`, or a root of the running driver's active scene. Throws
    // std::logic_error without a parent when no driver runs.
    static GameObject& Create(std::string name, Transform* parent = nullptr);
    static GameObject& Create(std::string name, Scene& scene);
    static std::shared_ptr<GameObject> CreateTemplate(std::string name);

    GameObject(Token, std::string name);

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    Transform& GetTransform() const { return *_transform; }
    // The scene the object belongs to; nullptr for a template.
    Scene* GetScene() const { return _scene; }
    FrameDriver* Driver() const;

    const std::vector<std::shared_ptr<Component>>& Components() const { return _components; }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->IsDestroyed()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : _components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->IsDestroyed()) found.push_back(t);
        }
        return found;
    }
    // The component of this object or its nearest ancestor that has one.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* o = this; o != nullptr; o = o->ParentObject()) {
            if (!includeInactive && !o->_activeInHierarchy) continue;
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    // Depth-first in pre-order, this object first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitPreOrder(includeInactive, [&](const GameObject& o) {
            found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        VisitPreOrder(includeInactive, [&](const GameObject& o) {
            for (T* t : o.GetComponents<T>()) found.push_back(t);
            return true;
        });
        return found;
    }

    // Adds a component built from `args`. A Transform kind (RectTransform) replaces the
    // object's transform, keeping its place in the hierarchy.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *component;
        if constexpr (std::is_base_of_v<Transform, T>) {
            ReplaceTransform(std::move(component));
        } else {
            Attach(std::move(component), true);
        }
        return ref;
    }

private:
    friend class Component;
    friend class Transform;
    friend class Scene;
    friend class SceneManager;
    friend class FrameDriver;
    friend void Destroy(Object* object);
    friend void DestroyImmediate(Object* object);
    friend GameObject& Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays);
    friend GameObject& Instantiate(const GameObject& original, Transform* parent,
                                   const std::function<void(GameObject&)>& prepare);
    static void DestroyNow(Object* object);
    static GameObject& Copy(const GameObject& original, Transform* parent, bool worldPositionStays,
                            const std::function<void(GameObject&)>& prepare);

    GameObject* ParentObject() const;
    bool ParentActive() const;
    void Attach(std::shared_ptr<Component> component, bool runLifecycle);
    void ReplaceTransform(std::shared_ptr<Transform> transform);
    // Brings activeInHierarchy in line with the flags and runs the enable/disable hooks.
    void RefreshActive();
    void SetSceneRecursive(Scene* scene);
    void DestroyTree();
    void DetachFromParent();
    static std::shared_ptr<GameObject> CloneTree(const GameObject& source, CloneScope& scope);

    template <class Visit>
    bool VisitPreOrder(bool includeInactive, Visit&& visit) const {
        if (!includeInactive && !_activeInHierarchy) return true;
        if (!visit(*this)) return false;
        for (const auto& child : _transform->_children) {
            if (!child->VisitPreOrder(includeInactive, visit)) return false;
        }
        return true;
    }

    std::string _name;
    std::string _tag = "Untagged";
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    Scene* _scene = nullptr;
    Transform* _transform = nullptr;
    std::vector<std::shared_ptr<Component>> _components;
};

// Destroys at the end of the frame (at once when no driver runs the object).
void Destroy(Object* object);
// Destroys now: disable and destroy hooks, then the object leaves the hierarchy. A Transform
// can't be destroyed on its own (std::logic_error).
void DestroyImmediate(Object* object);

// A copy of `original` and its subtree under `parent` (nullptr: a root of the active scene).
// The root copy is named after the original with "(Clone)". Every Ref<T> the copied components
// hold to an object or component of the subtree points at its copy; one to anything else stays.
// Hooks run as the copy becomes active: an inactive template gives an inactive copy whose
// components have not awoken.
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr, bool worldPositionStays = false);
// The same, with `prepare` run on the copy before it joins the scene and any hook runs (the
// container injects there).
GameObject& Instantiate(const GameObject& original, Transform* parent, const std::function<void(GameObject&)>& prepare);

}  // namespace Platform::Engine
