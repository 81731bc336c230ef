#pragma once
// The placement of a scene object in the hierarchy: its parent, its ordered children (the
// sibling index) and, in world and local space, its position, rotation and scale. Every object
// has exactly one; a UI object's is a RectTransform. A parent owns its children.

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"

namespace Platform::Engine {

class GameObject;
class Scene;

class Transform : public ComponentOf<Transform> {
public:
    Transform() : ComponentOf(false) {}
    // The copy has the placement, not the hierarchy.
    Transform(const Transform& other) : ComponentOf(other) {}

    Transform* Parent() const { return _parent; }
    Transform& Root();
    // Moves this object under `parent` (nullptr: a root of its scene), as the last child.
    // `worldPositionStays` keeps the world placement by changing the local one. Throws
    // std::invalid_argument when `parent` is this object or one of its descendants.
    void SetParent(Transform* parent, bool worldPositionStays = true);

    std::size_t ChildCount() const { return _children.size(); }
    Transform& GetChild(std::size_t index) const;
    // Index among the siblings (the scene's roots for a root object).
    int GetSiblingIndex() const;
    // Clamped to the sibling range.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A direct child by name, or a path of names separated by "/"; nullptr when missing.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;

private:
    friend class GameObject;
    friend class Scene;
    friend class SceneManager;

    std::vector<std::shared_ptr<GameObject>>* Siblings() const;

    Transform* _parent = nullptr;
    std::vector<std::shared_ptr<GameObject>> _children;
};

}  // namespace Platform::Engine
