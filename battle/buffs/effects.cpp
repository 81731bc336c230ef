/*
 * Carries out the buff effects during a fight. An effect reads its content record, finds its units
 * through its buff and reaches the board, the unit arena and the applier through BuffServices;
 * where a needed one is absent the work is skipped. Activate does one-off work or registers
 * something on the target under the effect's Number, Tick handles delayed, repeated or continuous
 * work by frame, and Deactivate takes back what a lasting effect registered. Effects that bring
 * further buffs share the Apply helper, which hands on the caster and context of their own buff.
 * WriteState puts fields that change in play into the state digest.
 */
#include "battle/buffs/effects.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/buffs/buff_applier.h"
#include "battle/buffs/buff_context.h"
#include "battle/buffs/buff_pool.h"
#include "battle/buffs/effect_utils.h"
#include "battle/controllers/battle_manager.h"
#include "battle/digest/state_digest.h"
#include "battle/grid/slot_manager.h"
#include "battle/logic/battle_context.h"
#include "battle/logic/frames.h"
#include "battle/units/battle_unit.h"
#include "data/tables/card_buff.h"
#include "platform/math/mathf.h"

namespace ORV::Battle::Talents::Effects {
namespace {

using Platform::Math::Mathf;

// The operands are 64-bit, so adding two 32-bit values cannot overflow before the clamp:
// 2147483647 plus 1 stays 2147483647 instead of turning negative.
std::int32_t SaturatedSum(std::int64_t a, std::int64_t b) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(a + b, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// The shared context is reached through the concrete Buff, hence the cast. Another IBuff
// implementation yields a null context, which is passed on as it is.
std::shared_ptr<const BuffContext> ContextOf(const IBuff& buff) {
    const auto* own = dynamic_cast<const Buff*>(&buff);
    return own != nullptr ? own->SharedContext() : nullptr;
}

// The further buffs go to the unit that carries this buff, while the caster stays the original
// one. On an early return results is left untouched, so a caller that reuses a list has to clear
// it first.
void Apply(const BuffServices& services, IBuff& buff, const std::vector<std::int32_t>& ids,
           std::vector<Logic::BuffHandle>* results) {
    Logic::BattleUnit* target = buff.Target();
    if (services.Applier == nullptr || target == nullptr || ids.empty()) return;
    services.Applier->ApplyBuffs(ids, ContextOf(buff), buff.Caster(), *target, results);
}

// Blue gives Red, and everything else gives Blue, Mob included.
Logic::Team Opposite(Logic::Team team) { return team == Logic::Team::Blue ? Logic::Team::Red : Logic::Team::Blue; }

}  // namespace

namespace Impacts {

// Heals by a flat value plus a share of the full health of the target or the caster. With Value
// 50, PercentValue 0.1 and a full health of 1000 the amount is 50 + 100 = 150; a target at 900 of
// 1000 then ends at 1000, not 1050.
void HealImpactEffect::Activate(std::int32_t frame) {
    EffectBase::Activate(frame);
    Logic::BattleUnit* target = Target();
    if (target == nullptr) return;
    const Logic::BattleUnit* basis = _info.CalcOnTarget ? target : Caster();
    std::int64_t amount = _info.Value;
    // Without a caster, or with a share that is not finite, only the flat part heals.
    if (basis != nullptr && std::isfinite(_info.PercentValue)) {
        amount += Mathf::RoundToInt(_info.PercentValue * static_cast<float>(basis->FullHp()));
    }
    target->Hp = std::min(target->FullHp(), SaturatedSum(target->Hp, amount));
    // Called even when the cap left Hp unchanged.
    target->OnHealing();
}

// Spawns one unit modelled on the target, on the target's row or on the mirrored one. The checks
// on services, column and occupied cell come before the unit is made, so an abandoned spawn adds
// nothing to the arena.
void SpawnUnitsImpactEffect::Activate(std::int32_t frame) {
    EffectBase::Activate(frame);
    const BuffServices& s = Services();
    Logic::BattleUnit* target = Target();
    const ServerData::Cards* card = _info.Card();
    if (target == nullptr || card == nullptr || !s.UnitFactory || s.Manager == nullptr || s.Context == nullptr ||
        s.Slots == nullptr) {
        return;
    }
    std::int32_t rows = s.Context->Rows();
    std::int32_t col = SaturatedSum(target->LogicCoords.Col, _info.OffsetX);
    // A column beyond the board cancels the spawn rather than moving it to the edge: from column 0
    // an OffsetX of -1 does nothing.
    if (col < 0 || col >= s.Context->Cols()) return;
    // The cell mirrored across the middle of the rows. On a board of 8 rows a target on row 2
    // gives row 5, since 8 - 1 - 2 = 5.
    Logic::Coords probe{rows - 1 - target->LogicCoords.Row, col};
    if (_info.IgnoreIfBrotherInCell) {
        for (Logic::UnitHandle handle : s.Manager->Units) {
            const Logic::BattleUnit* unit = s.Manager->Get(handle);
            // The first unit found on the mirrored cell decides: the same card as the target
            // cancels the spawn, another card ends the search. Handles that no longer resolve are
            // passed over.
            if (unit == nullptr || !(unit->LogicCoords == probe)) continue;
            if (unit->Card == target->Card) return;
            break;
        }
    }
    Logic::Team side = target->Team;
    // A mob has no side of its own to give, so the unit joins the interactor named in the buff's
    // context, and stays a mob when that unit cannot be found. InvertTeam is applied to this
    // result, not to the target's team.
    if (side == Logic::Team::Mob) {
        const BuffContext* context = Buff().Context();
        const Logic::BattleUnit* interactor = context != nullptr ? s.Manager->Get(context->Interactor) : nullptr;
        side = interactor != nullptr ? interactor->Team : Logic::Team::Mob;
    }
    if (_info.InvertTeam) side = Opposite(side);

    Logic::BattleUnitInitConf conf;
    conf.UniqId = Logic::SpawnedUnitId(s.Context->GetNextSpawnedUnitId());
    conf.LevelIndex = target->LevelIndex;
    conf.BuffCount = target->BuffCount;
    conf.BuffFactor = target->BuffFactor;
    conf.IsStationary = target->IsStationary;
    conf.OwnerId = target->OwnerId;
    conf.Team = side;
    // The flag follows the side, so every client draws the spawned unit on the side it fights for.
    conf.IsOpponent = side == Logic::Team::Mob ? target->IsOpponent
                      : side == target->Team   ? target->IsOpponent
                                               : !target->IsOpponent;
    // A mob's flag says nothing about the side just taken, so the flag is copied from the first
    // unit already fighting on that side. If there is none, the inverted flag chosen above stands.
    if (target->Team == Logic::Team::Mob && side != Logic::Team::Mob) {
        const Logic::BattleUnit* self = nullptr;
        for (Logic::UnitHandle handle : s.Manager->Units) {
            const Logic::BattleUnit* unit = s.Manager->Get(handle);
            if (unit != nullptr && unit->Team == side && unit->Team != Logic::Team::Mob) {
                self = unit;
                break;
            }
        }
        if (self != nullptr) conf.IsOpponent = self->IsOpponent;
    }
    conf.SummonRoundIndex = 0;
    conf.Source = Logic::UnitSourceE::Spawn;

    std::unique_ptr<Logic::BattleUnit> made = s.UnitFactory(*card);
    if (!made) return;
    // The arena takes ownership here; from now on the unit is known by its handle.
    Logic::UnitHandle handle = s.Manager->Arena.Add(std::move(made));
    Logic::BattleUnit& unit = *s.Manager->Get(handle);
    unit.Init(conf);
    unit.RoundInit();
    // Written after Init and RoundInit, so these values replace whatever those calls left in the
    // frame fields.
    unit.LastSpawnFrame = SaturatedSum(frame, 29);
    unit.StartBattleCryFrame = 0;
    unit.LastBattleCryFrame = target->LastBattleCryFrame;
    // One frame after the later of the two: activated on frame 100 with the target's last battle
    // cry on frame 120, the unit starts to fight on frame 121.
    unit.StartFightFrame = SaturatedSum(std::max(frame, target->LastBattleCryFrame), 1);

    unit.LogicCoords = Logic::Coords(target->LogicCoords.Row, col);
    unit.LogicTargetCoords = Logic::Coords(target->LogicTargetCoords.Row, col);
    if (_info.Mirror) {
        unit.LogicCoords = probe;
        unit.LogicTargetCoords = Logic::Coords(rows - 1 - target->LogicTargetCoords.Row, col);
        unit.LogicPosition = s.Slots->GetLogicPosition(unit.LogicCoords);
    } else {
        Platform::Math::Vector3 position = s.Slots->GetLogicPosition(unit.LogicCoords);
        float offset = std::isfinite(_info.Offset) ? _info.Offset : 0.0f;
        // X comes from the cell, but Y follows the target's exact position, moved along its facing
        // by Offset in cell heights. With target Y 10, direction Y 1, Offset 0.5 and a slot height
        // of 2 the unit stands at 11.
        position.Y = target->LogicPosition.Y + target->LogicDirection.Y * offset * s.Slots->SlotHeight();
        unit.LogicPosition = position;
    }
    unit.LogicDirection = target->LogicDirection;
    unit.View().SetPosition(s.Slots->GetAutoViewPosition(unit.LogicPosition));
    const std::string& fx = target->IsOpponent ? _info.EnemyFx : _info.AllyFx;
    if (!fx.empty()) unit.AddFx(fx, Number(), 0.0f);
    if (s.SpawnedUnits != nullptr) s.SpawnedUnits->push_back(handle);
}

void AddFxBySubunitsImpactEffect::Activate(std::int32_t frame) {
    EffectBase::Activate(frame);
    Logic::BattleUnit* target = Target();
    if (target == nullptr) return;
    for (const auto& item : _info.Items) {
        // Count has to match exactly, and the first match ends the search even when its fx name is
        // empty, so a later item with the same Count is never used.
        if (item == nullptr || item->Count != target->AliveSubunits) continue;
        const std::string& fx = target->IsOpponent ? item->EnemyFx : item->AllyFx;
        if (!fx.empty()) target->AddFx(fx, Number(), 0.0f);
        return;
    }
}

void BreakStationaryNextRoundImpactEffect::Activate(std::int32_t frame) {
    EffectBase::Activate(frame);
    Logic::BattleUnit* target = Target();
    if (target == nullptr || Services().Context == nullptr) return;
    auto& list = Services().Context->BreakStationaryUnits;
    // Two such buffs on one unit leave a single entry in the list.
    if (std::find(list.begin(), list.end(), target->UniqId) == list.end()) list.push_back(target->UniqId);
}

}  // namespace Impacts

namespace Modifiers {

// Fixes whose base parameters count for the rest of the activation. A handle is stored instead of
// a pointer, because the caster may leave the arena before the buff ends.
void ParamValuesModifierEffect::Activate(std::int32_t frame) {
    EffectBase::Activate(frame);
    const Logic::BattleUnit* unit = _info.CalcOnTarget ? Target() : Caster();
    _calcUnit = unit != nullptr ? unit->Self : Logic::UnitHandle{};
}

// Returns amounts to add, not factors. They are worked out anew on each call from BaseParams, so
// the bonuses of other buffs do not compound into this one. Without a unit the sum stays at its
// defaults.
Logic::ParamValues ParamValuesModifierEffect::GetParamValues() const {
    using Type = ServerData::EffectRecords::ParamValuesItem::ModifierParamTypesE;
    Logic::ParamValues sum;
    const Logic::BattleUnit* unit = CalcUnit();
    if (unit == nullptr) return sum;
    float h = static_cast<float>(unit->BaseParams.Hp);
    float d = static_cast<float>(unit->BaseParams.Damage);
    for (const auto& item : _info.Items) {
        if (item == nullptr) continue;
        float base = 0;
        switch (item->ParamType) {
            case Type::HP: base = h; break;
            case Type::Damage: base = d; break;
            case Type::Speed: base = unit->BaseParams.Speed; break;
            default: continue;  // refused at load; adds nothing if it got here
        }
        // The three factors multiply, and the final minus one leaves only the gain. For a Damage
        // item with base damage 8, Modifier 0.5, HpModifier 0 and DamageModifier 0.125 this is 8 *
        // (1.5 * 1 * 2 - 1) = 16.
        float value = base * ((item->Modifier + 1) * (item->HpModifier * h + 1) * (item->DamageModifier * d + 1) - 1);
        // Drops just the bad item, which also keeps NaN and infinity away from the conversion to
        // int.
        if (!std::isfinite(value)) continue;
        // Each item is rounded down by itself before it is added: two gains of 0.6 add 0, and a
        // loss of 0.5 takes off 1. Speed stays a float and is not rounded.
        if (item->ParamType == Type::HP) sum.Hp = SaturatedSum(sum.Hp, Mathf::FloorToInt(value));
        if (item->ParamType == Type::Damage) sum.Damage = SaturatedSum(sum.Damage, Mathf::FloorToInt(value));
        if (item->ParamType == Type::Speed) sum.Speed = sum.Speed + value;
    }
    return sum;
}

float IncomeDamageModifierEffect::GetIncomeDamageModifier() const { return EffectUtils::Factor(_info.Modifier); }

float SpeedModifierEffect::GetSpeedModifier() const { return EffectUtils::Factor(_info.Modifier); }

// Goes through the target's arena even when the stored unit is the caster, so without a target
// neither can be resolved.
const Logic::BattleUnit* ParamValuesModifierEffect::CalcUnit() const {
    const Logic::BattleUnit* target = Target();
    return target != nullptr && target->Arena != nullptr ? target->Arena->Get(_calcUnit) : nullptr;
}

void ParamValuesModifierEffect::WriteState(Digest::StateDigest& d) const {
    const Logic::BattleUnit* unit = CalcUnit();
    d.Int("CalcUnit", unit != nullptr ? unit->UniqId : -1);
}

}  // namespace Modifiers

namespace Custom {

std::int32_t ApplyBuffsAfterTimeEffect::DelayFrames() const {
    return _info != nullptr ? Logic::SecondsToFrames(_info->Delay) : 0;
}

void ApplyBuffsAfterTimeEffect::Activate(std::int32_t frame) {
    EffectBase::Activate(frame);
    // The delay counts from the activation frame: frame 100 with a delay of 20 frames makes 120
    // the first frame on which Tick applies the buffs.
    _lastFrame = EffectUtils::AddFrames(frame, DelayFrames());
}

void ApplyBuffsAfterTimeEffect::Tick(std::int32_t frame) {
    // Compares with "before" rather than "equal", so the buffs still go out if the exact frame had
    // no tick.
    if (!Active() || _info == nullptr || frame < _lastFrame) return;
    Apply(Services(), Buff(), _info->Buffs, nullptr);
    _lastFrame = EffectUtils::AddFrames(_lastFrame, DelayFrames());
    // Switching itself off is what limits the effect to a single application; the Active test
    // above stops the later ticks.
    SetActive(false);
}

void ApplyBuffsAfterTimeEffect::Deactivate(bool clear) {
    EffectBase::Deactivate(clear);
    // Dropping the record marks the effect as spent, and a Tick that still arrives does nothing.
    _info = nullptr;
}

void ApplyBuffsOnDeactivateEffect::Deactivate(bool clear) {
    // A clear is a reset of the unit, so no follow-up buffs are wanted then. Otherwise they are
    // applied before the base class ends the effect.
    if (!clear) Apply(Services(), Buff(), _info.Buffs, nullptr);
    EffectBase::Deactivate(clear);
}

void ApplyBuffsOnHealthEffect::Activate(std::int32_t frame) {
    EffectBase::Activate(frame);
    // Forgets the band of an earlier activation, so the first check applies its buffs even if the
    // index is the same.
    _lastApplyIndex = -1;
}

void ApplyBuffsOnHealthEffect::Tick(std::int32_t frame) {
    // Tests the battle frame, not the time since activation, so these effects check on the same
    // frames whenever they began.
    if (frame % 10 != 0) return;
    Logic::BattleUnit* target = Target();
    if (target == nullptr) return;
    float full = static_cast<float>(target->FullHp());
    float ratio = full > 0 ? static_cast<float>(target->Hp) / full : 0.0f;
    std::int32_t chosen = -1;
    for (std::size_t i = 0; i < _info.Items.size(); ++i) {
        // The first entry below the ratio wins, so entries belong in descending order. With
        // thresholds 0.5 and 0.2 a ratio of 0.7 picks index 0, while exactly 0.5 picks index 1
        // because the comparison is strict.
        if (_info.Items[i] != nullptr && _info.Items[i]->MinHpPercent < ratio) {
            chosen = static_cast<std::int32_t>(i);
            break;
        }
    }
    // When no entry fits, the buffs of the last band stay on. An unchanged band is not applied
    // again.
    if (chosen < 0 || chosen == _lastApplyIndex) return;
    // Must come before Apply: it empties _buffs, and done afterwards it would remove the buffs
    // just added.
    RemoveApplied();
    _lastApplyIndex = chosen;
    Apply(Services(), Buff(), _info.Items[static_cast<std::size_t>(chosen)]->Buffs, &_buffs);
}

void ApplyBuffsOnHealthEffect::RemoveApplied() {
    Logic::BattleUnit* target = Target();
    if (target != nullptr && Services().Pool != nullptr) {
        for (Logic::BuffHandle handle : _buffs) {
            // A buff may have ended by itself since it was applied; its handle then gives null and
            // is skipped.
            if (Effects::Buff* buff = Services().Pool->Get(handle)) target->RemoveBuff(*buff);
        }
    }
    _buffs.clear();
}

void ApplyBuffsOnHealthEffect::Deactivate(bool clear) {
    RemoveApplied();
    EffectBase::Deactivate(clear);
}

// Or is satisfied by one listed group, And needs all of them. With groups 1 and 2 ignored, a buff
// in groups 2 and 3 is ignored under Or but not under And. A buff without groups passes the loop
// untouched and is ignored under And only.
bool IgnoreBuffGroupFilterEffect::IgnoreBuff(const Logic::IBuff& incoming) const {
    using Check = ServerData::EffectRecords::IgnoreBuffGroupFilterEffectInfo::IgnoreCheckTypesE;
    const auto* buff = dynamic_cast<const IBuff*>(&incoming);
    if (buff == nullptr) return false;
    const auto& ignored = _info.IgnoreGroups;
    for (const ServerData::BuffGroup* group : buff->Card().Group()) {
        bool listed = group != nullptr && std::find(ignored.begin(), ignored.end(), group->Id) != ignored.end();
        if (_info.CheckType == Check::Or && listed) return true;
        if (_info.CheckType == Check::And && !listed) return false;
    }
    return _info.CheckType == Check::And;
}

void DisableChannelEffect::Activate(std::int32_t frame) {
    EffectBase::Activate(frame);
    Logic::BattleUnit* target = Target();
    if (target == nullptr) return;
    for (const auto& channel : _info.Channels) {
        if (channel == nullptr) continue;
        auto value = static_cast<std::int32_t>(channel->Data->Channel);
        // Values outside the channel range are skipped here and in Deactivate alike, so additions
        // and removals pair up.
        if (value < 0 || value >= Logic::BattleUnitChannelCount) continue;
        target->AddChannelDisabler(static_cast<Logic::BattleUnitChannelsE>(value), Number());
    }
}

void DisableChannelEffect::Deactivate(bool clear) {
    // Walks the same record as Activate and names this effect's Number, so the removal asks for
    // its own entries only.
    if (Logic::BattleUnit* target = Target()) {
        for (const auto& channel : _info.Channels) {
            if (channel == nullptr) continue;
            auto value = static_cast<std::int32_t>(channel->Data->Channel);
            if (value < 0 || value >= Logic::BattleUnitChannelCount) continue;
            target->RemoveChannelDisabler(static_cast<Logic::BattleUnitChannelsE>(value), Number());
        }
    }
    EffectBase::Deactivate(clear);
}

void GhostlyEffect::Activate(std::int32_t frame) {
    EffectBase::Activate(frame);
    if (Logic::BattleUnit* target = Target()) target->SetGhostlyEnabled(Number(), true);
}

void GhostlyEffect::Deactivate(bool clear) {
    // Uses the same Number as Activate, so the request to switch off concerns this effect's own
    // entry.
    if (Logic::BattleUnit* target = Target()) target->SetGhostlyEnabled(Number(), false);
    EffectBase::Deactivate(clear);
}

void MoveLineEffect::Activate(std::int32_t frame) {
    EffectBase::Activate(frame);
    Logic::BattleUnit* target = Target();
    const BuffServices& s = Services();
    if (target == nullptr || s.Slots == nullptr || s.Context == nullptr) return;
    // The limits lie half a cell beyond the centres of the end rows: with a slot height of 2, row
    // 0 at Y 1 and the last row at Y 15 they are 0 and 16. Row 0 has to be the lower end, as
    // std::clamp in Tick needs ordered bounds.
    float half = 0.5f * s.Slots->SlotHeight();
    _lowerY = s.Slots->GetLogicPosition(0, target->LogicCoords.Col).Y - half;
    _upperY = s.Slots->GetLogicPosition(s.Context->Rows() - 1, target->LogicCoords.Col).Y + half;
    Logic::AnimationOverride animation{_info.Animation->Data->Animation, _info.Animation->Data->Priority};
    target->IdleAnimation.Add(Number(), animation);
    target->WalkAnimation.Add(Number(), animation);
    if (!animation.Animation.empty()) target->View().PlayLoop(animation.Animation);
    // With Walk disabled, Tick is left to do the moving.
    target->AddChannelDisabler(Logic::BattleUnitChannelsE::Walk, Number());
}

void MoveLineEffect::Tick(std::int32_t) {
    Logic::BattleUnit* target = Target();
    const BuffServices& s = Services();
    if (!Active() || target == nullptr || s.Slots == nullptr) return;
    float speed = std::isfinite(_info.Speed) ? _info.Speed : 0.0f;
    // Speed counts cells: Speed 3 with a slot height of 2 is 6 logic units along the facing per
    // unit of time, which FrameDuration reduces to one frame.
    Platform::Math::Vector3 step = target->LogicDirection * speed * s.Slots->SlotHeight() * Logic::FrameDuration;
    Platform::Math::Vector3 position = target->LogicPosition + step;
    // Only Y is limited; at an end row the unit stays at the limit until the effect ends or its
    // direction turns.
    position.Y = std::clamp(position.Y, _lowerY, _upperY);
    target->LogicPosition = position;
    // The cell is derived from the new position so that lookups by coordinates agree with where
    // the unit really is.
    target->LogicCoords = s.Slots->GetCoordsByLogic(position);
    target->View().SetPosition(s.Slots->GetAutoViewPosition(position));
    // A next position planned before this step no longer fits the new place, so it is discarded.
    target->NextLogicPosition.reset();
}

void MoveLineEffect::Deactivate(bool clear) {
    if (Logic::BattleUnit* target = Target()) {
        target->RemoveChannelDisabler(Logic::BattleUnitChannelsE::Walk, Number());
        target->IdleAnimation.Remove(Number());
        target->WalkAnimation.Remove(Number());
        // Comes after both removals, so the walk animation is chosen without this effect's
        // override.
        target->UpdateWalkAnimation();
    }
    EffectBase::Deactivate(clear);
}

void ApplyBuffsAfterTimeEffect::WriteState(Digest::StateDigest& d) const {
    d.Bool("HasInfo", _info != nullptr);
    d.Int("LastFrame", _lastFrame);
}

void ApplyBuffsOnHealthEffect::WriteState(Digest::StateDigest& d) const {
    d.Int("LastApplyIndex", _lastApplyIndex);
    d.Count("Buffs", _buffs.size());
    const BuffPool* pool = Services().Pool;
    // Writes creation numbers instead of pool handles, in the order the buffs were applied, with
    // -1 for one that is gone. Each Push needs its Pop, or the entries after it would nest
    // wrongly.
    for (std::size_t i = 0; i < _buffs.size(); ++i) {
        const Effects::Buff* buff = pool != nullptr ? pool->Get(_buffs[i]) : nullptr;
        d.Push("Buffs", i);
        d.Int("Number", buff != nullptr ? static_cast<std::int64_t>(buff->CreationNumber()) : -1);
        d.Pop();
    }
}

void MoveLineEffect::WriteState(Digest::StateDigest& d) const {
    d.Float("LowerY", _lowerY);
    d.Float("UpperY", _upperY);
}

}  // namespace Custom
}  // namespace ORV::Battle::Talents::Effects
