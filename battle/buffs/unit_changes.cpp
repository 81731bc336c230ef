/*
 * Effects that change the unit holding the buff: its side, bullet, running speed, open channels or
 * place on the field, plus a plain damage factor. Each works out or applies its change in the
 * constructor, Activate or Tick and takes it back in Deactivate, except the unit switch, which is
 * done once. Changes that can overlap are stored on the unit under the effect's Number, so that an
 * effect removes its own entry and leaves others alone. Overlapping charms instead share one
 * record of the unit's original side, and delayed work refers to units by handle.
 */
#include "battle/buffs/unit_changes.h"

#include <algorithm>
#include <cmath>

#include "battle/buffs/buff_holder.h"
#include "battle/buffs/effect_utils.h"
#include "battle/buffs/round_frame_waiter.h"
#include "battle/buffs/unit_move.h"
#include "battle/controllers/battle_manager.h"
#include "battle/grid/slot_manager.h"
#include "battle/logic/battle_context.h"
#include "battle/logic/frames.h"
#include "battle/targeting/battle_target_manager.h"
#include "battle/units/battle_unit.h"
#include "data/tables/card_tables.h"
#include "platform/math/mathf.h"

namespace ORV::Battle::Talents::Effects {
namespace {

using Platform::Math::Mathf;
using Channel = Logic::BattleUnitChannelsE;

// Called after the side and direction fields are written, so that the view is refreshed from the
// new values.
void ShowSide(Logic::BattleUnit& unit) {
    unit.ShowSide();
    unit.UpdateWalkAnimation();
}

}  // namespace

namespace Custom {

// Works out the side the charm will give; Activate writes it to the unit. An active older charm is
// found first, its record of the unit's original side is taken over, and its buff is removed, so
// charms replace one another and do not stack.
CharmEffect::CharmEffect(const Records::CharmEffectInfo&, IBuff& buff, const BuffServices& services)
    : EffectBase(buff, services) {
    Logic::BattleUnit* target = Target();
    if (target == nullptr) return;
    std::shared_ptr<OwnSide> older;
    if (auto* holder = dynamic_cast<BuffHolder*>(&target->BuffHolder())) {
        for (IBuff* held : holder->Buffs()) {
            bool charms = false;
            for (const auto& effect : held->Effects()) {
                auto* charm = dynamic_cast<CharmEffect*>(effect.get());
                if (charm == nullptr || charm == this || !charm->Active()) continue;
                // The first active charm supplies the record. Buffs with further active charms are
                // still removed.
                if (!older) older = charm->_own;
                charms = true;
            }
            // Done after the loop over the buff's effects, which the removal may destroy. The
            // shared pointer keeps the record alive beyond the old charm.
            if (charms) target->RemoveBuff(*held);
        }
    }
    const bool overlapping = older != nullptr;
    if (overlapping) {
        // While charmed, the unit's own fields may show the charmer's side, so reading them here
        // could save the wrong side as the original.
        _own = std::move(older);
    } else {
        _own = std::make_shared<OwnSide>();
        _own->Team = target->Team;
        _own->Opponent = target->IsOpponent;
        _own->Direction = target->LogicDirection;
        _own->TargetCoords = target->LogicTargetCoords;
    }
    const Logic::BattleUnit* caster = Caster();
    // For example, a Blue unit charmed by Red and then by a Blue caster gets its saved Blue values
    // back.
    const bool ownSide = caster == nullptr || (overlapping && caster->Team == _own->Team);
    if (ownSide) {
        // A charm back to the unit's own side (or one without a caster) hands it its own values.
        _team = _own->Team;
        _opponent = _own->Opponent;
        _direction = _own->Direction;
        _targetCoords = _own->TargetCoords;
        return;
    }
    const std::int32_t rows = services.Context != nullptr ? services.Context->Rows() : 0;
    _team = caster->Team;
    _opponent = caster->IsOpponent;
    _direction = -_own->Direction;
    // Mirrors the target row and keeps the column: with 6 rows, a unit heading for row 5 turns to
    // row 0.
    _targetCoords = Logic::Coords(rows - 1 - _own->TargetCoords.Row, _own->TargetCoords.Col);
}

void CharmEffect::Activate(std::int32_t frame) {
    EffectBase::Activate(frame);
    Logic::BattleUnit* target = Target();
    if (target == nullptr || !_own) return;
    // Marks this charm as the one in force, so that an older charm ending later does not undo it.
    _own->Owner = Number();
    target->Team = _team;
    target->IsOpponent = _opponent;
    target->LogicDirection = _direction;
    target->LogicTargetCoords = _targetCoords;
    target->IsCharmed = true;
    ShowSide(*target);
}

void CharmEffect::Deactivate(bool clear) {
    Logic::BattleUnit* target = Target();
    // Only the charm that last took the unit over may restore it. One that was never activated or
    // has been replaced leaves the unit as it is.
    if (target != nullptr && _own && _own->Owner == Number()) {
        _own->Owner = 0;
        target->Team = _own->Team;
        target->IsOpponent = _own->Opponent;
        target->LogicDirection = _own->Direction;
        // The original row is restored but the column is the current one, since the unit may have
        // changed columns while charmed.
        target->LogicTargetCoords = Logic::Coords(_own->TargetCoords.Row, target->LogicCoords.Col);
        target->IsCharmed = false;
        ShowSide(*target);
    }
    EffectBase::Deactivate(clear);
}

void ChangeBulletEffect::Activate(std::int32_t frame) {
    EffectBase::Activate(frame);
    Logic::BattleUnit* target = Target();
    const auto* data = _info.NewBullet != nullptr ? _info.NewBullet->Data.get() : nullptr;
    if (target == nullptr || data == nullptr) return;
    // Stored by effect number with a priority, so overrides from several buffs can stand side by
    // side. Without bullet data the method returns earlier and adds nothing.
    target->OverrideBullet.Add(Number(), {data->Bullet(), data->Priority});
}

void ChangeBulletEffect::Deactivate(bool clear) {
    if (Logic::BattleUnit* target = Target()) target->OverrideBullet.Remove(Number());
    EffectBase::Deactivate(clear);
}

RunOnMovingEffect::RunOnMovingEffect(const Records::RunOnMovingEffectInfo& info, IBuff& buff,
                                     const BuffServices& services)
    : EffectBase(buff, services), _info(info) {
    // Read once, when the buff is made; a later battle cry does not move the start of the
    // acceleration.
    if (const Logic::BattleUnit* target = Target()) _lastBattleCryFrame = target->LastBattleCryFrame;
}

void RunOnMovingEffect::Activate(std::int32_t frame) {
    EffectBase::Activate(frame);
    _needStopRunningOnNextTick = false;
    Logic::BattleUnit* target = Target();
    // A nonzero id means the effect is already listening, so a second Activate does not subscribe
    // twice.
    if (target == nullptr || _subscription != 0) return;
    _subscription = target->AttackEnemyEvent.Subscribe(
        [this](Logic::BattleUnit&, Logic::UnitHandle) { _needStopRunningOnNextTick = true; });
}

void RunOnMovingEffect::Deactivate(bool clear) {
    if (Logic::BattleUnit* target = Target(); target != nullptr && _subscription != 0) {
        target->AttackEnemyEvent.Unsubscribe(_subscription);
    }
    _subscription = 0;
    EffectBase::Deactivate(clear);
}

void RunOnMovingEffect::Tick(std::int32_t frame) {
    const Logic::BattleUnit* target = Target();
    if (target == nullptr) return;
    if (target->IsWalking()) {
        // Acceleration counts from the later of the walk's start and the battle cry. With a walk
        // from frame 100, a cry at 110 and 20 frames of acceleration, frame 115 gives t = 5 / 20 =
        // 0.25, so a factor of 2 yields a speed of 1.25; frame 130 reaches full speed.
        const std::int32_t start = std::max(target->StartWalkingFrame, _lastBattleCryFrame);
        const float duration = std::isfinite(_info.AccelerateDuration) ? _info.AccelerateDuration : 0.0f;
        const float frames = duration / Logic::FrameDuration;
        // No acceleration time (or a bad one) is full speed at once, never 0 / 0.
        const float t = frames > 0 ? Mathf::Clamp01(static_cast<float>(frame - start) / frames) : 1.0f;
        _speedModifier = Mathf::Lerp(1.0f, EffectUtils::Factor(_info.Modifier), t);
        // Exact comparison works because the clamp gives exactly 1 at the top. When the unit is
        // not walking, both values keep their last state.
        _running = t == 1.0f;
    }
    // Comes after the walking part so that an attack wins over the speed just computed. It lasts
    // one tick: the next walking tick computes the speed afresh from the same start.
    if (_needStopRunningOnNextTick) {
        _speedModifier = 1;
        _running = false;
        _needStopRunningOnNextTick = false;
    }
}

// Alone means no other unit card of the same team passes the filter in this column. Without a
// target or a target manager the answer is false, so the unit counts as accompanied.
bool RobogolemEffect::IsAlone() const {
    static constexpr ServerData::CardType CardTypes[] = {ServerData::CardType::Unit};
    const Logic::BattleUnit* target = Target();
    if (target == nullptr || Services().Targets == nullptr) return false;
    Logic::UnitFilterCriteria criteria;
    criteria.Exclude = target;
    criteria.Team = target->Team;
    criteria.CardTypes = CardTypes;
    criteria.Col = target->LogicCoords.Col;
    Logic::UnitList found;
    Services().Targets->Filter(found, criteria);
    return found.empty();
}

void RobogolemEffect::Close(Logic::BattleUnit& unit) const {
    // Entered under this effect's number, so reopening lifts these two blocks and not those of
    // other effects.
    unit.AddChannelDisabler(Channel::Walk, Number());
    unit.AddChannelDisabler(Channel::AttackOwner, Number());
    const auto* idle = _info.AloneIdleAnimation != nullptr ? _info.AloneIdleAnimation->Data.get() : nullptr;
    if (idle != nullptr) unit.IdleAnimation.Add(Number(), {idle->Animation, idle->Priority});
}

void RobogolemEffect::CancelReopen() {
    // A reopening left over from an earlier change would otherwise unblock a unit that has been
    // closed again, or act after the buff has ended.
    if (_pendingReopen != 0 && Services().Waiter != nullptr) Services().Waiter->CancelPending(_pendingReopen);
    _pendingReopen = 0;
}

void RobogolemEffect::Activate(std::int32_t frame) {
    EffectBase::Activate(frame);
    Logic::BattleUnit* target = Target();
    if (target == nullptr) return;
    // Remembered so that the first check in Tick reacts to a change and not to the starting state.
    _alone = IsAlone();
    if (*_alone) Close(*target);
    target->UpdateWalkAnimation();
}

void RobogolemEffect::Tick(std::int32_t frame) {
    EffectBase::Tick(frame);
    Logic::BattleUnit* target = Target();
    // Company is checked on every tenth frame, so a companion lost on frame 41 is noticed on frame
    // 50.
    if (target == nullptr || frame % 10 != 0) return;
    const bool alone = IsAlone();
    if (_alone && *_alone == alone) return;
    CancelReopen();
    if (alone) {
        Close(*target);
        if (!_info.AloneAnimation.empty()) (void)target->View().PlayOnce(_info.AloneAnimation, 0);
    } else {
        // The closed idle pose goes at once, but the channels stay blocked until the accompany
        // animation has played out.
        target->IdleAnimation.Remove(Number());
        if (!_info.AccompaneAnimation.empty()) {
            (void)target->View().PlayOnce(_info.AccompaneAnimation, 0);
            // The wait is the animation's length from the skeleton data, the same on every client.
            const Logic::UnitHandle unit = target->Self;
            const Logic::BattleManager* manager = Services().Manager;
            const std::uint32_t owner = Number();
            // Captures a handle and plain values instead of this, because the effect may be gone
            // when the action runs. A unit that no longer resolves is skipped.
            auto reopen = [manager, unit, owner] {
                Logic::BattleUnit* golem = manager != nullptr ? manager->Get(unit) : nullptr;
                if (golem == nullptr) return;
                golem->RemoveChannelDisabler(Channel::Walk, owner);
                golem->RemoveChannelDisabler(Channel::AttackOwner, owner);
            };
            if (Services().Waiter != nullptr) {
                PendingAction action;
                action.Frame = EffectUtils::AddFrames(
                    frame, Logic::SecondsToFrames(target->SkeletonSeconds(_info.AccompaneAnimation)));
                action.Kind = PendingKind::GolemReopen;
                action.Caster = unit;
                action.Run = reopen;
                // A waiter can run an action that is already due inside this call and return 0, as
                // SteppedWaiter does; that reads as nothing pending.
                _pendingReopen = Services().Waiter->WaitRoundFrame(std::move(action));
            } else {
                // With no waiter there is nothing to time the delay, so the channels open at once.
                reopen();
            }
        }
    }
    target->UpdateWalkAnimation();
    _alone = alone;
}

void RobogolemEffect::Deactivate(bool clear) {
    // Cancelled first; the lines below then lift the blocks themselves, whether or not the
    // reopening had run.
    CancelReopen();
    if (Logic::BattleUnit* target = Target()) {
        target->RemoveChannelDisabler(Channel::Walk, Number());
        target->RemoveChannelDisabler(Channel::AttackOwner, Number());
        target->IdleAnimation.Remove(Number());
    }
    EffectBase::Deactivate(clear);
}

void SwitchUnitsEffect::Activate(std::int32_t frame) {
    EffectBase::Activate(frame);
    const BuffServices& s = Services();
    Logic::BattleUnit* self = Target();
    // Teleport uses the slots and the context without checking them, so they are tested here
    // before any unit moves.
    if (self == nullptr || s.Targets == nullptr || s.Slots == nullptr || s.Context == nullptr || s.Manager == nullptr ||
        _info.UnitsCount <= 0) {
        return;
    }
    auto select = [&](const Records::SwitchUnitsEffectInfo::SwitchUnitInfo* side, Logic::UnitList& units) {
        // A side that is not set leaves its list empty, so no pairs are formed and nobody moves. A
        // missing filter or sort falls back to All or None.
        if (side == nullptr) return;
        const auto* filter = side->TargetFilter.get();
        const auto* sort = side->TargetSort.get();
        s.Targets->SetTargets(
            filter != nullptr ? filter->TargetFilterType() : ServerData::TargetFilters::TargetFilterE::All, filter,
            side->TargetPredicates, sort != nullptr ? sort->TargetSortType() : ServerData::TargetSorts::TargetSortE::None,
            sort, _info.UnitsCount, *self, nullptr, units);
    };
    Logic::UnitList first;
    Logic::UnitList second;
    select(_info.FirstUnits.get(), first);
    select(_info.SecondUnits.get(), second);
    // Handles: a column change answered by a talent may change the battle's lists.
    std::vector<std::pair<Logic::UnitHandle, Logic::UnitHandle>> pairs;
    // Pairs stop at the shorter list: three units against two make two swaps. A unit picked on
    // both sides at the same index is left where it is.
    for (std::size_t i = 0; i < std::min(first.size(), second.size()); ++i) {
        if (first[i] != second[i]) pairs.emplace_back(first[i]->Self, second[i]->Self);
    }
    for (const auto& [ha, hb] : pairs) {
        Logic::BattleUnit* a = s.Manager->Get(ha);
        Logic::BattleUnit* b = s.Manager->Get(hb);
        if (a == nullptr || b == nullptr) continue;
        // Saved before the first move, since the second unit needs the place the first one is
        // about to leave.
        const Platform::Math::Vector3 p = a->LogicPosition;
        Teleport(*a, b->LogicPosition);
        // Looked up again because moving the first unit may have removed the second; in that case
        // the first keeps its new place.
        if ((b = s.Manager->Get(hb)) != nullptr) Teleport(*b, p);
    }
}

void SwitchUnitsEffect::Teleport(Logic::BattleUnit& unit, Platform::Math::Vector3 position) const {
    // The opponent flag depends on the client, so it chooses only the visual effect; the move
    // below does not use it.
    const std::string& fx = unit.IsOpponent ? _info.EnemyFx : _info.AllyFx;
    if (!fx.empty()) unit.AddFx(fx, Number(), 0.0f);
    const BuffServices& s = Services();
    // The cell is worked out from the position, so the unit's logical cell and its exact place
    // change together.
    MoveUnitTo(unit, FieldCellAt(*s.Slots, *s.Context, position), position, *s.Slots);
}

}  // namespace Custom

namespace Modifiers {

// Holds no state of its own: the factor is worked out from the row's modifier on each call,
// through the same helper that RunOnMovingEffect uses.
float DamageModifierEffect::GetDamageModifier() const { return EffectUtils::Factor(_info.Modifier); }

}  // namespace Modifiers
}  // namespace ORV::Battle::Talents::Effects
