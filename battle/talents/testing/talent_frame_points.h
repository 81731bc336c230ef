#pragma once
// The talent engine's part of the frame step, for the frame stepper: the round clock and the
// waiting actions at the frame start, the prepare step (trigger facts cleared, the end of the
// talent and battle-cry states), the per-unit triggers after a unit's step, and the death check
// with the battle cries and fight starts due on the frame.

#include <cstdint>

#include "battle/talents/talent_manager.h"
#include "battle/testing/frame_stepper.h"

namespace ORV::Battle::Talents::Testing {

class TalentFramePoints final : public ORV::Battle::Testing::IFrameTalentPoints {
public:
    TalentFramePoints(Logic::BattleContext& context, Logic::BattleManager& manager, TalentManager& talents)
        : _context(context), _manager(manager), _talents(talents) {}

    void RoundFrameTick(std::int32_t frame) override;
    void PrepareUnit(Logic::BattleUnit& unit, std::int32_t frame) override;
    void PostProcessUnit(Logic::BattleUnit& unit, std::int32_t frame) override;
    void AfterUnits(std::int32_t frame) override;

private:
    Logic::BattleContext& _context;
    Logic::BattleManager& _manager;
    TalentManager& _talents;
};

}  // namespace ORV::Battle::Talents::Testing
