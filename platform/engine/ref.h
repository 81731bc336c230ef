#pragma once
// A weak reference to an engine object: empty once the object is destroyed (at once for
// DestroyImmediate, at the end of the frame for Destroy), never dangling. This is what fields
// that point at other scene objects hold.

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <type_traits>

#include "platform/engine/object.h"

namespace Platform::Engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (object != nullptr) {
            _ptr = std::static_pointer_cast<T>(
                std::const_pointer_cast<Object>(static_cast<const Object*>(object)->shared_from_this()));
        }
    }
    Ref(T& object) : Ref(&object) {}
    template <class U>
        requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
    Ref(const Ref<U>& other) : _ptr(other.Weak()) {}

    // The object while it is alive, else nullptr.
    T* Get() const {
        auto p = _ptr.lock();
        return p && !p->IsDestroyed() ? p.get() : nullptr;
    }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return &**this; }
    T& operator*() const {
        T* p = Get();
        if (p == nullptr) throw std::logic_error("The object has been destroyed but is still being accessed");
        return *p;
    }
    // True when both refer to the same object (or both to none), destroyed or not.
    bool operator==(const Ref& other) const {
        return !_ptr.owner_before(other._ptr) && !other._ptr.owner_before(_ptr);
    }
    void Reset() { _ptr.reset(); }
    const std::weak_ptr<T>& Weak() const { return _ptr; }

private:
    std::weak_ptr<T> _ptr;
};

}  // namespace Platform::Engine
