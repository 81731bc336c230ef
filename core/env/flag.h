#pragma once
// A flag held by several owners at once: set while at least one owner that still exists holds
// it (the sound controller mutes while any of several owners asks). Engine objects are held
// weakly and stop counting once destroyed; other owners are compared by address. Main thread.

#include <memory>
#include <type_traits>
#include <vector>

#include "platform/engine/object.h"

namespace ORV::Project {

class Flag {
public:
    // First drops every owner that is a destroyed engine object.
    bool IsSet();

    template <class T>
    void Add(const T* owner) {
        if (owner == nullptr || Contains(MakeOwner(owner))) return;
        _objects.push_back(MakeOwner(owner));
    }
    template <class T>
    void Remove(const T* owner) {
        if (owner == nullptr) return;
        RemoveOwner(MakeOwner(owner));
    }
    template <class T>
    void Toggle(const T* owner, bool value) {
        if (value) {
            Add(owner);
        } else {
            Remove(owner);
        }
    }
    void Reset() { _objects.clear(); }

private:
    struct Owner {
        const void* Address = nullptr;
        // Set for engine objects, which are told apart by identity even after their memory is reused.
        std::weak_ptr<const Platform::Engine::Object> EngineObject;
        bool IsEngineObject = false;
    };

    template <class T>
    static Owner MakeOwner(const T* owner) {
        Owner o;
        o.Address = static_cast<const void*>(owner);
        if constexpr (std::is_base_of_v<Platform::Engine::Object, T>) {
            o.IsEngineObject = true;
            o.EngineObject = static_cast<const Platform::Engine::Object*>(owner)->weak_from_this();
        }
        return o;
    }
    static bool Same(const Owner& a, const Owner& b);
    bool Contains(const Owner& owner) const;
    void RemoveOwner(const Owner& owner);

    std::vector<Owner> _objects;
};

}  // namespace ORV::Project
