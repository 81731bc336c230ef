#pragma once
// The base of every engine object (scene objects and their components). A destroyed object stays
// in memory until the end of the frame, flagged as destroyed, so that a reference held across the
// destruction reads as destroyed instead of dangling. Hold `Ref<T>` across frames.

#include <memory>

namespace Platform::Engine {

class Object : public std::enable_shared_from_this<Object> {
public:
    virtual ~Object() = default;
    Object& operator=(const Object&) = delete;

    bool IsDestroyed() const { return _destroyed; }

protected:
    Object() = default;
    // A copy is a new, live object.
    Object(const Object&) : std::enable_shared_from_this<Object>() {}

private:
    friend class GameObject;
    friend class Component;
    bool _destroyed = false;
};

// True for a present object that has not been destroyed.
inline bool IsAlive(const Object* object) { return object != nullptr && !object->IsDestroyed(); }

}  // namespace Platform::Engine
