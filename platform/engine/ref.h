#pragma once
// A weak reference to an engine object: empty once the object is destroyed (at once for
// DestroyImmediate, at the end of the frame for Destroy), never dangling. This is what fields
// that point at other scene objects hold. A reference copied along with a template by
// Instantiate points at the copy of its target when the target was copied too (CloneScope).

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "platform/engine/clone_scope.h"
#include "platform/engine/object.h"

namespace Platform::Engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (object != nullptr) {
            _ptr = std::const_pointer_cast<Object>(static_cast<const Object*>(object)->shared_from_this());
        }
        Note();
    }
    Ref(T& object) : Ref(&object) {}
    template <class U>
        requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
    Ref(const Ref<U>& other) : _ptr(other._ptr) {
        Note();
    }
    Ref(const Ref& other) : _ptr(other._ptr) { Note(); }
    Ref(Ref&& other) noexcept : _ptr(std::move(other._ptr)) { Note(); }
    Ref& operator=(const Ref& other) {
        _ptr = other._ptr;
        Note();
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        _ptr = std::move(other._ptr);
        Note();
        return *this;
    }
    ~Ref() {
        if (CloneScope* scope = CloneScope::Current()) scope->Forget(_ptr);
    }

    // The object while it is alive, else nullptr.
    T* Get() const {
        auto p = _ptr.lock();
        return p && !p->IsDestroyed() ? static_cast<T*>(p.get()) : nullptr;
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

private:
    template <class U>
    friend class Ref;

    // Does something only while a template is copied (running out of memory there ends the
    // process, from a move as from anywhere else).
    void Note() noexcept {
        if (CloneScope* scope = CloneScope::Current()) scope->Note(_ptr);
    }

    // Held as the base so that copying and retargeting never need T complete.
    std::weak_ptr<Object> _ptr;
};

}  // namespace Platform::Engine
