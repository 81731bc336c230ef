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

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->_parent) {
        if (t == &ancestor) return true;
    }
    return false;
}

std::vector<std::shared_ptr<GameObject>>* Transform::Siblings() const {
    if (_parent != nullptr) return &_parent->_children;
    Scene* scene = GetGameObject().GetScene();
    return scene != nullptr ? &scene->_roots : nullptr;
}

Transform& Transform::GetChild(std::size_t index) const {
    if (index >= _children.size()) throw std::out_of_range("Transform child index out of bounds");
    return _children[index]->GetTransform();
}

int Transform::GetSiblingIndex() const {
    auto* siblings = Siblings();
    if (siblings == nullptr) return 0;
    for (std::size_t i = 0; i < siblings->size(); ++i) {
        if ((*siblings)[i].get() == &GetGameObject()) return static_cast<int>(i);
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    auto* siblings = Siblings();
    if (siblings == nullptr) return;
    const int current = GetSiblingIndex();
    const int last = static_cast<int>(siblings->size()) - 1;
    const int target = std::clamp(index, 0, last);
    if (target == current) return;
    auto self = (*siblings)[static_cast<std::size_t>(current)];
    siblings->erase(siblings->begin() + current);
    siblings->insert(siblings->begin() + target, std::move(self));
}

void Transform::SetAsLastSibling() {
    auto* siblings = Siblings();
    if (siblings != nullptr) SetSiblingIndex(static_cast<int>(siblings->size()) - 1);
}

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

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    (void)worldPositionStays;
    if (parent == _parent) return;
    if (parent != nullptr && parent->IsChildOf(*this)) {
        throw std::invalid_argument("A transform can't become a child of itself or of its descendants");
    }
    GameObject& self = GetGameObject();
    Scene* scene = parent != nullptr ? parent->GetGameObject().GetScene() : self.GetScene();
    if (scene == nullptr && parent == nullptr) {
        FrameDriver* driver = FrameDriver::Current();
        if (driver == nullptr) throw std::logic_error("No main loop runs: a root object needs a scene");
        scene = &driver->Scenes().ActiveScene();
    }
    auto keep = std::static_pointer_cast<GameObject>(self.shared_from_this());
    self.DetachFromParent();
    _parent = parent;
    if (parent != nullptr) {
        parent->_children.push_back(std::move(keep));
    } else {
        scene->_roots.push_back(std::move(keep));
    }
    self.SetSceneRecursive(scene);
    self.RefreshActive();
}

}  // namespace Platform::Engine
