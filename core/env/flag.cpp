/*
 * Compares and prunes the owners of a flag. Destroyed engine objects leave the list only when
 * IsSet runs, so the list may hold stale entries between calls.
 */
#include "core/env/flag.h"

#include <algorithm>

namespace ORV::Project {

bool Flag::Same(const Owner& a, const Owner& b) {
    if (a.IsEngineObject != b.IsEngineObject) return false;
    if (!a.IsEngineObject) return a.Address == b.Address;
    // Neither ordered before the other means the same control block, a test that works even after
    // the object has expired.
    return !a.EngineObject.owner_before(b.EngineObject) && !b.EngineObject.owner_before(a.EngineObject);
}

bool Flag::Contains(const Owner& owner) const {
    return std::any_of(_objects.begin(), _objects.end(), [&](const Owner& o) { return Same(o, owner); });
}

void Flag::RemoveOwner(const Owner& owner) {
    std::erase_if(_objects, [&](const Owner& o) { return Same(o, owner); });
}

bool Flag::IsSet() {
    std::erase_if(_objects, [](const Owner& o) {
        if (!o.IsEngineObject) return false;
        const auto alive = o.EngineObject.lock();
        // An object may be marked destroyed while shared pointers still keep its memory, so both
        // conditions count.
        return !alive || alive->IsDestroyed();
    });
    return !_objects.empty();
}

}  // namespace ORV::Project
