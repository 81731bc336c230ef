#pragma once
// The placement of a scene object in the hierarchy: its parent, its ordered children (the
// sibling index) and, in world and local space, its position, rotation and scale. Every object
// has exactly one; a UI object's is a RectTransform. A parent owns its children.

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace Platform::Engine {

class GameObject;
class Scene;

class Transform : public ComponentOf<Transform> {
public:
    Transform() : ComponentOf(false) {}
    // The copy has the placement, not the hierarchy.
    Transform(const Transform& other)
        : ComponentOf(other),
          _localPosition(other._localPosition),
          _localRotation(other._localRotation),
          _localScale(other._localScale) {}

    // Local placement, relative to the parent (to the world for a root).
    Math::Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Math::Vector3 position) { _localPosition = position; }
    Math::Quaternion LocalRotation() const { return _localRotation; }
    void SetLocalRotation(Math::Quaternion rotation) { _localRotation = rotation; }
    Math::Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Math::Vector3 scale) { _localScale = scale; }
    // World placement, computed through the parents on each call. The world scale is the
    // product of the scales, rotations ignored, as the engine's lossy scale.
    Math::Vector3 Position() const;
    void SetPosition(Math::Vector3 position);
    Math::Quaternion Rotation() const;
    void SetRotation(Math::Quaternion rotation);
    Math::Vector3 LossyScale() const;
    void SetPositionAndRotation(Math::Vector3 position, Math::Quaternion rotation);
    Math::Vector3 TransformPoint(Math::Vector3 local) const;
    // A zero scale axis maps to 0 on that axis.
    Math::Vector3 InverseTransformPoint(Math::Vector3 world) const;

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

    Math::Vector3 _localPosition;
    Math::Quaternion _localRotation;
    Math::Vector3 _localScale = Math::Vector3::One();
    Transform* _parent = nullptr;
    std::vector<std::shared_ptr<GameObject>> _children;
};

}  // namespace Platform::Engine
