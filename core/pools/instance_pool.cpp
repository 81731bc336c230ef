/*
 * Keeps one Entry per template and finds it by linear search. Get hands out a recorded inactive
 * instance or falls back on Create, and the other operations walk the same lists. No separate
 * record of use exists: the object's own active flag decides, so whoever deactivates an instance
 * has returned it.
 */
#include "core/pools/instance_pool.h"

#include "platform/di/di_container.h"

namespace ORV::Project {

using Platform::Engine::GameObject;
using Platform::Engine::Ref;

InstancePool::Entry* InstancePool::Find(const GameObject& original) {
    // The cast to const picks the other overload; without it this function would call itself
    // endlessly.
    return const_cast<Entry*>(static_cast<const InstancePool*>(this)->Find(original));
}

const InstancePool::Entry* InstancePool::Find(const GameObject& original) const {
    const Ref<GameObject> key(const_cast<GameObject*>(&original));
    for (const Entry& entry : _instances) {
        if (entry.Template == key) return &entry;
    }
    return nullptr;
}

GameObject& InstancePool::Get(GameObject& original, Platform::DI::DiContainer* container, const Activator& activator) {
    if (Entry* entry = Find(original)) {
        for (const auto& instance : entry->Instances) {
            GameObject* object = instance.Get();
            // A null here is an instance destroyed elsewhere, whose slot remains in the list.
            if (object != nullptr && !object->ActiveSelf()) {
                object->SetActive(true);
                return *object;
            }
        }
    }
    GameObject& created = Create(original, container);
    // Runs between recording and activation, so the callback can prepare the object before it
    // becomes active. Reused instances returned above do not pass through here.
    if (activator) activator(created);
    created.SetActive(true);
    return created;
}

GameObject& InstancePool::Create(GameObject& original, Platform::DI::DiContainer* container) {
    // The copy takes the template's state: deactivated first, it starts inactive and free.
    original.SetActive(false);
    GameObject& created = container != nullptr ? container->InstantiatePrefab(original)
                                               : Platform::Engine::Instantiate(original);
    Entry* entry = Find(original);
    if (entry == nullptr) {
        _instances.push_back(Entry{Ref<GameObject>(original), {}});
        // Growing the vector may move its entries, so the pointer is taken after the push and must
        // not be kept across another one.
        entry = &_instances.back();
    }
    entry->Instances.emplace_back(created);
    return created;
}

int InstancePool::Count(const GameObject& original, bool all) const {
    const Entry* entry = Find(original);
    if (entry == nullptr) return 0;
    int count = 0;
    for (const auto& instance : entry->Instances) {
        // One active and two inactive instances give 3 with all and 2 without.
        const GameObject* object = instance.Get();
        if (object != nullptr && (all || !object->ActiveSelf())) ++count;
    }
    return count;
}

void InstancePool::ReleaseAll() {
    for (const Entry& entry : _instances) {
        for (const auto& instance : entry.Instances) {
            if (GameObject* object = instance.Get()) object->SetActive(false);
        }
    }
}

void InstancePool::DestroyAll() {
    for (const Entry& entry : _instances) {
        for (const auto& instance : entry.Instances) {
            if (GameObject* object = instance.Get()) Platform::Engine::Destroy(object);
        }
    }
    _instances.clear();
}

}  // namespace ORV::Project
