/*
 * Turns unit events and round calls into talent casts, and casts into buffs. An event method picks
 * a trigger, TryCast walks the card's talents until one passes CheckTrigger and finds targets, and
 * Cast marks the caster and applies at once or queues the apply in `_pending`. RoundFrameTick runs
 * the queued apply, which resolves handles and checks caster and targets again. Much of the state
 * passed between these steps lives on the unit, so TriggerData and TalentTargets must be written
 * before the step that reads them.
 */
#include "battle/talents/talent_manager.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "battle/buffs/buff_applier.h"
#include "battle/controllers/battle_manager.h"
#include "battle/digest/state_digest.h"
#include "battle/logic/battle_context.h"
#include "battle/logic/frames.h"
#include "battle/targeting/battle_target_manager.h"
#include "data/tables/battle_groups.h"
#include "data/tables/card_buff.h"
#include "data/tables/cards.h"
#include "platform/log/log.h"

namespace ORV::Battle::Talents {
namespace {

using Logic::BattleUnit;
using Logic::BattleUnitStatesE;
using ServerData::CardTalents;

// In frames. The same gap stands before the first group of cries, between groups, and between the
// last cast's end and the fight.
constexpr std::int32_t BattleCryGap = 3;

// Frame sums are made in 64 bits and narrowed here, so a huge duration stops at the int32 limit
// instead of wrapping to a frame long past.
std::int32_t Saturate(std::int64_t frame) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(frame, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

std::int64_t Frames(float seconds) { return Logic::SecondsToFrames(seconds); }

// A battle cry without a priority row sorts after every one that has one.
std::int64_t CryPriority(const CardTalents& talent) {
    constexpr std::int64_t missing = std::numeric_limits<std::int64_t>::min();
    const auto* info = talent.Conf->TriggerAsBattleCry();
    const ServerData::BattleCryPriority* group = info != nullptr ? info->PriorityGroup() : nullptr;
    return group != nullptr ? group->Priority : missing;
}

bool StateMatches(const std::vector<std::shared_ptr<const ServerData::BattleUnitState>>& states,
                  BattleUnitStatesE state) {
    for (const auto& row : states) {
        if (row == nullptr || row->Data == nullptr) continue;
        const auto value = static_cast<std::int32_t>(row->Data->State);
        if (value == static_cast<std::int32_t>(BattleUnitStatesE::Any) || value == static_cast<std::int32_t>(state)) {
            return true;
        }
    }
    return false;
}

}  // namespace

TalentManager::TalentManager(Logic::BattleContext& context, Logic::BattleManager& manager,
                             Logic::BattleTargetManager& targets, Effects::IBuffApplier& applier,
                             Logic::UnitSkeleton skeleton)
    : _context(context), _manager(manager), _targets(targets), _applier(applier), _skeleton(std::move(skeleton)) {}

// The cached lists were filtered with the previous set, so they are dropped. Spans from earlier
// TalentsOf calls are dead after this.
void TalentManager::SetRefusedTalents(std::set<std::int32_t> refused) {
    _refused = std::move(refused);
    _cardTalents.clear();
}

std::int32_t TalentManager::CurrentFrame() const { return _context.Round.Frame; }

// Filters a card's rows once and caches them under the card's address, so units with the same card
// share a list. Adding another card may rehash the map but does not move this vector, so a loop
// over the span survives nested lookups.
std::span<const CardTalents* const> TalentManager::TalentsOf(const BattleUnit& unit) {
    if (unit.Card == nullptr) return {};
    auto it = _cardTalents.find(unit.Card);
    if (it == _cardTalents.end()) {
        std::vector<const CardTalents*> kept;
        for (const CardTalents* talent : unit.Card->Talents()) {
            // A trigger without a variant would read as a battle cry; such a row is refused at load.
            if (talent != nullptr && talent->Conf != nullptr && talent->Conf->Trigger.HasRecord() &&
                !_refused.contains(talent->Id)) {
                kept.push_back(talent);
            }
        }
        it = _cardTalents.emplace(unit.Card, std::move(kept)).first;
    }
    return it->second;
}

bool TalentManager::HasTalent(const BattleUnit& unit, TriggersE trigger) {
    for (const CardTalents* talent : TalentsOf(unit)) {
        if (talent->Conf->TriggersType() == trigger) return true;
    }
    return false;
}

// Cast sets LastTalentFrame to one past the cast's end and the comparison is strict: a cast from
// frame 10 to 39 stores 40, so frame 41 is the first that passes.
bool TalentManager::CanUseTalent(const BattleUnit& unit) {
    return unit.IsChannelAllow(Logic::BattleUnitChannelsE::TalentOwner) && unit.LastTalentFrame < CurrentFrame() &&
           unit.ActiveTalent == nullptr && !TalentsOf(unit).empty();
}

// Tells whether the talent has this trigger and its condition holds now. It is not a pure
// question: the ByCooldown case counts the timer down, so an extra call makes the talent ready
// sooner.
bool TalentManager::CheckTrigger(TriggersE trigger, const CardTalents& talent, BattleUnit& caster,
                                 const Effects::BuffContext* context) {
    const auto& conf = *talent.Conf;
    if (trigger != conf.TriggersType()) return false;
    switch (trigger) {
        case TriggersE::BattleCry:
        case TriggersE::FightStart:
        case TriggersE::ColumnAlone:
            return true;
        case TriggersE::OnDamageEnemy: {
            const auto* info = conf.TriggerAsOnDamageEnemy();
            if (info == nullptr) return false;
            if (info->AttackNumber <= 0) return true;
            // Counts hits on the last enemy, so LastEnemy must be stored before the check. With
            // AttackNumber 3, hits 3, 6 and 9 fire if Loop is set, otherwise just hit 3.
            const std::int32_t n = caster.GetAttackNumber(caster.TriggerData.LastEnemy);
            return info->Loop ? n % info->AttackNumber == 0 : n == info->AttackNumber;
        }
        case TriggersE::ByCooldown:
            for (auto& [row, data] : caster.TalentCooldowns) {
                if (row != &talent) continue;
                if (data.Limit < 1) return false;
                // One check takes one frame off. At or below zero the timer stays put until Cast
                // resets it, so a talent that found no target is tried again without a new wait.
                // TryCast returns earlier while the unit cannot use talents, and the timer then
                // stands still.
                if (data.Timer > 0) data.Timer -= Logic::FrameDuration;
                return !(data.Timer > 0);
            }
            return false;
        case TriggersE::DamageEnemyOnRun:
            return caster.IsRunning;
        case TriggersE::StartMoving:
            return caster.IsWalking();
        case TriggersE::OnTick: {
            const auto* info = conf.TriggerAsOnTick();
            // A missing or non-positive multiple becomes 10, which also keeps the modulo from
            // dividing by zero. Frame 0 passes for any multiple.
            const std::int32_t multiple = info != nullptr && info->MultipleFrame > 0 ? info->MultipleFrame : 10;
            return CurrentFrame() % multiple == 0;
        }
        case TriggersE::OnCollision:
            return !caster.NewCollisions.empty();
        case TriggersE::OnDeath:
            return caster.Hp < 1;
        case TriggersE::OnSubunitDeath: {
            const auto* info = conf.TriggerAsOnSubunitDeath();
            if (info == nullptr) return false;
            for (const auto& entry : info->Data) {
                // Equality, not a threshold: a count that is jumped over does not fire later.
                if (entry != nullptr && entry->Count == caster.TriggerData.SubUnitDeathCount) return true;
            }
            return false;
        }
        case TriggersE::OnStateChanged: {
            const auto* info = conf.TriggerAsOnStateChanged();
            if (info == nullptr) return false;
            return StateMatches(info->InStates, caster.State) || StateMatches(info->OutStates, caster.TriggerData.LastState);
        }
        case TriggersE::OnCastleDamaged: {
            const auto* info = conf.TriggerAsOnCastleDamaged();
            const BattleUnit* interactor = context != nullptr ? _manager.Get(context->Interactor) : nullptr;
            if (info == nullptr || interactor == nullptr) return false;
            // With EnemyCastle set the interactor must be on the caster's team, otherwise on
            // another. Without a resolved interactor there is no team to compare.
            return info->EnemyCastle ? interactor->Team == caster.Team : interactor->Team != caster.Team;
        }
        case TriggersE::PreAttackImpact:
            // Such a talent is applied inside Cast, within the same call; one with a duration or
            // delay would reach past the moment of the trigger.
            if (talent.CastDuration <= 0 && talent.CastApplyDelay <= 0) return true;
            _warnings.Warn(&talent, [&] {
                return "#" + caster.View().GetCode() + "# BeforeAttackImpact talent " + talent.Title +
                       " has CastApplyDelay > 0";
            });
            return false;
    }
    return false;
}

bool TalentManager::TryCast(TriggersE trigger, BattleUnit& caster, const ContextPtr& context) {
    return TryCast(TalentsOf(caster), trigger, caster, context);
}

// The first talent in list order that passes its trigger and finds targets ends the loop, so
// cooldown talents after it are not counted down by this call. The list is taken as given: refused
// rows are filtered by TalentsOf, not here.
bool TalentManager::TryCast(std::span<const CardTalents* const> talents, TriggersE trigger, BattleUnit& caster,
                            const ContextPtr& context) {
    if (!CanUseTalent(caster)) return false;
    for (const CardTalents* talent : talents) {
        if (talent == nullptr || talent->Conf == nullptr) continue;
        if (CheckTrigger(trigger, *talent, caster, context.get()) && TryCastInternal(*talent, caster, context)) {
            return true;
        }
    }
    return false;
}

bool TalentManager::TryCast(const CardTalents& talent, BattleUnit& caster, const ContextPtr& context) {
    // This row was handed in directly and did not pass through TalentsOf, so the refused set is
    // asked here.
    if (talent.Conf == nullptr || _refused.contains(talent.Id) || !CanUseTalent(caster)) return false;
    return CheckTrigger(talent.Conf->TriggersType(), talent, caster, context.get()) &&
           TryCastInternal(talent, caster, context);
}

// Targets are gathered in a borrowed list first, so a failed search leaves the caster's earlier
// TalentTargets alone. They are stored as handles because a target may be gone by the apply. The
// last argument of the checks is false here and true in ApplyCast.
bool TalentManager::TryCastInternal(const CardTalents& talent, BattleUnit& caster, const ContextPtr& context) {
    if (!_targets.CheckCaster(talent, caster, context.get(), false)) return false;
    auto list = _lists.Borrow();
    if (!_targets.SetTalentTargets(talent, caster, context.get(), *list, false)) return false;
    caster.TalentTargets.clear();
    for (BattleUnit* target : *list) caster.TalentTargets.push_back(target->Self);
    Cast(talent, caster, context);
    return true;
}

// Expects TalentTargets to be filled. Started on frame 10 with a 12-frame delay and a 29-frame
// duration, the cast applies on frame 22, ends on 39 and sets LastTalentFrame to 40.
void TalentManager::Cast(const CardTalents& talent, BattleUnit& caster, const ContextPtr& context) {
    const auto trigger = talent.Conf->TriggersType();
    if (trigger == TriggersE::OnTick) {
        _warnings.Warn(&talent, [] { return "Obsolete! Don't use this trigger. Use ByCooldown or OnCollision."; });
    }
    const std::int64_t now = CurrentFrame();
    const std::int64_t applyFrame = now + Frames(talent.CastApplyDelay);
    const std::int64_t endFrame = now + Frames(talent.CastDuration);
    // Stands before the first change to the caster, so a refused row costs no cooldown, state or
    // effect. Equal frames are allowed.
    if (applyFrame > endFrame) {
        // Refused at load; a row that slipped through is not cast rather than failing the frame.
        _warnings.Warn(&talent.CastApplyDelay,
                       [&] { return "Incorrect Delay or Duration in talent " + talent.Title + "."; });
        return;
    }
    // A cast of zero frames skips this block, so the caster stays open to another cast on the same
    // frame.
    if (endFrame > now) {
        // A battle cry keeps the BattleCry state that ApplyBattleCry gave the unit.
        if (trigger != TriggersE::BattleCry) caster.SetState(BattleUnitStatesE::Talent, Saturate(now));
        caster.ActiveTalent = &talent;
        caster.LastTalentFrame = Saturate(endFrame + 1);
        PlayCasterAnimations(talent, caster);
    }
    if (!talent.UseSound.empty() && TalentSound) TalentSound(caster.View(), talent);
    for (auto& [row, data] : caster.TalentCooldowns) {
        if (row != &talent) continue;
        if (data.Limit > 0) --data.Limit;
        caster.ResetTalentCooldownTimer(talent);
        break;
    }
    if (talent.HideCasterFxBeforeApply) {
        // View only: the fx shrink until the apply and grow back for the rest of the cast. The
        // caster is looked up again, as it may be gone by then.
        const Logic::UnitHandle self = caster.Self;
        Logic::BattleManager* manager = &_manager;
        // Captured by value, so the callback does not need the row: a 0.2 s delay in a 0.5 s cast
        // leaves about 0.3 s.
        const float back = talent.CastDuration - talent.CastApplyDelay;
        caster.View().PlayFxFadeOut(talent.CastApplyDelay).Then([manager, self, back] {
            if (BattleUnit* unit = manager->Get(self)) unit->View().PlayFxFadeIn(back);
        });
    }
    const std::string& casterFx =
        caster.IsOpponent && !talent.CasterOpponentFx.empty() ? talent.CasterOpponentFx : talent.CasterFx;
    if (!casterFx.empty()) caster.AddFx(casterFx, FxOwner, talent.CastDuration);
    if (!talent.TargetFx.empty() || !talent.TargetOpponentFx.empty()) {
        for (Logic::UnitHandle handle : caster.TalentTargets) {
            BattleUnit* target = _manager.Get(handle);
            if (target == nullptr) continue;
            const std::string& fx =
                target->IsOpponent && !talent.TargetOpponentFx.empty() ? talent.TargetOpponentFx : talent.TargetFx;
            if (!fx.empty()) target->AddFx(fx, FxOwner, talent.CastApplyDelay);
        }
    }
    if (applyFrame <= now) {
        ApplyCast(caster.Self, talent, context);
        return;
    }
    PendingAction action;
    action.Frame = Saturate(applyFrame);
    action.Kind = PendingKind::Apply;
    action.Caster = caster.Self;
    action.TalentId = talent.Id;
    // The handle lets ApplyCast notice that the caster is gone, and the closure keeps the shared
    // context alive; the talent row must outlive it. Digest reads the fields set above, as it
    // cannot read a closure. With no Cancel set, ClearRound drops the cast silently.
    action.Run = [this, handle = caster.Self, row = &talent, context] { ApplyCast(handle, *row, context); };
    WaitRoundFrame(std::move(action));
}

// May run many frames after the cast, so everything is checked afresh. With MinTargetCount 3 and
// three targets of which one has died, two are left: no buffs are given and the caster goes to
// Idle. A successful apply leaves the state as it is.
void TalentManager::ApplyCast(Logic::UnitHandle casterHandle, const CardTalents& talent, const ContextPtr& context) {
    BattleUnit* caster = _manager.Get(casterHandle);
    if (caster == nullptr) return;
    const auto& conf = *talent.Conf;
    if (_targets.CheckCaster(talent, *caster, context.get(), true)) {
        auto passing = _lists.Borrow();
        for (Logic::UnitHandle handle : caster->TalentTargets) {
            BattleUnit* target = _manager.Get(handle);
            if (target != nullptr && _targets.CheckTarget(talent, *caster, *target, context.get(), true)) {
                passing->push_back(target);
            }
        }
        const auto count = static_cast<std::int64_t>(passing->size());
        if (count > 0 && !(conf.MinTargetCount > 0 && count < conf.MinTargetCount)) {
            // The first target brings the caster's buffs along, and later ones repeat them unless
            // CasterBuffsOnce is set: three targets give them three times or once.
            bool applyToCaster = true;
            for (BattleUnit* target : *passing) {
                ApplyTalentToTarget(*caster, *target, talent, context, applyToCaster);
                applyToCaster = !conf.CasterBuffsOnce;
            }
            return;
        }
    }
    caster->SetState(BattleUnitStatesE::Idle, CurrentFrame());
}

// Splits the cast between the opening and the talent animation. Of 29 frames, an opening of 12
// leaves 17; one of 40 is cut to 29 and the talent animation is not played. An unknown opening
// length counts as 0, so the talent animation gets the whole cast.
void TalentManager::PlayCasterAnimations(const CardTalents& talent, BattleUnit& unit) {
    const std::int32_t castFrames = Logic::SecondsToFrames(talent.CastDuration);
    std::int32_t preCastFrames = 0;
    if (!talent.InitialCastAnimation.empty()) {
        const float seconds = _skeleton && unit.Card != nullptr ? _skeleton(*unit.Card, talent.InitialCastAnimation) : 0;
        preCastFrames = std::min(castFrames, Logic::SecondsToFrames(seconds));
    }
    const std::int32_t finalCastFrames = std::max(0, castFrames - preCastFrames);
    if (preCastFrames <= 0) {
        if (finalCastFrames > 0) unit.PlayTalentAnimation(talent, finalCastFrames);
        return;
    }
    auto initial = unit.View().PlayOnce(talent.InitialCastAnimation, preCastFrames);
    if (finalCastFrames <= 0) return;
    initial.Then([arena = &_manager, handle = unit.Self, row = &talent, finalCastFrames] {
        if (BattleUnit* alive = arena->Get(handle)) alive->PlayTalentAnimation(*row, finalCastFrames);
    });
}

// An action already due runs before this returns, and the 0 given back is an id that CancelPending
// ignores. Others are kept until RoundFrameTick reaches their frame.
PendingId TalentManager::WaitRoundFrame(PendingAction action) {
    if (CurrentFrame() >= action.Frame) {
        if (action.Run) action.Run();
        return 0;
    }
    // 0 stands for "nothing kept", so the counter steps over it.
    if (++_lastId == 0) ++_lastId;
    _pending.push_back(Kept{_lastId, false, std::move(action)});
    return _lastId;
}

void TalentManager::CancelPending(PendingId id) {
    if (id == 0) return;
    for (std::size_t i = 0; i < _pending.size(); ++i) {
        if (_pending[i].Id != id || _pending[i].Dead) continue;
        // Moved out before the entry goes and called last, because it may register or cancel
        // actions and so change the list.
        auto cancel = std::move(_pending[i].Action.Cancel);
        if (_ticking > 0) {
            // The walk owns the indices; it drops the entry when it gets there.
            _pending[i].Dead = true;
            _pending[i].Action.Run = nullptr;
        } else {
            _pending.erase(_pending.begin() + static_cast<std::ptrdiff_t>(i));
        }
        if (cancel) cancel();
        return;
    }
}

// Runs entries due at or before the current frame, newest first: with frames 5, 9 and 3 at frame
// 5, the third runs, then the first, and the second stays. Walking down, an erase shifts no entry
// still to be visited, and new entries land behind the walk.
void TalentManager::RoundFrameTick() {
    const std::int32_t now = CurrentFrame();
    ++_ticking;
    for (std::size_t i = _pending.size(); i-- > 0;) {
        // An action may have shortened the list, for instance by clearing the round.
        if (i >= _pending.size()) continue;
        Kept& kept = _pending[i];
        if (kept.Dead) {
            _pending.erase(_pending.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (kept.Action.Frame > now) continue;
        // Taken out and erased before the call: the action may register others, and a growing
        // vector would leave `kept` dangling.
        auto run = std::move(kept.Action.Run);
        _pending.erase(_pending.begin() + static_cast<std::ptrdiff_t>(i));
        if (run) run();
    }
    --_ticking;
    // Entries cancelled after the walk had passed them are still marked and go now, once the
    // outermost walk ends.
    if (_ticking == 0) std::erase_if(_pending, [](const Kept& kept) { return kept.Dead; });
}

// The list is moved out first, so a cancel that registers an action does not grow the vector being
// looped over. Cancels run in registration order, the reverse of RoundFrameTick.
void TalentManager::ClearRound() {
    std::vector<Kept> left = std::move(_pending);
    _pending.clear();
    for (Kept& kept : left) {
        if (!kept.Dead && kept.Action.Cancel) kept.Action.Cancel();
    }
    // What a cancel registered belongs to the ended round as well.
    _pending.clear();
}

void TalentManager::ApplyTalentToTarget(BattleUnit& caster, BattleUnit& target, const CardTalents& talent,
                                        const ContextPtr& context, bool applyToCaster) {
    const auto& conf = *talent.Conf;
    if (applyToCaster && !conf.CasterBuffs.empty()) _applier.ApplyBuffs(conf.CasterBuffs, context, &caster, caster, nullptr);
    if (!conf.TargetBuffs.empty()) _applier.ApplyBuffs(conf.TargetBuffs, context, &caster, target, nullptr);
}

// These belong to the card, not to a talent: no trigger is checked, there is no context, and the
// unit is both source and target.
void TalentManager::ApplyStartBuffs(std::span<const Logic::UnitHandle> units) {
    for (Logic::UnitHandle handle : units) {
        BattleUnit* unit = _manager.Get(handle);
        if (unit == nullptr || unit->Card == nullptr) continue;
        const auto rows = unit->Card->StartBuffs();
        if (!rows.empty()) _applier.ApplyBuffs(rows, nullptr, unit, *unit, nullptr);
    }
}

// Collects the cries, sorts them and hands out frames. On frame 0, a first group whose longest
// delay is 12 frames starts on 3 and the next on 3 + 12 + 3 = 18. If their longest casts take 29
// and 14 frames, both end on 32 and the fight starts on 35.
void TalentManager::ApplyBattleCry(std::span<const Logic::UnitHandle> units) {
    _battleCryTalentCache.clear();
    for (std::size_t i = 0; i < units.size(); ++i) {
        BattleUnit* unit = _manager.Get(units[i]);
        if (unit == nullptr) continue;
        // Replaces last round's value; a unit without a cry keeps -1.
        unit->StartBattleCryFrame = -1;
        for (const CardTalents* talent : TalentsOf(*unit)) {
            if (talent->Conf->TriggersType() == TriggersE::BattleCry) {
                _battleCryTalentCache.push_back(CryPair{unit, talent, CryPriority(*talent), i});
            }
        }
    }
    const std::int64_t now = CurrentFrame();
    // Stable: pairs of one unit keep card order.
    std::stable_sort(_battleCryTalentCache.begin(), _battleCryTalentCache.end(), [](const CryPair& a, const CryPair& b) {
        if (a.Priority != b.Priority) return a.Priority > b.Priority;
        if (a.Unit->SummonRoundIndex != b.Unit->SummonRoundIndex) return a.Unit->SummonRoundIndex < b.Unit->SummonRoundIndex;
        return a.Position < b.Position;
    });
    std::int64_t end = now;
    if (!_battleCryTalentCache.empty()) {
        std::int64_t group = _battleCryTalentCache.front().Priority;
        std::int64_t start = now + BattleCryGap;
        std::int64_t applyMax = now;
        for (const CryPair& pair : _battleCryTalentCache) {
            if (pair.Priority != group) {
                start = start + applyMax + BattleCryGap;
                applyMax = 0;
            }
            // Written once per cry, so a unit with cries in two groups ends with the later group's
            // start.
            pair.Unit->StartBattleCryFrame = Saturate(start);
            // The group's longest delay, not its longest cast, sets the distance to the next
            // group.
            applyMax = std::max(applyMax, now + Frames(pair.Talent->CastApplyDelay));
            end = std::max(end, now + start + Frames(pair.Talent->CastDuration));
            group = pair.Priority;
        }
    }
    const std::int32_t frame = CurrentFrame();
    // Units without a cry get the same end and fight frames, so the whole list starts fighting
    // together.
    for (Logic::UnitHandle handle : units) {
        BattleUnit* unit = _manager.Get(handle);
        if (unit == nullptr) continue;
        unit->SetState(BattleUnitStatesE::BattleCry, frame);
        unit->LastBattleCryFrame = Saturate(end);
        unit->StartFightFrame = Saturate(end + BattleCryGap);
    }
}

void TalentManager::BattleUnitsReady() {
    // Goes by index and reads the size again, as a cast may change the unit list.
    for (std::size_t i = 0; i < _manager.Units.size(); ++i) {
        BattleUnit* candidate = _manager.Get(_manager.Units[i]);
        if (candidate == nullptr || !HasTalent(*candidate, TriggersE::ColumnAlone)) continue;
        // CheckTrigger sets no condition for ColumnAlone, so the search for teammates in the
        // column has to be made here before the cast.
        auto companions = _lists.Borrow();
        Logic::UnitFilterCriteria criteria;
        criteria.Exclude = candidate;
        criteria.Team = candidate->Team;
        criteria.Col = candidate->LogicCoords.Col;
        _targets.Filter(*companions, criteria);
        if (companions->empty()) TryCast(TriggersE::ColumnAlone, *candidate);
    }
}

// Serves both a death and a move out of a column. The leaving unit may still be listed, so it is
// excluded; one teammate left gets a cast, none or several do not.
void TalentManager::OnColumnLeaveUnit(const BattleUnit& deadUnit, std::int32_t col, Logic::Team team) {
    BattleUnit* alone = nullptr;
    {
        auto left = _lists.Borrow();
        Logic::UnitFilterCriteria criteria;
        criteria.Exclude = &deadUnit;
        criteria.Team = team;
        criteria.Col = col;
        _targets.Filter(*left, criteria);
        if (left->size() == 1) alone = left->front();
    }
    if (alone != nullptr) TryCast(TriggersE::ColumnAlone, *alone);
}

void TalentManager::OnUnitChangeCol(const Logic::UnitChangeColInfo& info) {
    if (const BattleUnit* unit = _manager.Get(info.Unit)) OnColumnLeaveUnit(*unit, info.PrevCol, unit->Team);
}

TalentManager::ContextPtr TalentManager::ContextAt(const BattleUnit& unit, Logic::UnitHandle interactor) const {
    auto context = Effects::MakeBuffContext(unit);
    context->Interactor = interactor;
    return context;
}

bool TalentManager::OnDamageEnemy(BattleUnit& unit, const BattleUnit& enemy, const Logic::BattleBullet*) {
    if (enemy.Team == Logic::Team::Mob) return false;
    // Stored before the triggers are checked, since the hit count is read for this enemy.
    unit.TriggerData.LastEnemy = enemy.Self;
    // Most units answer no hit; only those that may are given a context.
    if (!HasTalent(unit, TriggersE::OnDamageEnemy) && !HasTalent(unit, TriggersE::DamageEnemyOnRun)) return false;
    const ContextPtr context = ContextAt(unit, enemy.Self);
    return TryCast(TriggersE::OnDamageEnemy, unit, context) || TryCast(TriggersE::DamageEnemyOnRun, unit, context);
}

void TalentManager::OnBattleUnitDead(BattleUnit& unit) {
    if (HasTalent(unit, TriggersE::OnDeath)) TryCast(TriggersE::OnDeath, unit, ContextAt(unit, unit.Killer));
    OnColumnLeaveUnit(unit, unit.LogicCoords.Col, unit.Team);
    // A unit of two or more sub-units that dies as a whole also counts as one sub-unit death.
    if (unit.Card != nullptr && unit.Card->SubunitsNumber >= 2) {
        const Logic::BattleSubUnitDeathInfo info{1, unit.Self, unit.Killer};
        if (RaiseSubUnitDeath) {
            RaiseSubUnitDeath(info);
        } else {
            OnBattleSubUnitDeath(info);
        }
    }
}

void TalentManager::OnBattleSubUnitDeath(const Logic::BattleSubUnitDeathInfo& info) {
    BattleUnit* unit = _manager.Get(info.Unit);
    if (unit == nullptr) return;
    // Set, not added, and before the check, because OnSubunitDeath compares it for equality.
    unit->TriggerData.SubUnitDeathCount = info.Count;
    if (HasTalent(*unit, TriggersE::OnSubunitDeath)) {
        TryCast(TriggersE::OnSubunitDeath, *unit, ContextAt(*unit, info.Killer));
    }
}

// List order is part of the digest because it decides the order in which actions due together run.
// A caster that is gone is written as 0.
void TalentManager::Digest(Digest::StateDigest& digest) const {
    digest.BeginSection("Talents.Pending");
    digest.Count("Pending", _pending.size());
    for (std::size_t i = 0; i < _pending.size(); ++i) {
        const PendingAction& action = _pending[i].Action;
        const BattleUnit* caster = _manager.Get(action.Caster);
        digest.Push("Pending", i);
        digest.Int("Frame", action.Frame);
        digest.Int("Kind", static_cast<std::int64_t>(action.Kind));
        digest.Int("Caster", caster != nullptr ? caster->UniqId : 0);
        digest.Int("TalentId", action.TalentId);
        digest.Bool("Dead", _pending[i].Dead);
        digest.Pop();
    }
}

}  // namespace ORV::Battle::Talents
