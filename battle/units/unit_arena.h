#pragma once
// Where the battle's units live. A unit keeps its slot while anything of the simulation may still
// read it -- dead units included, after their view went back to its pool -- and the slot is freed
// only at a simulation point (a round start, the battle end), the same on every client.

#include <memory>

#include "battle/logic/slot_arena.h"
#include "battle/units/battle_unit.h"
#include "battle/units/unit_handle.h"

namespace ORV::Battle::Logic {

class UnitArena {
public:
    UnitHandle Add(std::unique_ptr<BattleUnit> unit) {
        BattleUnit* raw = unit.get();
        UnitHandle handle = _arena.Add(std::move(unit));
        raw->Self = handle;
        raw->Arena = this;
        return handle;
    }
    BattleUnit* Get(UnitHandle handle) const { return _arena.Get(handle); }
    // Ends the unit; its view must have been released (Dispose) or hidden before.
    bool Free(UnitHandle handle) { return _arena.Free(handle); }
    std::size_t Count() const { return _arena.Count(); }
    std::size_t Capacity() const { return _arena.Capacity(); }

private:
    SlotArena<BattleUnit, UnitTag> _arena;
};

}  // namespace ORV::Battle::Logic
