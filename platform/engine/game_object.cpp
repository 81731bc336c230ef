/*
 * Builds, activates, copies and destroys trees of scene objects. Ownership runs downwards: a scene
 * owns its roots, a transform its child objects, an object its components, and the links back up
 * are raw pointers. Creating and copying share one order: link the object into its place, set the
 * scene through the subtree, then let RefreshActive work out the active state and run hooks.
 * Immediate destruction goes through DestroyNow, which disables and destroys the tree, unlinks it
 * and hands a reference to the driver.
 */
#include "platform/engine/game_object.h"

#include <stdexcept>

#include "platform/engine/clone_scope.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"

namespace Platform::Engine {

GameObject::GameObject(Token, std::string name) : _name(std::move(name)) {}

// Component 0 is the Transform from the start, and ReplaceTransform and CloneTree rely on that
// place. With no scene and no parent, ParentActive is false, so the object stays inactive and runs
// no hooks.
std::shared_ptr<GameObject> GameObject::CreateTemplate(std::string name) {
    auto object = std::make_shared<GameObject>(Token{}, std::move(name));
    auto transform = std::make_shared<Transform>();
    object->_transform = transform.get();
    object->Attach(std::move(transform), false);
    return object;
}

GameObject& GameObject::Create(std::string name, Transform* parent) {
    if (parent == nullptr) {
        FrameDriver* driver = FrameDriver::Current();
        if (driver == nullptr) throw std::logic_error("No main loop runs: a new object needs a parent or a scene");
        return Create(std::move(name), driver->Scenes().ActiveScene());
    }
    auto object = CreateTemplate(std::move(name));
    GameObject& ref = *object;
    parent->_children.push_back(std::move(object));
    ref._transform->_parent = parent;
    // A parent inside a template has no scene, so the child gets nullptr here and stays inactive
    // with it.
    ref.SetSceneRecursive(parent->GetGameObject()._scene);
    ref.RefreshActive();
    return ref;
}

GameObject& GameObject::Create(std::string name, Scene& scene) {
    auto object = CreateTemplate(std::move(name));
    GameObject& ref = *object;
    scene._roots.push_back(std::move(object));
    ref.SetSceneRecursive(&scene);
    ref.RefreshActive();
    return ref;
}

FrameDriver* GameObject::Driver() const { return _scene != nullptr ? &_scene->Manager().Driver() : nullptr; }

GameObject* GameObject::ParentObject() const {
    return _transform->_parent != nullptr ? &_transform->_parent->GetGameObject() : nullptr;
}

// Looks just one level up, at the parent's computed flag, so a parent must be refreshed before its
// children.
bool GameObject::ParentActive() const {
    if (const GameObject* parent = ParentObject()) return parent->_activeInHierarchy;
    return _scene != nullptr && _scene->IsLoaded();
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    RefreshActive();
}

void GameObject::RefreshActive() {
    if (IsDestroyed()) return;
    const bool now = _activeSelf && ParentActive();
    // Hooks run only when the combined flag changes: switching on a child under an inactive parent
    // gives true && false, which equals the old false, and nothing runs.
    if (now == _activeInHierarchy) return;
    _activeInHierarchy = now;
    // Hooks may add components or children, or destroy this object: walk by index, re-checking.
    for (std::size_t i = 0; i < _components.size() && !IsDestroyed(); ++i) {
        // The copied pointer keeps the component alive while its own hook may remove it from the
        // list.
        auto component = _components[i];
        component->Refresh();
        if (_activeInHierarchy != now) return;  // a hook flipped the state; that call went on from there
    }
    for (std::size_t i = 0; i < _transform->_children.size() && !IsDestroyed(); ++i) {
        auto child = _transform->_children[i];
        child->RefreshActive();
        if (_activeInHierarchy != now) return;
    }
}

void GameObject::SetSceneRecursive(Scene* scene) {
    _scene = scene;
    for (auto& child : _transform->_children) child->SetSceneRecursive(scene);
}

void GameObject::Attach(std::shared_ptr<Component> component, bool runLifecycle) {
    component->_owner = this;
    _components.push_back(component);
    if (runLifecycle) component->Refresh();
}

void GameObject::ReplaceTransform(std::shared_ptr<Transform> transform) {
    Transform* old = _transform;
    transform->_owner = this;
    transform->_parent = old->_parent;
    transform->_children = std::move(old->_children);
    // The children point at the Transform, not at its object, so each must be moved to the new one
    // before the old is released. The parent's list holds objects and needs no change.
    for (auto& child : transform->_children) child->_transform->_parent = transform.get();
    old->_owner = nullptr;
    old->_destroyed = true;
    _transform = transform.get();
    _components[0] = std::move(transform);
}

void GameObject::DetachFromParent() {
    auto* siblings = _transform->Siblings();
    if (siblings == nullptr) return;
    // May drop the last owner of this object, so the caller must hold a reference, as DestroyNow
    // does with `keep`.
    std::erase_if(*siblings, [this](const std::shared_ptr<GameObject>& o) { return o.get() == this; });
}

void GameObject::DestroyTree() {
    // Disable hooks first (the whole subtree stops running), then destroy hooks, parents first.
    if (_activeInHierarchy) {
        // Clearing the object's own flag makes RefreshActive switch off the subtree. It must come
        // before _destroyed is set, because RefreshActive does nothing on a destroyed object.
        _activeSelf = false;
        RefreshActive();
    }
    _destroyed = true;
    for (auto& component : _components) {
        if (component->_destroyed) continue;
        component->_destroyed = true;
        if (FrameDriver* driver = Driver()) driver->Routines().StopAll(component.get());
        // A component that never awoke gets no OnDestroy, though its routines are stopped and its
        // disposables released all the same.
        if (component->_awoken) component->OnDestroy();
        component->_disposables.Dispose();
    }
    // Walks a copy, since a destroy hook may change the child list.
    auto children = _transform->_children;
    for (auto& child : children) {
        if (!child->_destroyed) child->DestroyTree();
    }
}

void Destroy(Object* object) {
    if (!IsAlive(object)) return;
    FrameDriver* driver = nullptr;
    if (auto* go = dynamic_cast<GameObject*>(object)) driver = go->Driver();
    if (auto* component = dynamic_cast<Component*>(object)) driver = component->Driver();
    // Without a driver, as for a template, no end of frame would come to empty the queue.
    if (driver == nullptr) {
        DestroyImmediate(object);
    } else {
        driver->QueueDestroy(*object);
    }
}

void DestroyImmediate(Object* object) { GameObject::DestroyNow(object); }

void GameObject::DestroyNow(Object* object) {
    if (!IsAlive(object)) return;
    auto keep = object->shared_from_this();
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        FrameDriver* driver = go->Driver();
        go->DestroyTree();
        go->DetachFromParent();
        // Kept until the end of the frame so that raw pointers of this frame read as destroyed.
        if (driver != nullptr) driver->Bury(std::move(keep));
        return;
    }
    auto* component = dynamic_cast<Component*>(object);
    if (component == nullptr) return;
    if (dynamic_cast<Transform*>(component) != nullptr) {
        throw std::logic_error("A Transform can't be destroyed on its own; destroy its object");
    }
    FrameDriver* driver = component->Driver();
    if (component->_running) component->Halt();
    component->_destroyed = true;
    if (driver != nullptr) driver->Routines().StopAll(component);
    if (component->_awoken) component->OnDestroy();
    component->_disposables.Dispose();
    if (GameObject* owner = component->_owner) {
        std::erase_if(owner->_components, [component](const std::shared_ptr<Component>& c) { return c.get() == component; });
    }
    if (driver != nullptr) driver->Bury(std::move(keep));
}

std::shared_ptr<GameObject> GameObject::CloneTree(const GameObject& source, CloneScope& scope) {
    auto copy = std::make_shared<GameObject>(Token{}, source._name);
    copy->_tag = source._tag;
    copy->_activeSelf = source._activeSelf;
    scope.AddCopy(source, *copy);
    for (const auto& component : source._components) {
        if (component->IsDestroyed()) continue;
        auto clone = component->Clone();
        clone->_owner = copy.get();
        // Holds because the source's first component is its Transform, which can't be destroyed on
        // its own and so isn't skipped above in a living object.
        if (copy->_components.empty()) copy->_transform = static_cast<Transform*>(clone.get());
        scope.AddCopy(*component, *clone);
        copy->_components.push_back(std::move(clone));
    }
    for (const auto& child : source._transform->_children) {
        auto childCopy = CloneTree(*child, scope);
        childCopy->_transform->_parent = copy->_transform;
        copy->_transform->_children.push_back(std::move(childCopy));
    }
    return copy;
}

GameObject& Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    return GameObject::Copy(original, parent, worldPositionStays, nullptr);
}

GameObject& Instantiate(const GameObject& original, Transform* parent, const std::function<void(GameObject&)>& prepare) {
    return GameObject::Copy(original, parent, false, prepare);
}

GameObject& GameObject::Copy(const GameObject& original, Transform* parent, bool worldPositionStays,
                             const std::function<void(GameObject&)>& prepare) {
    Scene* scene = nullptr;
    if (parent != nullptr) {
        scene = parent->GetGameObject().GetScene();
    } else {
        FrameDriver* driver = FrameDriver::Current();
        if (driver == nullptr) throw std::logic_error("No main loop runs: an instance needs a parent or a scene");
        scene = &driver->Scenes().ActiveScene();
    }
    std::shared_ptr<GameObject> root;
    {
        CloneScope scope;
        root = GameObject::CloneTree(original, scope);
        // The whole tree must be copied before references are redirected, since a component may
        // refer to an object copied after it.
        scope.Retarget();
    }
    root->_name += "(Clone)";
    GameObject& ref = *root;
    if (prepare) prepare(ref);
    if (parent != nullptr) {
        root->_transform->_parent = parent;
        // Linked only after the copy is complete, so a copy placed under its own original doesn't
        // get copied into itself.
        parent->_children.push_back(std::move(root));
    } else {
        scene->_roots.push_back(std::move(root));
    }
    if (worldPositionStays) {
        // Set after the parent link, so that the world position is worked out against the new
        // parent, and before RefreshActive, so hooks see the final place.
        ref._transform->SetPosition(original._transform->Position());
        ref._transform->SetRotation(original._transform->Rotation());
    }
    ref.SetSceneRecursive(scene);
    ref.RefreshActive();
    return ref;
}

}  // namespace Platform::Engine
