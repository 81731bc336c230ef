/*
 * Drives the talent manager through one frame and ends timed unit states by comparing the frame
 * with the end frames stored on each unit. The clock in the shared context is written first, since
 * the manager's own tick is not given a frame.
 */
#include "battle/talents/testing/talent_frame_points.h"

#include "battle/controllers/battle_manager.h"
#include "battle/logic/battle_context.h"

namespace ORV::Battle::Talents::Testing {

using Logic::BattleUnitStatesE;
using TriggersE = TalentManager::TriggersE;

void TalentFramePoints::RoundFrameTick(std::int32_t frame) {
    _context.Round.Frame = frame;
    _talents.RoundFrameTick();
}

void TalentFramePoints::PrepareUnit(Logic::BattleUnit& unit, std::int32_t frame) {
    unit.TriggerData.Clear();
    if (unit.State == BattleUnitStatesE::Talent && frame > unit.LastTalentFrame) {
        // A talent that ends during a battle cry falls back to the cry. With LastTalentFrame 10
        // and LastBattleCryFrame 15, frame 10 keeps Talent, frame 11 gives BattleCry and frame 16
        // gives Idle.
        unit.SetState(frame <= unit.LastBattleCryFrame ? BattleUnitStatesE::BattleCry : BattleUnitStatesE::Idle, frame);
    } else if (unit.State == BattleUnitStatesE::BattleCry && frame > unit.LastBattleCryFrame) {
        unit.SetState(BattleUnitStatesE::Idle, frame);
    }
}

void TalentFramePoints::PostProcessUnit(Logic::BattleUnit& unit, std::int32_t frame) {
    if (unit.State == BattleUnitStatesE::Dead || frame < unit.StartFightFrame || !_talents.CanUseTalent(unit)) return;
    _talents.TryCast(TriggersE::ByCooldown, unit);
    _talents.TryCast(TriggersE::OnTick, unit);
    _talents.TryCast(TriggersE::StartMoving, unit);
}

void TalentFramePoints::AfterUnits(std::int32_t frame) {
    // Deaths are settled for the whole list before the second loop, so a unit at zero Hp casts no
    // cry or fight start. The Dead state set here also keeps a later frame from reporting the same
    // death again.
    for (std::size_t i = 0; i < _manager.Units.size(); ++i) {
        Logic::BattleUnit* unit = _manager.Get(_manager.Units[i]);
        if (unit == nullptr || unit->State == BattleUnitStatesE::Dead || unit->Hp > 0) continue;
        unit->SetState(BattleUnitStatesE::Dead, frame);
        _talents.OnBattleUnitDead(*unit);
    }
    for (std::size_t i = 0; i < _manager.Units.size(); ++i) {
        Logic::BattleUnit* unit = _manager.Get(_manager.Units[i]);
        if (unit == nullptr || unit->State == BattleUnitStatesE::Dead) continue;
        if (unit->StartBattleCryFrame == frame) {
            _talents.TryCast(TriggersE::BattleCry, *unit);
        } else if (unit->StartFightFrame == frame) {
            _talents.TryCast(TriggersE::FightStart, *unit);
        }
    }
}

}  // namespace ORV::Battle::Talents::Testing
