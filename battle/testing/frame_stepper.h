#pragma once
// Drives the buff points of a round frame over the battle's unit list until the frame loop
// exists: every unit's buffs tick, then every unit applies its buff changes, then the units
// spawned during the frame join the list. Frames count from 0. With talent points set, the
// frame also runs the round's waiting actions first, each unit's prepare step before and its
// trigger step after its tick, and the death and battle-cry checks before the buff changes.

#include <cstdint>
#include <vector>

#include "battle/controllers/battle_manager.h"

namespace ORV::Battle::Testing {

// The talent engine's places in the frame step (the talents folder implements it).
class IFrameTalentPoints {
public:
    virtual ~IFrameTalentPoints() = default;
    // Frame start: the round clock reads `frame`, then the due waiting actions run.
    virtual void RoundFrameTick(std::int32_t frame) = 0;
    virtual void PrepareUnit(Logic::BattleUnit& unit, std::int32_t frame) = 0;
    virtual void PostProcessUnit(Logic::BattleUnit& unit, std::int32_t frame) = 0;
    // The death check of every unit, then the battle cries and fight starts due on the frame.
    virtual void AfterUnits(std::int32_t frame) = 0;
};

class FrameStepper {
public:
    explicit FrameStepper(Logic::BattleManager& manager) : _manager(manager) {}

    // Runs the current frame and moves to the next.
    void Step() {
        if (Talents != nullptr) {
            Talents->RoundFrameTick(_frame);
            for (std::size_t i = 0; i < _manager.Units.size(); ++i) {
                if (Logic::BattleUnit* unit = _manager.Get(_manager.Units[i])) Talents->PrepareUnit(*unit, _frame);
            }
        }
        for (std::size_t i = 0; i < _manager.Units.size(); ++i) {
            Logic::BattleUnit* unit = _manager.Get(_manager.Units[i]);
            if (unit == nullptr) continue;
            if (Talents != nullptr) Talents->PostProcessUnit(*unit, _frame);
            unit->BuffHolder().Tick(_frame);
        }
        if (Talents != nullptr) Talents->AfterUnits(_frame);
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
    IFrameTalentPoints* Talents = nullptr;

private:
    Logic::BattleManager& _manager;
    std::int32_t _frame = 0;
};

}  // namespace ORV::Battle::Testing
