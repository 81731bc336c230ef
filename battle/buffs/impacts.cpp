/*
 * Carries out the one-shot effects of a buff: single and area hits, teleports, removal of a
 * group's buffs, and aiming the caster's next bullet. Each Activate runs the base activation
 * first, then looks up its target and, where needed, its caster, and quits when one it depends on
 * is gone. Most finish within that call; a teleport that is not instant hands handles and values
 * to the round frame waiter and goes on in later frames. Content numbers pass through Finite and
 * sums through Saturate, so a bad row cannot push infinities or overflow into the units.
 */
#include "battle/buffs/impacts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "battle/buffs/buff_holder.h"
#include "battle/buffs/effect_utils.h"
#include "battle/buffs/bullet_prediction.h"
#include "battle/buffs/round_frame_waiter.h"
#include "battle/buffs/unit_move.h"
#include "battle/controllers/battle_manager.h"
#include "battle/grid/slot_manager.h"
#include "battle/logic/battle_context.h"
#include "battle/logic/frames.h"
#include "battle/targeting/battle_target_manager.h"
#include "battle/units/battle_unit.h"
#include "data/tables/card_buff.h"
#include "data/tables/cards.h"
#include "platform/math/mathf.h"

namespace ORV::Battle::Talents::Effects::Impacts {
namespace {

using Platform::Math::Mathf;
using Platform::Math::Vector3;

// Turns infinities and NaN into 0 before they reach a rounding, a distance or a comparison, where
// NaN would make each test false.
float Finite(float value) { return std::isfinite(value) ? value : 0.0f; }

// Callers add up in 64 bits and narrow only here: 2147483647 + 20 stays 2147483647 instead of
// wrapping to a negative hit.
std::int32_t Saturate(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// RoundToInt(percent x value), the percentage read 0 when it is not finite.
std::int64_t PercentOf(float percent, std::int32_t value) {
    // For example 0.1 x 200 gives 20. The product is a float, so values above 16777216 may lose
    // their last digits before rounding. The result is 64 bits wide so that callers can add it to
    // a flat value without overflow.
    return Mathf::RoundToInt(Finite(percent) * static_cast<float>(value));
}

// One of the candidate cells: the only one without a draw, else one drawn from the battle's
// shared generator; none for an empty list.
const ServerData::CoordsInfo* PickCell(const Logic::CellList& cells, Logic::BattleRandom& rand) {
    if (cells.empty()) return nullptr;
    // Drawing for a single cell too would advance the shared generator and shift the draws of
    // everything that uses it afterwards.
    if (cells.size() == 1) return cells[0].get();
    return cells[static_cast<std::size_t>(rand.NextInt(static_cast<int>(cells.size())))].get();
}

// Reads cell.Data without a check, so the caller must have ruled out null. The result may lie
// outside the field; the teleport settles the real cell later, from the position.
Logic::Coords Offset(const Logic::Coords& from, const ServerData::CoordsInfo& cell) {
    return Logic::Coords(from.Row + cell.Data->Row, from.Col + cell.Data->Col);
}

// What a non-instant teleport keeps for its later frames: handles and values only, since its
// effect is released long before.
struct PendingTeleport {
    // These three are borrowed, not owned, and are used again when the queued steps run, so they
    // have to outlive the wait.
    Logic::BattleManager* Manager = nullptr;
    const Grid::SlotManager* Slots = nullptr;
    IRoundFrameWaiter* Waiter = nullptr;
    // Looked up again through the manager at each step, because any of these units may have left
    // the battle during the fade.
    Logic::UnitHandle Caster{};
    Logic::UnitHandle Teleporter{};
    Logic::UnitHandle Target{};
    // Cell and position are fixed at activation: a target that walks on during the fade does not
    // change where the teleporter lands.
    Logic::Coords Cell{};
    Vector3 Position{0, 0, 0};
    // The key under which the channels are closed. Reopen has to use the same one, so it lifts
    // this effect's hold and leaves those of other owners in place.
    std::uint32_t Owner = 0;
    // Length of one fade. It is waited twice, once before the move and once before the channels
    // open again.
    std::int32_t Frames = 0;

    // Keeps the teleporter from walking or attacking during the fades. Each Close needs one Reopen
    // on whichever path the teleport ends, or the unit stays held.
    void Close() const {
        if (Logic::BattleUnit* unit = Manager->Get(Teleporter)) {
            unit->AddChannelDisabler(Logic::BattleUnitChannelsE::Walk, Owner);
            unit->AddChannelDisabler(Logic::BattleUnitChannelsE::AttackOwner, Owner);
        }
    }
    void Reopen() const {
        if (Logic::BattleUnit* unit = Manager->Get(Teleporter)) {
            unit->RemoveChannelDisabler(Logic::BattleUnitChannelsE::Walk, Owner);
            unit->RemoveChannelDisabler(Logic::BattleUnitChannelsE::AttackOwner, Owner);
        }
    }
    // Moves unless the target is gone or dead; true when it moved.
    bool Move() const {
        Logic::BattleUnit* unit = Manager->Get(Teleporter);
        const Logic::BattleUnit* target = Manager->Get(Target);
        // The target's life decides even when the caster is the one that travels: a caster does
        // not jump to a target that died during the fade.
        if (unit == nullptr || target == nullptr || target->Hp < 1) return false;
        MoveUnitTo(*unit, Cell, Position, *Slots);
        unit->View().PlayFadeIn();
        return true;
    }
    // Queues the move, and the move queues the reopening. With 12 fade frames, a teleport
    // activated on frame 100 moves on 112 and reopens on 124; if the move falls through, it
    // reopens on 112.
    void Wait(std::int32_t frame) const {
        // The actions run after both the effect and the caller's local value are gone, so they
        // capture a copy and never this.
        PendingTeleport self = *this;
        PendingAction move;
        move.Frame = EffectUtils::AddFrames(frame, Frames);
        move.Kind = PendingKind::TeleportMove;
        move.Caster = Caster;
        // The frame is captured by value, as the action itself is moved into the waiter below.
        move.Run = [self, at = move.Frame] {
            bool moved = self.Move();
            PendingAction reopen;
            reopen.Frame = moved ? EffectUtils::AddFrames(at, self.Frames) : at;
            reopen.Kind = PendingKind::TeleportReopen;
            reopen.Caster = self.Caster;
            reopen.Run = [self] { self.Reopen(); };
            // Cancelling opens the channels just as running does, so a teleport cut short after
            // the move does not leave the unit held.
            reopen.Cancel = [self] { self.Reopen(); };
            self.Waiter->WaitRoundFrame(std::move(reopen));
        };
        // Cancelled before the move, the unit stays where it is and only gets its channels back.
        move.Cancel = [self] { self.Reopen(); };
        Waiter->WaitRoundFrame(std::move(move));
    }
};

}  // namespace

// Adds the flat value and the percentages of the chosen basis, then hits once. With a value of 5,
// a DamagePercent of 0.5 and a basis damage of 10 the hit is 5 + 5 = 10.
void DamageImpactEffect::Activate(std::int32_t frame) {
    EffectBase::Activate(frame);
    Logic::BattleUnit* target = Target();
    Logic::BattleUnit* caster = Caster();
    // A hit needs its attacker: a caster that left the battle deals nothing.
    if (target == nullptr || caster == nullptr) return;
    const Logic::BattleUnit& basis = _info.CalcOnTarget ? *target : *caster;
    std::int64_t damage = _info.Value;
    // Only positive percentages count, so a negative one cannot eat into the flat value; the area
    // hit below has no such guard.
    if (Finite(_info.DamagePercent) > 0) {
        damage += PercentOf(_info.DamagePercent, basis.GetDamage(basis.TriggerData.SubUnitDeathCount));
    }
    if (Finite(_info.HpPercent) > 0) damage += PercentOf(_info.HpPercent, basis.FullHp());
    // A total of zero or less means a hit for all of the target's full hit points, so a row with
    // no damage values at all is the strongest hit, not an empty one.
    if (damage <= 0) damage = target->FullHp();
    target->TakeDamage(*caster, Saturate(damage), frame);
}

// Hits the units of the target's team around a centre, each for the same amount. The damage is
// worked out once, before the first hit, so deaths among the victims do not change it.
void DamageAoeImpactEffect::Activate(std::int32_t frame) {
    EffectBase::Activate(frame);
    const BuffServices& s = Services();
    Logic::BattleUnit* target = Target();
    Logic::BattleUnit* caster = Caster();
    if (target == nullptr || caster == nullptr || s.Targets == nullptr || s.Slots == nullptr) return;
    const Logic::BattleUnit& basis = _info.CalcDamageOnTarget ? *target : *caster;
    Vector3 centre = _info.CalcPositionOnTarget ? target->LogicPosition : caster->LogicPosition;
    // A context overrides both choices above: the centre is then the position it carries, whatever
    // CalcPositionOnTarget says.
    if (const BuffContext* context = Buff().Context()) centre = context->LogicPosition;
    // No guard on the sign: a negative total reaches the units, which take it as none.
    const std::int32_t damage =
        Saturate(static_cast<std::int64_t>(_info.Value) +
                 PercentOf(_info.DamagePercent, basis.GetDamage(basis.TriggerData.SubUnitDeathCount)) +
                 PercentOf(_info.HpPercent, basis.FullHp()));
    Logic::UnitFilterCriteria criteria;
    criteria.Team = target->Team;
    criteria.LogicPosition = centre;
    // The radius is given in cells and scaled to logic units by the slot height. A radius that is
    // not finite becomes 0.
    criteria.NearTo = Finite(_info.Radius) * s.Slots->SlotHeight();
    Logic::UnitList victims;
    s.Targets->Filter(victims, criteria);
    const Logic::UnitHandle attacker = caster->Self;
    for (Logic::BattleUnit* victim : victims) {
        // A victim's death event may take the caster out of the battle.
        const Logic::BattleUnit* still = s.Manager != nullptr ? s.Manager->Get(attacker) : caster;
        // With the attacker gone, the victims not yet reached are spared; going on would use a
        // pointer to a unit that left.
        if (still == nullptr) return;
        victim->TakeDamage(*still, damage, frame);
    }
}

// Chooses who travels and to which cell, adds the offset, then moves at once or starts the fades.
// Every early return comes before the first visible change, so a teleport that cannot be resolved
// leaves no effect object and no closed channel.
void TeleportImpactEffect::Activate(std::int32_t frame) {
    EffectBase::Activate(frame);
    using Select = Records::TeleportImpactEffectInfo::SelectCellTypesE;
    const BuffServices& s = Services();
    Logic::BattleUnit* target = Target();
    Logic::BattleUnit* caster = Caster();
    if (target == nullptr || s.Slots == nullptr || s.Context == nullptr || s.Manager == nullptr) return;
    const auto kind = _info.SelectType.HeldKind();
    if (!kind) return;  // refused at load
    const float offset = Finite(_info.Offset);
    const float height = s.Slots->SlotHeight();
    Logic::BattleUnit* teleporter = target;
    Logic::Coords cell = target->LogicCoords;
    // The default: the target travels, shifted against its own direction. With an offset of 1 and
    // direction Y of 1 it lands one cell height behind the chosen cell.
    Vector3 shift = target->LogicDirection * (-offset * height);
    const ServerData::CoordsInfo* picked = nullptr;
    switch (*kind) {
        case Select::Absolute:
            picked = PickCell(_info.SelectTypeAsAbsolute()->Cells, s.Context->Rand);
            if (picked == nullptr || picked->Data == nullptr) return;
            cell = Logic::Coords(picked->Data->Row, picked->Data->Col);
            break;
        case Select::FromTarget:
            picked = PickCell(_info.SelectTypeAsFromTarget()->Cells, s.Context->Rand);
            if (picked == nullptr || picked->Data == nullptr) return;
            cell = Offset(target->LogicCoords, *picked);
            break;
        case Select::FromCaster:
            if (caster == nullptr) return;
            picked = PickCell(_info.SelectTypeAsFromCaster()->Cells, s.Context->Rand);
            if (picked == nullptr || picked->Data == nullptr) return;
            cell = Offset(caster->LogicCoords, *picked);
            break;
        case Select::CasterToTarget:
            if (caster == nullptr) return;
            // The one selection in which the caster travels. The cell stays the target's, and the
            // shift now runs along the caster's direction.
            teleporter = caster;
            shift = caster->LogicDirection * (offset * height);
            break;
        case Select::MirrorTarget:
            // Mirrors the row and keeps the column: on 8 rows, row 1 becomes 8 - 1 - 1 = 6.
            cell = Logic::Coords(s.Context->Rows() - 1 - target->LogicCoords.Row, target->LogicCoords.Col);
            break;
        case Select::MirrorCaster:
            if (caster == nullptr) return;
            cell = Logic::Coords(s.Context->Rows() - 1 - caster->LogicCoords.Row, caster->LogicCoords.Col);
            break;
        default:
            return;  // refused at load
    }
    const Vector3 position = s.Slots->GetLogicPosition(cell) + shift;
    // The offset can carry the position over a cell border, so the cell is read back from the
    // final position instead of reusing the selected one.
    const Logic::Coords destination = FieldCellAt(*s.Slots, *s.Context, position);

    // Shown on the target, also when the caster is the one that travels.
    const std::string& fx = target->IsOpponent ? _info.EnemyFx : _info.AllyFx;
    if (!fx.empty()) target->AddFx(fx, Number(), 0.0f);

    if (_info.Instantly) {
        if (target->Hp >= 1) MoveUnitTo(*teleporter, destination, position, *s.Slots);
        return;
    }
    PendingTeleport pending;
    pending.Manager = s.Manager;
    pending.Slots = s.Slots;
    pending.Waiter = s.Waiter;
    pending.Caster = caster != nullptr ? caster->Self : Logic::UnitHandle{};
    pending.Teleporter = teleporter->Self;
    pending.Target = target->Self;
    pending.Cell = destination;
    pending.Position = position;
    pending.Owner = Number();
    // Without a source for the fade time both waits are 0 frames long, but the steps still go
    // through the waiter in the same order.
    pending.Frames = s.FadeSeconds ? Logic::SecondsToFrames(s.FadeSeconds(*teleporter)) : 0;
    // Closed before the fade starts, so the unit cannot walk or attack while it disappears.
    pending.Close();
    teleporter->View().PlayFadeOut();
    if (s.Waiter != nullptr) {
        pending.Wait(frame);
    } else {
        // Nothing keeps round frames here: finish at once.
        pending.Move();
        pending.Reopen();
    }
}

void DeactivateEffectGroupImpactEffect::Activate(std::int32_t frame) {
    EffectBase::Activate(frame);
    Logic::BattleUnit* target = Target();
    const ServerData::BuffGroup* group = _info.Group();
    if (target == nullptr || group == nullptr) return;
    auto* holder = dynamic_cast<BuffHolder*>(&target->BuffHolder());
    if (holder == nullptr) return;
    // Collected first and removed afterwards, because removing a buff inside the walk would change
    // the list being walked.
    std::vector<IBuff*> found;
    holder->ForeachBuffs([&](IBuff& buff) {
        for (const ServerData::BuffGroup* each : buff.Card().Group()) {
            if (each == group) {
                found.push_back(&buff);
                // One match is enough; a row that names the group twice must not put the same buff
                // into the list twice.
                break;
            }
        }
        return false;
    });
    for (IBuff* buff : found) target->RemoveBuff(*buff);
}

void SetCasterNextBulletDestinationImpactEffect::Activate(std::int32_t frame) {
    EffectBase::Activate(frame);
    Logic::BattleUnit* caster = Caster();
    Logic::BattleUnit* target = Target();
    // Kept as a handle and not a pointer, so the target may leave the battle before the bullet is
    // fired.
    if (caster != nullptr && target != nullptr) caster->NextBulletDestinationTarget = target->Self;
}

// Works out the Y at which the caster's next bullet meets a walking target. Wherever that has no
// usable answer it falls back to aiming at the unit itself, so with both units present one of the
// two destinations is set.
void SetCasterNextBulletPredictionImpactEffect::Activate(std::int32_t frame) {
    EffectBase::Activate(frame);
    Logic::BattleUnit* caster = Caster();
    Logic::BattleUnit* target = Target();
    if (caster == nullptr || target == nullptr) return;
    auto aimAtUnit = [&] { caster->NextBulletDestinationTarget = target->Self; };
    const auto* bullet = caster->Card != nullptr ? caster->Card->AttackTypeAsBullet() : nullptr;
    const ServerData::CardBullets* row = bullet != nullptr ? bullet->CardBullet() : nullptr;
    const float speed = target->Speed;
    // Only a target that is really walking is worth predicting: one that attacks, has Walk closed
    // or has no speed stays where it is. Written as !(speed > 0), the test also catches NaN.
    if (!(speed > 0) || row == nullptr || target->State == Logic::BattleUnitStatesE::Attack ||
        !target->IsChannelAllow(Logic::BattleUnitChannelsE::Walk) || Services().Slots == nullptr) {
        return aimAtUnit();
    }
    // A bullet without speed never arrives anywhere: aim at the unit.
    const float v = row->Speed;
    if (!(v > 0) || !std::isfinite(v) || !std::isfinite(speed)) return aimAtUnit();
    const float awayY = target->LogicPosition.Y - caster->LogicPosition.Y;
    // True when the target walks away from the caster: with the caster at 2, the target at 5 and
    // direction Y of 1, both signs are positive. If it is also faster than the bullet, there is no
    // meeting point.
    const bool sameSign = (awayY >= 0) == (target->LogicDirection.Y >= 0);
    if (sameSign && speed > v) return aimAtUnit();

    BulletPrediction prediction;
    prediction.TargetY = target->LogicPosition.Y;
    prediction.TargetDirectionY = target->LogicDirection.Y;
    prediction.TargetSpeed = speed;
    prediction.CasterY = caster->LogicPosition.Y;
    prediction.CasterDirectionY = caster->LogicDirection.Y;
    prediction.BulletSpeed = v;
    prediction.Distance = Logic::LogicDistance(caster->LogicPosition, target->LogicPosition);
    prediction.AttackDelay = Finite(_info.AttackDelay);
    // CheckDist counts in cells, while the positions above are in logic units, hence the slot
    // height.
    prediction.Tolerance = Finite(_info.CheckDist) * Services().Slots->SlotHeight();
    const float meet = prediction.MeetY();
    if (!std::isfinite(meet)) return aimAtUnit();
    caster->NextBulletDestinationY = meet;
}

}  // namespace ORV::Battle::Talents::Effects::Impacts
