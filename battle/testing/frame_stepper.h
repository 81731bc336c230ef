#pragma once
// The buff points of a round frame over the battle's unit list, for tests of the buff engine that
// need only that part of a frame: every unit's buffs tick, then every unit applies its buff
// changes, then the units spawned during the frame join the list. Frames count from 0. Whole
// frames run under the frame loop (battle/loop).

#include <cstdint>
#include <vector>

#include "battle/controllers/battle_manager.h"

namespace ORV::Battle::Testing {

class FrameStepper {
public:
    explicit FrameStepper(Logic::BattleManager& manager) : _manager(manager) {}

    // Runs the current frame and moves to the next.
    void Step() {
        for (std::size_t i = 0; i < _manager.Units.size(); ++i) {
            if (Logic::BattleUnit* unit = _manager.Get(_manager.Units[i])) unit->BuffHolder().Tick(_frame);
        }
        for (std::size_t i = 0; i < _manager.Units.size(); ++i) {
            if (Logic::BattleUnit* unit = _manager.Get(_manager.Units[i])) unit->ApplyBuffsChanges(_frame);
        }
        for (Logic::UnitHandle spawned : Spawned) _manager.Units.push_back(spawned);
        Spawned.clear();
        ++_frame;
    }
    void StepTo(std::int32_t frame) {
        while (_frame <= frame) Step();
    }
    std::int32_t Frame() const { return _frame; }

    std::vector<Logic::UnitHandle> Spawned;

private:
    Logic::BattleManager& _manager;
    std::int32_t _frame = 0;
};

}  // namespace ORV::Battle::Testing
