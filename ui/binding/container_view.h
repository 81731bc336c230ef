#pragma once
// Copies of one template under one parent: the rewards of a chest, the cards of a row. Every
// copy made stays in a pool, in the order made, and hidden copies are reused before new ones
// are made, so refilling with the same number of items creates nothing. An item is free when
// its object is not active by itself. Items destroyed from outside leave the pool at the next
// Clear and are skipped until then.

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/di/injectable.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/ui/rect_transform.h"

namespace Platform::DI {
class DiContainer;
}

namespace Modules::UI {

class ContainerView final : public Platform::Engine::ComponentOf<ContainerView>, public Platform::DI::IInjectable {
public:
    using GameObject = Platform::Engine::GameObject;

    ContainerView() : ComponentOf(false) {}
    ContainerView(const ContainerView& other);

    // The template of every item: an asset, or an object of the view's own tree.
    void SetTemplate(std::shared_ptr<GameObject> asset) { _templateAsset = std::move(asset); }
    void SetTemplate(Platform::Engine::Ref<GameObject> object) { _templateObject = std::move(object); }
    const GameObject* Template() const;
    void SetRoot(Platform::Engine::Ref<Platform::Engine::Transform> root) { _root = std::move(root); }
    Platform::Engine::Transform& Root() const;
    const std::vector<Platform::Engine::Ref<GameObject>>& Instances() const { return _instances; }
    Platform::UI::RectTransform* RectTransform() const;

    void Construct(Platform::DI::DiContainer* container) { _container = container; }
    void Inject(Platform::DI::DiContainer& container) override { Construct(&container); }

    // A free pooled item, else a new copy; activated, last child of the root, scale 1.
    GameObject& AddInstance();
    template <class T>
    T* AddInstance() {
        return AddInstance().GetComponent<T>();
    }
    // Makes hidden copies until the pool holds `count` items, so that many can be shown at once
    // without making one then.
    void Reserve(std::size_t count);
    // Hides every item and keeps it for reuse.
    void Clear();

    template <class Item>
    void FillWithItems(const std::vector<Item>& items, const std::function<void(GameObject&, const Item&)>& action) {
        Clear();
        std::size_t cursor = 0;
        for (const auto& item : items) action(AddInstanceFrom(cursor), item);
    }
    // With keepItems the items in use stay; new elements take free items first.
    template <class View, class Item>
    void FillWithItems(const std::vector<Item>& items, const std::function<void(View*, const Item&)>& action,
                       bool keepItems = false) {
        if (!keepItems) Clear();
        std::size_t cursor = 0;
        for (const auto& item : items) action(AddInstanceFrom(cursor).template GetComponent<View>(), item);
    }

    // Takes the object out of the pool and hides it; the caller owns it from then on.
    void Remove(GameObject& go);
    // Puts the object back, last in the pool, and shows it.
    void Restore(GameObject& go);

    // Design tools.
    void AddTestItem();
    void ClearTransform();

private:
    // A fill walks the pool once: every item before the cursor was taken or found in use.
    GameObject& AddInstanceFrom(std::size_t& cursor);
    GameObject& MakeItem();

    std::shared_ptr<GameObject> _templateAsset;
    Platform::Engine::Ref<GameObject> _templateObject;
    Platform::Engine::Ref<Platform::Engine::Transform> _root;
    std::vector<Platform::Engine::Ref<GameObject>> _instances;
    Platform::DI::DiContainer* _container = nullptr;
};

}  // namespace Modules::UI
