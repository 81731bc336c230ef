/*
 * Hands out effect slots by index and generation and takes them back from the caller or when a
 * countdown runs out. Slots are added but never removed, so an index stays valid while the
 * generation tells one use of the slot from the next. Both ways back go through Return, which
 * raises the generation and so makes old handles miss in Get. A pointer from Get must not be kept
 * across Register or Take, since either may grow the slot vector and move its contents.
 */
#include "battle/views/fx_pool.h"

#include "platform/engine/time.h"

namespace ORV::Battle::Views {

void FxPool::Register(std::string templateName, float countdown, std::size_t reserve) {
    for (auto& kind : _kinds) {
        // Registering a known template again changes only the countdown of later takes; the
        // reserve is ignored.
        if (kind.Template == templateName) {
            kind.Countdown = countdown;
            return;
        }
    }
    _kinds.push_back({templateName, countdown});
    for (std::size_t i = 0; i < reserve; ++i) {
        Slot slot;
        slot.Fx.Template = templateName;
        _slots.push_back(std::move(slot));
    }
}

bool FxPool::Has(std::string_view templateName) const {
    for (const auto& kind : _kinds) {
        if (kind.Template == templateName) return true;
    }
    return false;
}

FxHandle FxPool::Take(std::string_view templateName) {
    const Kind* kind = nullptr;
    for (const auto& k : _kinds) {
        if (k.Template == templateName) kind = &k;
    }
    if (kind == nullptr) return {};
    std::size_t index = _slots.size();
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        if (!_slots[i].Used && _slots[i].Fx.Template == templateName) {
            index = i;
            break;
        }
    }
    if (index == _slots.size()) {
        Slot slot;
        slot.Fx.Template = kind->Template;
        _slots.push_back(std::move(slot));
    }
    // Bound after the possible push_back, which would leave an earlier reference dangling.
    Slot& slot = _slots[index];
    slot.Used = true;
    slot.Fx.Countdown = kind->Countdown;
    slot.Fx.Scale = {1, 1, 1};
    slot.Fx.Position = {};
    ++_inUse;
    ++_taken;
    return {static_cast<std::uint32_t>(index), slot.Generation};
}

void FxPool::Return(FxHandle handle) {
    // A stale or repeated return stops here, so the in-use count drops once per take.
    if (Get(handle) == nullptr) return;
    Slot& slot = _slots[handle.Index];
    slot.Used = false;
    // Generation 0 means none: skip it when the counter wraps.
    if (++slot.Generation == 0) slot.Generation = 1;
    --_inUse;
}

PooledFx* FxPool::Get(FxHandle handle) {
    if (!handle || handle.Index >= _slots.size()) return nullptr;
    Slot& slot = _slots[handle.Index];
    return slot.Used && slot.Generation == handle.Generation ? &slot.Fx : nullptr;
}

const PooledFx* FxPool::Get(FxHandle handle) const { return const_cast<FxPool*>(this)->Get(handle); }

void FxPool::Advance(float seconds) {
    const float step = seconds > 0 ? seconds : Platform::Engine::Time::DeltaTime();
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        Slot& slot = _slots[i];
        // Below 0 is endless, while a countdown of exactly 0 ends on the next step.
        if (!slot.Used || slot.Fx.Countdown < 0) continue;
        slot.Fx.Countdown -= step;
        if (slot.Fx.Countdown <= 0) Return({static_cast<std::uint32_t>(i), slot.Generation});
    }
}

}  // namespace ORV::Battle::Views
