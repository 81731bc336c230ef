/*
 * Implements the object tree and its coordinates. A parent owns its children through shared
 * pointers, a scene owns its roots the same way, and the link upwards is a plain pointer. Only
 * local position, rotation and scale are stored; world values are computed by walking up the
 * parents on each call, so they can't go stale but cost more with depth. SetParent ties both
 * halves together, moving ownership and converting the local values.
 */
#include "platform/engine/transform.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/frame_driver.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"

namespace Platform::Engine {

Transform& Transform::Root() {
    Transform* t = this;
    while (t->_parent != nullptr) t = t->_parent;
    return *t;
}

// A transform counts as a child of itself; SetParent relies on this to refuse both itself and its
// descendants with one check.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->_parent) {
        if (t == &ancestor) return true;
    }
    return false;
}

// Gives the live list that holds this object, not a copy: the parent's children, or the scene's
// roots. Null for a root without a scene.
std::vector<std::shared_ptr<GameObject>>* Transform::Siblings() const {
    if (_parent != nullptr) return &_parent->_children;
    Scene* scene = GetGameObject().GetScene();
    return scene != nullptr ? &scene->_roots : nullptr;
}

Transform& Transform::GetChild(std::size_t index) const {
    if (index >= _children.size()) throw std::out_of_range("Transform child index out of bounds");
    return _children[index]->GetTransform();
}

// Searches linearly, and also gives 0 when there is no list.
int Transform::GetSiblingIndex() const {
    auto* siblings = Siblings();
    if (siblings == nullptr) return 0;
    for (std::size_t i = 0; i < siblings->size(); ++i) {
        if ((*siblings)[i].get() == &GetGameObject()) return static_cast<int>(i);
    }
    return 0;
}

// Out-of-range indexes are clamped. The target is the position after the move: in [A, B, C],
// moving A to 2 leaves [B, C] after the erase and ends as [B, C, A].
void Transform::SetSiblingIndex(int index) {
    auto* siblings = Siblings();
    if (siblings == nullptr) return;
    const int current = GetSiblingIndex();
    const int last = static_cast<int>(siblings->size()) - 1;
    const int target = std::clamp(index, 0, last);
    if (target == current) return;
    // This copy keeps the object alive while the list's own pointer is erased.
    auto self = (*siblings)[static_cast<std::size_t>(current)];
    siblings->erase(siblings->begin() + current);
    siblings->insert(siblings->begin() + target, std::move(self));
}

void Transform::SetAsLastSibling() {
    auto* siblings = Siblings();
    if (siblings != nullptr) SetSiblingIndex(static_cast<int>(siblings->size()) - 1);
}

// Goes down one level per path segment, looking at direct children only. The first child with a
// matching name is taken without backtracking, so for "a/b" a second "a" is not tried when the
// first has no "b". An empty path gives null, not this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* node = this;
    while (!path.empty() && node != nullptr) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const auto& child : node->_children) {
            if (child->Name() == name) {
                next = &child->GetTransform();
                break;
            }
        }
        node = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(node == this ? nullptr : node);
}

namespace {

// A zero scale has no inverse; giving 0 keeps infinities and NaN out of the results.
float SafeInverse(float value) { return value != 0.0f ? 1.0f / value : 0.0f; }

}  // namespace

// Scales, then rotates, then moves; InverseTransformPoint undoes these steps in reverse order.
Math::Vector3 Transform::TransformPoint(Math::Vector3 local) const {
    return Position() + Rotation() * Math::Vector3::Scale(LossyScale(), local);
}

Math::Vector3 Transform::InverseTransformPoint(Math::Vector3 world) const {
    const Math::Vector3 scale = LossyScale();
    const Math::Vector3 unrotated = Math::Quaternion::Inverse(Rotation()) * (world - Position());
    return {unrotated.X * SafeInverse(scale.X), unrotated.Y * SafeInverse(scale.Y), unrotated.Z * SafeInverse(scale.Z)};
}

Math::Vector3 Transform::Position() const {
    return _parent != nullptr ? _parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(Math::Vector3 position) {
    _localPosition = _parent != nullptr ? _parent->InverseTransformPoint(position) : position;
}

Math::Quaternion Transform::Rotation() const {
    return _parent != nullptr ? _parent->Rotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(Math::Quaternion rotation) {
    _localRotation = _parent != nullptr ? Math::Quaternion::Inverse(_parent->Rotation()) * rotation : rotation;
}

void Transform::SetPositionAndRotation(Math::Vector3 position, Math::Quaternion rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

// Multiplies the scales axis by axis and ignores rotation, so under a rotated parent with uneven
// scale it is an approximation.
Math::Vector3 Transform::LossyScale() const {
    return _parent != nullptr ? Math::Vector3::Scale(_parent->LossyScale(), _localScale) : _localScale;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    if (parent != nullptr && parent->IsChildOf(*this)) {
        throw std::invalid_argument("A transform can't become a child of itself or of its descendants");
    }
    GameObject& self = GetGameObject();
    // A child takes its new parent's scene. An object made a root stays in its own scene, or goes
    // to the active one if it has none. The checks that throw come before the detach, so a refused
    // call leaves the tree unchanged.
    Scene* scene = parent != nullptr ? parent->GetGameObject().GetScene() : self.GetScene();
    if (scene == nullptr && parent == nullptr) {
        FrameDriver* driver = FrameDriver::Current();
        if (driver == nullptr) throw std::logic_error("No main loop runs: a root object needs a scene");
        scene = &driver->Scenes().ActiveScene();
    }
    // World values depend on the old parent chain, so they must be read before it is cut.
    const Math::Vector3 position = Position();
    const Math::Quaternion rotation = Rotation();
    const Math::Vector3 scale = LossyScale();
    // The sibling list may hold the last owning pointer; this one keeps the object alive between
    // the two lists.
    auto keep = std::static_pointer_cast<GameObject>(self.shared_from_this());
    self.DetachFromParent();
    // Has to be set before the calls below, which convert world values through the new parent.
    // When worldPositionStays is false the local values stay, and the object moves with its new
    // parent instead.
    _parent = parent;
    if (worldPositionStays) {
        SetPosition(position);
        SetRotation(rotation);
        const Math::Vector3 parentScale = parent != nullptr ? parent->LossyScale() : Math::Vector3::One();
        // World scale 2 under a parent of scale 4 gives local 0.5. On an axis where the parent's
        // scale is 0 the local scale becomes 0.
        _localScale = {scale.X * SafeInverse(parentScale.X), scale.Y * SafeInverse(parentScale.Y),
                       scale.Z * SafeInverse(parentScale.Z)};
    }
    if (parent != nullptr) {
        parent->_children.push_back(std::move(keep));
    } else {
        scene->_roots.push_back(std::move(keep));
    }
    self.SetSceneRecursive(scene);
    self.RefreshActive();
}

}  // namespace Platform::Engine
