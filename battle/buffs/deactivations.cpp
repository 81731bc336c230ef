/*
 * Works out each rule's limit when the rule is built and answers on Check whether the buff may
 * end. Polled rules compare the frame or look at the unit, the column or the effects on every
 * Check; event rules return a flag that their handlers set between checks. Those handlers capture
 * the rule itself, so it must be unsubscribed before it is destroyed. Rules that listen on a unit
 * reach it through the buff, which is why Dispose drops the buff pointer only after unsubscribing.
 */
#include "battle/buffs/deactivations.h"

#include <algorithm>
#include <cmath>

#include "battle/buffs/effect_utils.h"
#include "battle/controllers/battle_manager.h"
#include "battle/digest/digest_fields.h"
#include "battle/digest/state_digest.h"
#include "battle/grid/slot_manager.h"
#include "battle/logic/frames.h"
#include "battle/targeting/unit_filter.h"
#include "battle/units/battle_unit.h"
#include "battle/units/unit_arena.h"
#include "core/events/streams.h"
#include "core/events/sync_event.h"

namespace ORV::Battle::Talents::Effects::Deactivations {
namespace {

// Read while a rule is being built, so a caster that levels up or leaves later does not change the
// limit. With no caster the level counts as 0.
std::int32_t CasterLevel(const IBuff& buff) {
    const Logic::BattleUnit* caster = buff.Caster();
    return caster != nullptr ? caster->LevelIndex : 0;
}

}  // namespace

ByDurationDeactivation::ByDurationDeactivation(const Conf::DeactDurationInfo& info, IBuff& buff,
                                               const BuffServices&) {
    // Clamped after the level scaling, so a modifier that drives the value below zero gives no
    // time at all instead of a target frame before the start.
    float seconds = EffectUtils::NonNegative(EffectUtils::GetModValue(info.Duration, CasterLevel(buff), info.LevelMod));
    std::int32_t start = buff.StartFrame();
    _targetFrame = EffectUtils::AddFrames(start, Logic::SecondsToFrames(seconds));
    const Logic::BattleUnit* target = buff.Target();
    // A buff applied before the cry is over gets the rest of the cry on top: start 0, cry frame 30
    // and a target of 59 give 89. With start 40 and cry frame 30 nothing is added, and
    // WithBattleCry keeps the cry inside the duration.
    if (!info.WithBattleCry && target != nullptr && start < target->LastBattleCryFrame) {
        _targetFrame = EffectUtils::AddFrames(_targetFrame, target->LastBattleCryFrame - start);
    }
}

ByReachedDistanceDeactivation::ByReachedDistanceDeactivation(const Conf::DeactDistanceInfo& info, IBuff& buff,
                                                             const BuffServices& services)
    : _buff(&buff) {
    float cells = EffectUtils::NonNegative(EffectUtils::GetModValue(info.Distance, CasterLevel(buff), info.LevelMod));
    // The row gives the distance in cells and Check measures in logic units: 2 cells of height 1.5
    // make 3 units. Without a slot manager a cell counts as one unit.
    float cellHeight = services.Slots != nullptr ? services.Slots->SlotHeight() : 1.0f;
    _trackDistance = cells * cellHeight;
    // Travel counts from where the target stands now. Without a target the position stays zero,
    // and Check returns before using it as long as there is none.
    if (const Logic::BattleUnit* target = buff.Target()) _lastTrackPosition = target->LogicPosition;
}

bool ByReachedDistanceDeactivation::Check(std::int32_t) {
    const Logic::BattleUnit* unit = _buff != nullptr ? _buff->Target() : nullptr;
    // With the target gone, or after Dispose, nothing can be measured any more, so the buff may
    // end.
    if (unit == nullptr) return true;
    Platform::Math::Vector3 d = unit->LogicPosition - _lastTrackPosition;
    // Adds up the path, not the distance from the start: one unit up and one back count as 2.
    // Movement between two checks counts as one straight piece.
    _distance = _distance + std::sqrt(d.X * d.X + d.Y * d.Y + d.Z * d.Z);
    _lastTrackPosition = unit->LogicPosition;
    if (_distance >= _trackDistance) return true;
    // A unit already attacking the castle ends the buff even with distance left to go.
    return unit->IsAttackingCastle();
}

ByAttackDeactivation::ByAttackDeactivation(const Conf::DeactAttackInfo& info, IBuff& buff, const BuffServices&)
    : _buff(&buff), _trackAttacksCount(info.AttackCount) {
    if (Logic::BattleUnit* unit = buff.Target()) {
        // With a count of 2 the first impact lowers it to 1 and the second passes, so the test for
        // 1 has to come before the countdown.
        _listener = unit->AttackImpactEvent.Subscribe([this](Logic::BattleUnit&) {
            if (_result) return;
            if (_trackAttacksCount == 1) {
                // Set before Dispose, which drops the buff pointer only while the result is still
                // false. The flag outlives the subscription, so the next Check can still read it.
                _result = true;
                Dispose();
                return;
            }
            // Counted down towards 1; a count of 0 or less never passes.
            if (_trackAttacksCount > 1) --_trackAttacksCount;
        });
    }
}

Logic::BattleUnit* ByAttackDeactivation::Unit() const { return _buff != nullptr ? _buff->Target() : nullptr; }

// A zero _listener means nothing is subscribed, so a second call, such as the one from the
// destructor, does not touch the unit again. If the target has left there is nothing to
// unsubscribe from and the number is just cleared.
void ByAttackDeactivation::Dispose() {
    if (_listener != 0) {
        if (Logic::BattleUnit* unit = Unit()) unit->AttackImpactEvent.Unsubscribe(_listener);
        _listener = 0;
    }
    if (!_result) _buff = nullptr;
}

OnAttackedDeactivation::OnAttackedDeactivation(const Conf::DeactOnAttackedInfo& info, IBuff& buff,
                                               const BuffServices&)
    : _buff(&buff) {
    float sum = EffectUtils::NonNegative(
        EffectUtils::GetModValue(static_cast<float>(info.DamageSum), CasterLevel(buff), info.LevelMod));
    // Rounded down, so a scaled sum of 30.9 is reached by 30 damage. The target is compared only
    // inside the handler: a sum of 0 does not pass by itself but waits for the first damage event,
    // even one of 0 damage.
    _damageTarget = Platform::Math::Mathf::FloorToInt(sum);
    if (Logic::BattleUnit* unit = buff.Target()) {
        _listener = unit->TakeDamageEvent.Subscribe([this](Logic::BattleUnit&, const Logic::BattleUnit&, std::int32_t damage) {
            // Summed in 64 bits: a long fight of large hits must not wrap back below the target.
            _damageValue += std::max<std::int64_t>(0, damage);
            if (_damageValue >= _damageTarget) _result = true;
        });
    }
}

void OnAttackedDeactivation::Dispose() {
    // Does not make the rule pass, since Check reads only _result.
    _damageTarget = 0;
    if (_listener != 0 && _buff != nullptr) {
        if (Logic::BattleUnit* unit = _buff->Target()) unit->TakeDamageEvent.Unsubscribe(_listener);
    }
    _listener = 0;
    _buff = nullptr;
}

OnStateChangedDeactivation::OnStateChangedDeactivation(const Conf::DeactOnStateChangedInfo& info, IBuff& buff,
                                                       const BuffServices&)
    : _info(info), _buff(&buff) {
    if (Logic::BattleUnit* unit = buff.Target()) {
        _listener = unit->StateChangeEvent.Subscribe(
            [this](Logic::BattleUnit& changed, Logic::BattleUnitStatesE previous) { OnChange(changed, previous); });
    }
}

void OnStateChangedDeactivation::OnChange(const Logic::BattleUnit& unit, Logic::BattleUnitStatesE previous) {
    // Once matched the result stays: without this return a later change that fits neither list
    // would set it back to false.
    if (_result) return;
    auto matches = [](const auto& list, Logic::BattleUnitStatesE state) {
        for (const auto& entry : list) {
            if (entry == nullptr) continue;
            // The content enum and the battle enum are matched by number, so their values must
            // stay equal.
            auto value = static_cast<Logic::BattleUnitStatesE>(static_cast<std::int32_t>(entry->Data->State));
            if (value == Logic::BattleUnitStatesE::Any || value == state) return true;
        }
        return false;
    };
    // The unit already holds its new state when the event comes, so InStates is compared with the
    // state entered and OutStates with the one left. An empty list matches nothing.
    _result = matches(_info.InStates, unit.State) || matches(_info.OutStates, previous);
}

void OnStateChangedDeactivation::Dispose() {
    if (_listener != 0 && _buff != nullptr) {
        if (Logic::BattleUnit* unit = _buff->Target()) unit->StateChangeEvent.Unsubscribe(_listener);
    }
    _listener = 0;
    _buff = nullptr;
}

OnCastleDamagedDeactivation::OnCastleDamagedDeactivation(const Conf::DeactOnCastleDamagedInfo& info, IBuff& buff,
                                                         const BuffServices& services)
    : _target(&buff), _enemyCastle(info.EnemyCastle) {
    const Logic::BattleManager* manager = services.Manager;
    _disposable = Modules::Streams::Core::Streams::Subscribe<Logic::BattleUnitDamageInfo>(
        SyncEvent::BattleUnitDamage, [this, manager](const Logic::BattleUnitDamageInfo& hit) {
            // The hub carries the damage of the whole battle. A hit with a Receiver struck a unit;
            // castle hits come without one.
            if (_result || _target == nullptr || hit.Receiver) return;
            if (_enemyCastle) {
                _result = true;
                return;
            }
            const Logic::BattleUnit* target = _target->Target();
            const Logic::BattleUnit* attacker = manager != nullptr ? manager->Get(hit.Attacker) : nullptr;
            // The target's arena is the second place to look when the manager is absent or does
            // not know the handle. An attacker found in neither leaves the rule waiting.
            if (attacker == nullptr && target != nullptr && target->Arena != nullptr) attacker = target->Arena->Get(hit.Attacker);
            // For a Blue target a castle hit by Red passes and one by Blue does not. Without
            // EnemyCastle both units are needed to tell the sides apart.
            if (target != nullptr && attacker != nullptr && attacker->Team != target->Team) _result = true;
        });
}

bool EffectsNotActiveDeactivation::Check(std::int32_t) {
    if (_buff == nullptr) return true;
    // A single active effect holds the buff. With no effects the loop finds none and the rule
    // passes at the first Check, as it does when all are impacts that have already acted.
    for (const auto& effect : _buff->Effects()) {
        if (effect->Active()) return false;
    }
    return true;
}

bool ColumnAccompaniedDeactivation::Check(std::int32_t) {
    const Logic::BattleUnit* unit = _buff != nullptr ? _buff->Target() : nullptr;
    const Logic::BattleManager* manager = _services.Manager;
    // A missing target gives false here, unlike in the distance and walking rules: without a unit
    // there is no column to compare, so this rule does not end the buff.
    if (unit == nullptr || manager == nullptr || _services.Context == nullptr) return false;
    // Matched one by one rather than filtered into a list: the rule is polled every frame.
    const Logic::UnitFilter filter(*manager, *_services.Context);
    Logic::UnitFilterCriteria criteria;
    // Without the exclusion the unit would match its own team and column and end its buff at once.
    criteria.Exclude = unit;
    criteria.Team = unit->Team;
    criteria.Col = unit->LogicCoords.Col;
    for (Logic::UnitHandle handle : manager->Units) {
        const Logic::BattleUnit* other = manager->Get(handle);
        if (other != nullptr && filter.Matches(*other, criteria)) return true;
    }
    return false;
}

bool StopMovingDeactivation::Check(std::int32_t) {
    const Logic::BattleUnit* unit = _buff != nullptr ? _buff->Target() : nullptr;
    if (unit == nullptr) return true;
    // Two phases: the first Check that sees the unit walking only records it, and a later one that
    // finds it standing passes. A unit that has not walked yet therefore keeps the buff.
    if (!_startMoving) {
        _startMoving = unit->IsWalking();
        return false;
    }
    return !unit->IsWalking();
}

void DurationDeactivation::WriteState(Digest::StateDigest& d) const { d.Int("TargetFrame", _targetFrame); }

void ByDurationDeactivation::WriteState(Digest::StateDigest& d) const { d.Int("TargetFrame", _targetFrame); }

// The distance walked and the last position both feed the next Check, so both belong to the state
// along with the limit.
void ByReachedDistanceDeactivation::WriteState(Digest::StateDigest& d) const {
    d.Float("TrackDistance", _trackDistance);
    d.Float("Distance", _distance);
    Digest::DigestVector(d, "LastTrackPosition", _lastTrackPosition);
}

void UnitListenerDeactivation::WriteState(Digest::StateDigest& d) const { d.Bool("Result", _result); }

void ByAttackDeactivation::WriteState(Digest::StateDigest& d) const {
    UnitListenerDeactivation::WriteState(d);
    d.Int("TrackAttacksCount", _trackAttacksCount);
}

void OnAttackedDeactivation::WriteState(Digest::StateDigest& d) const {
    UnitListenerDeactivation::WriteState(d);
    d.Int("DamageTarget", _damageTarget);
    d.Int("DamageValue", _damageValue);
}

void StopMovingDeactivation::WriteState(Digest::StateDigest& d) const { d.Bool("StartMoving", _startMoving); }

}  // namespace ORV::Battle::Talents::Effects::Deactivations
