#pragma once
// Owns objects in reusable slots and answers handles to them (see handle.h). Slots are reused
// lowest first, so two clients that free and create in the same order give the same handles.
// Nothing is freed by the views: callers free only at simulation points. Objects are held by
// unique_ptr, or by value (Holder = std::optional<T>) where slots must be reused without the heap.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "battle/logic/handle.h"

namespace ORV::Battle::Logic {

template <class T, class Tag, class Holder = std::unique_ptr<T>>
class SlotArena {
public:
    using HandleType = Handle<Tag>;

    // Puts an object into the lowest free slot.
    HandleType Add(Holder object) {
        std::uint32_t slot = 0;
        if (!_free.empty()) {
            auto lowest = _free.begin();
            for (auto it = _free.begin(); it != _free.end(); ++it) {
                if (*it < *lowest) lowest = it;
            }
            slot = *lowest;
            *lowest = _free.back();
            _free.pop_back();
        } else {
            slot = static_cast<std::uint32_t>(_slots.size());
            _slots.emplace_back();
        }
        _slots[slot].Object = std::move(object);
        return {slot, _slots[slot].Generation};
    }

    T* Get(HandleType handle) const {
        if (handle.IsNone() || handle.Slot >= _slots.size()) return nullptr;
        const auto& entry = _slots[handle.Slot];
        return entry.Generation == handle.Generation && entry.Object ? &*entry.Object : nullptr;
    }

    // Destroys the object and ends every handle to it; a stale handle is ignored.
    bool Free(HandleType handle) {
        if (Get(handle) == nullptr) return false;
        auto& entry = _slots[handle.Slot];
        entry.Object.reset();
        ++entry.Generation;
        _free.push_back(handle.Slot);
        return true;
    }

    std::size_t Capacity() const { return _slots.size(); }
    std::size_t Count() const { return _slots.size() - _free.size(); }

private:
    struct Entry {
        // Mutable: a const arena still hands out its objects, as the unit arena's readers expect.
        mutable Holder Object;
        std::uint32_t Generation = 0;
    };
    std::vector<Entry> _slots;
    std::vector<std::uint32_t> _free;
};

}  // namespace ORV::Battle::Logic
