/*
 * Repeats one template under a root and pools the items in _instances, where an inactive item is
 * free for reuse. Clear only switches items off, so the next fill takes them up again before
 * making new ones; ClearTransform destroys them.
 */
#include "ui/binding/container_view.h"

#include <algorithm>

#include "core/events/editor_event.h"
#include "core/events/streams.h"
#include "platform/di/di_container.h"

namespace Modules::UI {

using Platform::Engine::GameObject;

// The item list is not copied, so a copy starts empty and never hands out the original's items.
ContainerView::ContainerView(const ContainerView& other)
    : ComponentOf(other),
      IInjectable(other),
      _templateAsset(other._templateAsset),
      _templateObject(other._templateObject),
      _root(other._root),
      _container(other._container) {}

const GameObject* ContainerView::Template() const {
    if (_templateAsset) return _templateAsset.get();
    return _templateObject.Get();
}

Platform::Engine::Transform& ContainerView::Root() const {
    if (auto* root = _root.Get()) return *root;
    return GetTransform();
}

Platform::UI::RectTransform* ContainerView::RectTransform() const {
    return dynamic_cast<Platform::UI::RectTransform*>(&GetTransform());
}

GameObject& ContainerView::MakeItem() {
    const GameObject* original = Template();
    if (original == nullptr) throw std::logic_error("ContainerView " + GetGameObject().Name() + " has no template");
    GameObject& item = _container != nullptr ? _container->InstantiatePrefab(*original, &Root())
                                             : Platform::Engine::Instantiate(*original, &Root());
    _instances.emplace_back(&item);
    return item;
}

GameObject& ContainerView::AddInstance() {
    std::size_t cursor = 0;
    return AddInstanceFrom(cursor);
}

// The cursor spares repeated adds a rescan. With items on, off, off and cursor 0, calls return the
// second and third, then make a fourth. Items freed behind the cursor are not seen.
GameObject& ContainerView::AddInstanceFrom(std::size_t& cursor) {
    GameObject* item = nullptr;
    for (; cursor < _instances.size(); ++cursor) {
        GameObject* candidate = _instances[cursor].Get();
        if (candidate != nullptr && !candidate->ActiveSelf()) {
            item = candidate;
            ++cursor;
            break;
        }
    }
    if (item == nullptr) {
        item = &MakeItem();
        cursor = _instances.size();
    }
    // A reused item may have been moved or rescaled meanwhile, so parent and scale are set again.
    item->SetActive(true);
    item->GetTransform().SetParent(&Root(), true);
    item->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    return *item;
}

// Counts used items too: Reserve(5) with three entries makes two.
void ContainerView::Reserve(std::size_t count) {
    while (_instances.size() < count) MakeItem().SetActive(false);
}

void ContainerView::Clear() {
    // Dead entries go first, as the loop below dereferences each one unchecked.
    std::erase_if(_instances, [](const Platform::Engine::Ref<GameObject>& item) { return !item; });
    for (auto& item : _instances) item->SetActive(false);
}

void ContainerView::Remove(GameObject& go) {
    const Platform::Engine::Ref<GameObject> target(&go);
    // Once off the list, the object is no longer reused or destroyed here.
    std::erase(_instances, target);
    go.SetActive(false);
}

void ContainerView::Restore(GameObject& go) {
    // Appended at the end without a duplicate check, so restore only removed items.
    _instances.emplace_back(&go);
    go.SetActive(true);
}

void ContainerView::AddTestItem() {
    AddInstance();
    Modules::Streams::Core::Streams::Raise(::EditorEvent::AddContainer);
}

void ContainerView::ClearTransform() {
    for (auto& item : _instances) {
        if (auto* object = item.Get()) Platform::Engine::DestroyImmediate(object);
    }
    _instances.clear();
    Modules::Streams::Core::Streams::Raise(::EditorEvent::AddContainer);
}

}  // namespace Modules::UI
