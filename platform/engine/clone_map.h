#pragma once
// What Instantiate hands each copy: the template's objects and components mapped to their
// copies, so that a copied reference into the template can be redirected into the copy.
// References to anything outside the template are kept as they are.

#include <unordered_map>

#include "platform/engine/ref.h"

namespace Platform::Engine {

class CloneMap {
public:
    void Add(const Object* original, Object* copy) { _copies[original] = copy; }

    template <class T>
    Ref<T> Remap(const Ref<T>& reference) const {
        T* target = reference.Get();
        if (target == nullptr) return reference;
        auto it = _copies.find(target);
        return it == _copies.end() ? reference : Ref<T>(static_cast<T*>(it->second));
    }
    template <class T>
    T* Remap(T* target) const {
        if (target == nullptr) return nullptr;
        auto it = _copies.find(target);
        return it == _copies.end() ? target : static_cast<T*>(it->second);
    }

private:
    // Looked up only, never iterated: its order can't leak into behaviour.
    std::unordered_map<const Object*, Object*> _copies;
};

}  // namespace Platform::Engine
