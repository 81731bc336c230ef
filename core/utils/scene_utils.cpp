/*
 * Works directly on the transform tree and the component lists of scene objects. Tag searches go
 * down the tree by recursion, and the scene path is gathered by going up it. Destruction comes in
 * an immediate and a deferred form, and which one is used decides how a loop over the children
 * must advance. Placement helpers set world and local values in turn, so the order of those calls
 * decides the result.
 */
#include "core/utils/scene_utils.h"

#include "platform/engine/renderer.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

namespace ORV::Project::Utils {

namespace Engine = Platform::Engine;

void SetIsActive(Engine::GameObject* object, bool value) {
    if (object != nullptr) object->SetActive(value);
}

void SetIsActive(Engine::Component* component, bool value) {
    // Switches the whole object, so the component's siblings are affected too.
    if (component != nullptr) component->GetGameObject().SetActive(value);
}

void SetVisible(Engine::GameObject& object, bool visible) {
    // The object's active flag is not touched, unlike in SetIsActive.
    auto& group = GetComponentAlways<Platform::UI::CanvasGroup>(object);
    group.Interactable = visible;
    group.BlocksRaycasts = visible;
    group.Alpha = visible ? 1.0f : 0.0f;
}

Engine::Transform& AddChild(Engine::Transform& transform, std::string name) {
    Engine::Transform& child = Engine::GameObject::Create(std::move(name), &transform).GetTransform();
    // As if made at the origin of the world and then moved under the parent.
    child.SetPosition(Platform::Math::Vector3::Zero());
    child.SetRotation(Platform::Math::Quaternion::Identity());
    // Cancels the parent's scale: under a parent scaled (2, 4, 1) the local scale becomes (0.5,
    // 0.25, 1), which is 1 in the world. An axis flattened to 0 has no inverse and gets 0 rather
    // than infinity.
    const Platform::Math::Vector3 scale = transform.LossyScale();
    auto inverse = [](float s) { return s != 0.0f ? 1.0f / s : 0.0f; };
    child.SetLocalScale({inverse(scale.X), inverse(scale.Y), inverse(scale.Z)});
    return child;
}

void ResetPositionAndRotation(Engine::Transform& transform) {
    transform.SetPosition(Platform::Math::Vector3::Zero());
    transform.SetRotation(Platform::Math::Quaternion::Identity());
    // The local values are set last and win: the object ends at its parent's place, not at the
    // world origin. Its scale is left alone.
    transform.SetLocalPosition(Platform::Math::Vector3::Zero());
    transform.SetLocalRotation(Platform::Math::Quaternion::Identity());
}

void DestroyAllChild(Engine::Transform& transform) {
    const std::size_t count = transform.ChildCount();
    // An immediate destruction shortens the list, so the next child is again at index 0. The count
    // taken beforehand bounds the number of rounds.
    for (std::size_t i = 0; i < count && transform.ChildCount() > 0; ++i) {
        Engine::DestroyImmediate(&transform.GetChild(0).GetGameObject());
    }
}

void DestroyAllChildAtRuntime(Engine::Transform& transform) {
    // Deferred destruction leaves the list as it is during the loop, so here the index has to
    // advance.
    for (std::size_t i = 0; i < transform.ChildCount(); ++i) Engine::Destroy(&transform.GetChild(i).GetGameObject());
}

void DestroyAllComponents(Engine::GameObject& item) {
    // Copied: each destruction shortens the object's list.
    auto components = item.Components();
    for (auto it = components.rbegin(); it != components.rend(); ++it) {
        Engine::Component* component = it->get();
        // The casts also match derived kinds, so a RectTransform or a SpriteRenderer is kept as
        // well.
        if (dynamic_cast<Engine::Transform*>(component) != nullptr || dynamic_cast<Engine::Renderer*>(component) != nullptr ||
            dynamic_cast<Engine::MeshFilter*>(component) != nullptr) {
            continue;
        }
        Engine::DestroyImmediate(component);
    }
}

// Inactive objects match too. The search stops at the first hit, so with several tagged objects
// the order of the children decides.
Engine::Transform* FindChildByTag(Engine::Transform& parent, std::string_view tag) {
    if (parent.GetGameObject().CompareTag(tag)) return &parent;
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
        if (Engine::Transform* found = FindChildByTag(parent.GetChild(i), tag)) return found;
    }
    return nullptr;
}

namespace {

void CollectByTag(Engine::Transform& node, std::string_view tag, bool includeInactive,
                  std::vector<Engine::Transform*>& found) {
    const Engine::GameObject& object = node.GetGameObject();
    // Looks at the object's own flag, not at its parents: a switched-on object under a
    // switched-off one is still collected.
    if (object.CompareTag(tag) && (includeInactive || object.ActiveSelf())) found.push_back(&node);
    for (std::size_t i = 0; i < node.ChildCount(); ++i) CollectByTag(node.GetChild(i), tag, includeInactive, found);
}

}  // namespace

std::vector<Engine::Transform*> FindChildrenByTag(Engine::Transform& parent, std::string_view tag, bool includeInactive) {
    std::vector<Engine::Transform*> found;
    CollectByTag(parent, tag, includeInactive, found);
    return found;
}

std::string GetScenePath(const Engine::GameObject& object) {
    std::vector<const Engine::Transform*> chain;
    // Gathered from the object up to the root, then written in reverse. Siblings that share a name
    // yield the same path.
    for (const Engine::Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent()) chain.push_back(t);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        path += '/';
        path += (*it)->GetGameObject().Name();
    }
    return path;
}

// Null for an object that has a plain transform.
Platform::UI::RectTransform* AsRect(Engine::Transform& transform) {
    return dynamic_cast<Platform::UI::RectTransform*>(&transform);
}

}  // namespace ORV::Project::Utils
