/*
 * Keeps at most one override per owner and works out the winner lazily. Add and Remove edit the
 * list and mark it dirty; the next GetValue rescans it and caches the winner's index, so further
 * reads cost no scan. The concrete containers pass themselves as Derived and supply, as static
 * functions, what counts as empty, the priority and the value.
 */
#pragma once
// A priority pick among contributions by owners (buffs): the entry of strictly highest priority
// wins, ties keep the one added first, and an entry at the smallest int is never chosen. Owners
// are kept in insertion order, never by address, so every client picks alike.

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace ServerData {
class CardBullets;
}

namespace ORV::Battle::Logic {

template <class Override, class Value, class Derived>
class OverrideContainer {
public:
    using Owner = std::uint32_t;  // the owner's creation number

    void Add(Owner owner, const Override& value) {
        // A second Add by an owner that still has an entry is dropped, not merged, so a changed
        // override needs Remove first. Empty values stay out, so they can't hide the fallback.
        if (Derived::IsEmpty(value) || Find(owner) != _data.end()) return;
        _data.emplace_back(owner, value);
        _dirty = true;
    }
    void Remove(Owner owner) {
        auto it = Find(owner);
        if (it == _data.end()) return;
        _data.erase(it);
        // The erase shifts later entries down, so the cached index may now point at the wrong one.
        _dirty = true;
    }
    void Clear() {
        _data.clear();
        // The index must go with the list: with the dirty flag off, GetValue would otherwise read
        // past an empty vector.
        _current = -1;
        _dirty = false;
    }
    Value GetValue(const Value& fallback) {
        if (_dirty) Recompute();
        return _current < 0 ? fallback : Derived::GetCurrentValue(_data[static_cast<std::size_t>(_current)].second);
    }
    std::size_t Size() const { return _data.size(); }

private:
    auto Find(Owner owner) {
        auto it = _data.begin();
        while (it != _data.end() && it->first != owner) ++it;
        return it;
    }
    void Recompute() {
        _current = -1;
        _dirty = false;
        std::int32_t best = std::numeric_limits<std::int32_t>::min();
        for (std::size_t i = 0; i < _data.size(); ++i) {
            std::int32_t priority = Derived::Priority(_data[i].second);
            // Priorities 5, 7, 7 pick index 1, as the second 7 is not greater.
            if (priority > best) {
                best = priority;
                _current = static_cast<std::ptrdiff_t>(i);
            }
        }
    }

    std::vector<std::pair<Owner, Override>> _data;
    // Index into the list, -1 for no winner; valid only while not dirty.
    std::ptrdiff_t _current = -1;
    bool _dirty = false;
};

struct AnimationOverride {
    std::string Animation;
    std::int32_t Priority = 0;
};

class AnimationOverrideContainer final
    : public OverrideContainer<AnimationOverride, std::string, AnimationOverrideContainer> {
public:
    static std::string GetCurrentValue(const AnimationOverride& value) { return value.Animation; }
    static bool IsEmpty(const AnimationOverride& value) { return value.Animation.empty(); }
    static std::int32_t Priority(const AnimationOverride& value) { return value.Priority; }
};

struct BulletOverride {
    const ServerData::CardBullets* Bullet = nullptr;
    std::int32_t Priority = 0;
};

class BulletOverrideContainer final
    : public OverrideContainer<BulletOverride, const ServerData::CardBullets*, BulletOverrideContainer> {
public:
    static const ServerData::CardBullets* GetCurrentValue(const BulletOverride& value) { return value.Bullet; }
    static bool IsEmpty(const BulletOverride& value) { return value.Bullet == nullptr; }
    static std::int32_t Priority(const BulletOverride& value) { return value.Priority; }
};

}  // namespace ORV::Battle::Logic
