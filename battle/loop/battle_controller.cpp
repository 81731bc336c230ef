/*
 * Runs the fight of a round frame by frame. Round events set up, start and close the fight, while
 * Tick leads through Advance to SimulateFrame, which takes all units through collisions,
 * decisions, actions, deaths and spawns in a fixed order. Units are reached through handles, and
 * the dead and the newly spawned wait in lists until the passes over the units are done. When the
 * round ends, the simulation is brought to exactly the master's last frame, by catching up or by
 * replaying from the round start. Views and events may be absent, and the fight then runs
 * headless.
 */
#include "battle/loop/battle_controller.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "battle/bullets/battle_bullet.h"
#include "battle/bullets/bullet_manager.h"
#include "battle/controllers/battle_manager.h"
#include "battle/controllers/mobs_manager.h"
#include "battle/grid/slot_manager.h"
#include "battle/payloads/shared_state.h"
#include "battle/talents/talent_engine.h"
#include "battle/targeting/battle_target_manager.h"
#include "data/tables/cards.h"
#include "platform/log/log.h"

namespace ORV::Battle::Logic {

namespace {

using States = BattleUnitStatesE;
using Trigger = Talents::TalentTrigger;
using Platform::Math::Vector3;

// Any team but Red maps to index 0, so SetCastle and the HP getters filter with IsFightingTeam
// first.
std::size_t TeamIndex(Team team) { return team == Team::Red ? 1 : 0; }

bool IsFightingTeam(Team team) { return team == Team::Blue || team == Team::Red; }

// Only units that can attack and are neither buildings nor devices keep the no-units abort from
// counting down.
bool IsDangerous(const BattleUnit& unit) {
    const ServerData::Cards& card = *unit.Card;
    return card.CardType != ServerData::CardType::Building && card.CardType != ServerData::CardType::Device &&
           !card.AttackTypeIsNone();
}

// Clock values wrap; the difference is taken in 32 bits.
std::int32_t ClockDifference(std::int32_t later, std::int32_t earlier) {
    // Going from 2147483647 to -2147483648 gives 1, where a signed subtraction would overflow.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(later) - static_cast<std::uint32_t>(earlier));
}

// A countdown that is not running starts; a running one counts down and tells when it ran out.
bool CountDown(float& timer, float start, float step) {
    // The call that starts the timer does not subtract. With start 1 and step 0.25 the fifth call
    // returns true, and a sixth starts a new period. A start of 0 or less leaves the timer at
    // rest, so it never reports running out.
    if (timer <= 0) {
        timer = start;
        return false;
    }
    timer -= step;
    return timer <= 0;
}

}  // namespace

BattleController::BattleController(BattleControllerDeps deps) : _deps(deps) {}

void BattleController::OnBattleStarted() {
    _deps.Context.BattlePhase.Value(BattlePhase::BattleStarted);
    if (_deps.Events != nullptr) _deps.Events->OnBattleStarted();
}

// Frame 0 makes the next Advance run StartFight, and a _castleDownFrame of -1 lets its loop run
// again after a round that ended with a fallen castle.
void BattleController::OnRoundStarted() {
    _roundStopped = false;
    _castleDownFrame = -1;
    _deps.Context.Round.Frame = 0;
    _deps.Context.DropRoundFrames = 0;
    _deps.Context.BattlePhase.Value(BattlePhase::RoundPreparation);
}

void BattleController::OnRoundPreparationFinished() {
    _deps.Context.BattlePhase.Value(BattlePhase::RoundFight);
    _noDangerousUnitsTimer = -1;
    _noDamageToCastleTimer = -1;
    _lastCastleDamagedSeconds = 0;
    _simulatedSeconds = 0;
    for (std::size_t i = 0; i < _castleHp.size(); ++i) _castleInfo[i].emplace(_castleHp[i]);
    // Castle HP and the bullet count are kept here as the state Replay goes back to, so SetCastle
    // has to be called for the round before this point.
    _startCastleHp = _castleHp;
    _startBulletsSpawned = _deps.Bullets.SpawnedCount();
}

void BattleController::OnBattleUnitsReady() {
    _deps.Talents.BattleUnitsReady();
    if (_deps.Views == nullptr) {
        _ticksEnabled = true;
        return;
    }
    // The reveal may end after this controller is gone; the weak pointer lets the callback find
    // that out before it touches a member.
    std::weak_ptr<char> alive = _alive;
    _deps.Views->PlayReveal([this, alive] {
        if (!alive.expired()) _ticksEnabled = true;
    });
}

// Stops the round at the master's last frame. The simulation must reach that frame before units,
// bullets and talents are cleared, because the catch-up still needs them. It also runs if ticks
// were never enabled, in which case Advance starts the fight first.
void BattleController::OnRoundFinished(std::int32_t lastFrame) {
    _roundStopped = true;
    _lastFrame = lastFrame;
    if (lastFrame < 0) {
        Platform::Log::Warning("#logic# Round end at frame " + std::to_string(lastFrame) + " simulates nothing more");
    }
    // The catch-up ignores the pause gates: only a disposed battle stays where it is.
    if (!_battleStopped && lastFrame >= 0) {
        // Round.Frame is the next frame to simulate. With lastFrame 100, a value of 101 is exactly
        // done, 90 leaves frames 90 to 100 for Advance, and 102 means frame 101 ran too many and
        // the round has to be replayed.
        if (_deps.Context.Round.Frame > lastFrame + 1) Replay(lastFrame);
        Advance();
    }
    ClearRoundUnits();
    _ticksEnabled = false;
    _deps.Bullets.Reset();
    _deps.Talents.ClearRound();
}

void BattleController::OnBattleFinish() {
    _ticksEnabled = false;
    _deps.Context.BattlePhase.Value(BattlePhase::BattleFinished);
    if (_deps.Events != nullptr) _deps.Events->OnBattleFinished();
    for (UnitHandle handle : _deps.Manager.Units) {
        if (BattleUnit* unit = _deps.Manager.Get(handle)) unit->SetState(States::Idle, _deps.Context.Round.Frame);
    }
}

void BattleController::OnUnitChangeCol(const UnitChangeColInfo& info) { _deps.Talents.OnUnitChangeCol(info); }

void BattleController::OnBattleSubUnitDeath(const BattleSubUnitDeathInfo& info) {
    _deps.Talents.OnBattleSubUnitDeath(info);
}

// Sets a flag that stops Tick from advancing and OnRoundFinished from catching up; a second call
// does nothing.
void BattleController::Dispose() {
    if (_battleStopped) return;
    _battleStopped = true;
    Platform::Log::Info("BattleController disposed");
}

void BattleController::SetCastle(Team team, std::int32_t hp, std::int32_t fullHp) {
    if (!IsFightingTeam(team)) return;
    // Negative values become 0. The two numbers are stored independently, so hp is not capped at
    // fullHp.
    _castleHp[TeamIndex(team)] = std::max(0, hp);
    _fullCastleHp[TeamIndex(team)] = std::max(0, fullHp);
}

std::int32_t BattleController::CastleHp(Team team) const { return IsFightingTeam(team) ? _castleHp[TeamIndex(team)] : 0; }

std::int32_t BattleController::FullCastleHp(Team team) const {
    return IsFightingTeam(team) ? _fullCastleHp[TeamIndex(team)] : 0;
}

const std::optional<CastleInfo>& BattleController::CastleRecord(Team team) const {
    return _castleInfo[TeamIndex(team)];
}

void BattleController::Tick() {
    // Mobs are placed before the gates, so they stand in their cells even while the fight waits
    // for the master or for the reveal.
    PlaceMobs();
    if (_deps.Context.WaitingForMaster.Value() || _battleStopped || !_ticksEnabled) return;
    if (_deps.Views != nullptr && _deps.Views->IsRevealPlaying()) return;
    Advance();
}

void BattleController::PlaceMobs() {
    if (_deps.Mobs == nullptr) return;
    for (UnitHandle handle : _deps.Mobs->Mobs) {
        BattleUnit* mob = _deps.Manager.Get(handle);
        if (mob == nullptr) continue;
        mob->LogicPosition = _deps.Slots.GetLogicPosition(mob->LogicCoords);
        // The transpose touches the view alone. LogicPosition comes from the untransposed coords,
        // so the simulation sees the same mob position whichever way the field is shown.
        const Coords cell = _deps.Context.NormalAutoPositions() ? mob->LogicCoords
                                                                 : mob->LogicCoords.Transpose(_deps.Context.FieldSize);
        if (cell.HasValue) mob->View().SetPosition(_deps.Slots.GetNormalViewPosition(cell.Row, cell.Col));
    }
}

// Simulates every frame still due up to the target, so one call may run many. If a castle falls in
// frame 500, that frame is finished, Round.Frame becomes 501 and the loop ends.
void BattleController::Advance() {
    Round& round = _deps.Context.Round;
    if (round.Frame == 0) StartFight();
    // A round never holds a frame past the master's last one, nor past its castle's fall.
    const std::int32_t target = _roundStopped ? _lastFrame : _deps.Context.GetActualFrame();
    while (round.Frame <= target && _castleDownFrame < 0) {
        SimulateFrame(round.Frame);
        ++round.Frame;
    }
}

// Rebuilds the round from its start and simulates it again up to lastFrame. It relies on
// OnRoundFinished having set _roundStopped and _lastFrame, since Advance takes its target from
// them. If the start cannot be restored, Round.Frame stays past the target and the Advance that
// follows simulates nothing.
void BattleController::Replay(std::int32_t lastFrame) {
    BattleContext& context = _deps.Context;
    const std::string round = "Round " + std::to_string(context.Round.Index) + ": simulated to frame " +
                              std::to_string(context.Round.Frame - 1) + " past the master's last frame " +
                              std::to_string(lastFrame);
    if (_deps.Restart == nullptr) {
        Platform::Log::Error("#logic# desync: " + round + ", and its start cannot be restored");
        return;
    }
    _deps.Bullets.Reset();
    _deps.Talents.ClearRound();
    // Both lists may hold units of the abandoned run, which must not die or join in the new one.
    _deadUnits.clear();
    SpawnedUnits.clear();
    // Nothing of the replay is shown, heard or reported again; its ready handlers run here too.
    ILoopViews* views = std::exchange(_deps.Views, nullptr);
    IBattleLoopEvents* events = std::exchange(_deps.Events, nullptr);
    if (_deps.Restart->RestoreRoundStart()) {
        Platform::Log::Warning("#logic# " + round + "; playing it again headless");
        _castleHp = _startCastleHp;
        _deps.Bullets.RestoreSpawnedCount(_startBulletsSpawned);
        for (std::size_t i = 0; i < _castleHp.size(); ++i) _castleInfo[i].emplace(_castleHp[i]);
        _castleDownFrame = -1;
        _simulatedSeconds = 0;
        _noDangerousUnitsTimer = -1;
        _noDamageToCastleTimer = -1;
        _lastCastleDamagedSeconds = 0;
        context.Round.Frame = 0;
        // Keeps StartFight from reading the clock again, so the start time and dropped frames of
        // the first run stay in force.
        _replaying = true;
        Advance();
        _replaying = false;
    } else {
        Platform::Log::Error("#logic# desync: " + round + ", and its start cannot be restored");
    }
    // The pointers are put back on both paths, or the rounds after this one would stay silent.
    _deps.Views = views;
    _deps.Events = events;
}

void BattleController::StartFight() {
    BattleContext& context = _deps.Context;
    if (!_replaying) {
        context.StartRoundFightTime = _deps.Clock.Timestamp();
        const float fight = context.GetFightDuration(context.Round.Index);
        // Milliseconds between the agreed start of the fight and the start on this client;
        // negative if this client is early.
        const std::int32_t late = ClockDifference(context.StartRoundFightTime, _deps.State.StartFightTime);
        const std::int32_t all = context.GetFrames(fight);
        const std::int32_t kept = context.GetFrames(fight + static_cast<float>(late) / -1000.0f);
        // The frames lost to a late start are taken off the end of the fight, where they may be
        // boosted. With boosts {60, 2, 30, 3}, a 61 s fight begun 1000 ms late drops 3718 - 3599 =
        // 119. An early start drops none, and a delay longer than the fight drops them all.
        context.DropRoundFrames = std::clamp(all - kept, 0, std::max(0, all));
    }
    // A pass of its own, so all units have been through RoundInit before the first start buff or
    // battle cry is applied.
    for (UnitHandle handle : _deps.Manager.Units) {
        if (BattleUnit* unit = _deps.Manager.Get(handle)) unit->RoundInit();
    }
    _deps.Talents.ApplyStartBuffs(_deps.Manager.Units);
    _deps.Talents.ApplyBattleCry(_deps.Manager.Units);
    if (_deps.Events != nullptr) _deps.Events->OnRoundFightStarted();
}

void BattleController::SimulateFrame(std::int32_t f) {
    // Damage from bullets and attacks reads the frame from this member, so it is set before the
    // bullets tick. A bullet shot in the action pass below gets its first RoundFrameTick in the
    // next frame.
    _frame = f;
    _deps.Bullets.RoundFrameTick();
    _deps.Talents.RoundFrameTick();
    Collisions(f);
    BattleManager& manager = _deps.Manager;
    // By index and re-read: casts may spawn (into SpawnedUnits) but never change Units. The state
    // steps move and hurt nobody, so the units are indexed for them once.
    _samePosition.Build(manager);
    _deps.Targets.IndexAttacks();
    // Decisions come before actions: each unit picks its state and next position while the others
    // still stand where the frame found them, so nobody reacts to a move made in the same frame.
    for (std::size_t i = 0; i < manager.Units.size(); ++i) {
        if (BattleUnit* unit = manager.Get(manager.Units[i])) TickUnitPrepare(i, *unit, f);
    }
    // The action pass moves and hurts units, after which the index would no longer match them.
    _deps.Targets.DropAttackIndex();
    const float boost = _deps.Context.BoostFactorAtFrame(f);
    for (std::size_t i = 0; i < manager.Units.size(); ++i) {
        BattleUnit* unit = manager.Get(manager.Units[i]);
        if (unit == nullptr) continue;
        if (unit->State == States::Movement) {
            MovementStep(*unit);
        } else if (unit->State == States::Attack) {
            AttackStep(*unit, f);
        }
        if (unit->CanUseTalent(f) && f >= unit->StartFightFrame) {
            _deps.Talents.TryCast(Trigger::ByCooldown, *unit, nullptr);
            _deps.Talents.TryCast(Trigger::OnTick, *unit, nullptr);
            _deps.Talents.TryCast(Trigger::StartMoving, *unit, nullptr);
        }
        unit->SetAnimationSpeed(boost);
        unit->Tick(f);
    }
    // Deaths are settled after the action pass, so a unit struck down by one earlier in Units is
    // not yet marked Dead when its own turn to act comes. Skipping units already Dead keeps a
    // death from being reported twice.
    for (std::size_t i = 0; i < manager.Units.size(); ++i) {
        BattleUnit* unit = manager.Get(manager.Units[i]);
        if (unit == nullptr || unit->State == States::Dead) continue;
        if (unit->Hp <= 0) {
            CheckUnitDeath(*unit, f);
        } else if (unit->StartBattleCryFrame == f) {
            _deps.Talents.TryCast(Trigger::BattleCry, *unit, nullptr);
        } else if (unit->StartFightFrame == f) {
            _deps.Talents.TryCast(Trigger::FightStart, *unit, nullptr);
        }
    }
    for (std::size_t i = 0; i < manager.Units.size(); ++i) {
        if (BattleUnit* unit = manager.Get(manager.Units[i])) unit->ApplyBuffsChanges(f);
    }
    // Units changes size only from here on, when the passes by index are over. A unit that joins
    // now takes its first turn in the next frame.
    ClearDeadUnits();
    JoinSpawned(f);
    // Counted in fight frames, not seconds: records are updated at 60, 120 and so on, which comes
    // round twice as fast at boost factor 2.
    if (f > 0 && f % 60 == 0) {
        for (std::size_t i = 0; i < _castleInfo.size(); ++i) {
            if (_castleInfo[i]) _castleInfo[i]->Update(_castleHp[i]);
        }
    }
    CheckAborts(f);
}

// Finds each unit's contacts and casts its collision talents. The index is built at the first unit
// that needs it, so a frame without such units pays nothing. CollisionRadius is measured in slot
// heights.
void BattleController::Collisions(std::int32_t f) {
    BattleManager& manager = _deps.Manager;
    const float slotHeight = _deps.Slots.SlotHeight();
    bool indexed = false;
    for (std::size_t i = 0; i < manager.Units.size(); ++i) {
        BattleUnit* unit = manager.Get(manager.Units[i]);
        if (unit == nullptr || !unit->NeedCalcCollision || f < unit->StartFightFrame) continue;
        if (!indexed) {
            _contactIndex.Build(manager);
            indexed = true;
        }
        _contactIndex.Contacts(i, *unit, slotHeight * unit->CollisionRadius, _contacts);
        _contactIndex.UpdateCollisions(i, *unit, _contacts);
        if (!unit->NewCollisions.empty() && _deps.Talents.HasTalent(*unit, Trigger::OnCollision)) {
            _deps.Talents.TryCast(Trigger::OnCollision, *unit, nullptr);
            // The cast may have moved units or closed them to talents.
            indexed = false;
        }
    }
}

void BattleController::TickUnitPrepare(std::size_t index, BattleUnit& unit, std::int32_t f) {
    // Must come before the switch, because Destination uses this count to tell how far from the
    // castle the unit stops.
    unit.SamePositionUnitsCount = _samePosition.Count(index, unit);
    unit.TriggerData.Clear();
    const States before = unit.State;
    switch (before) {
        case States::Spawn:
            // LastSpawnFrame still belongs to the spawn: with 20, the unit turns Idle at frame 21.
            if (unit.LastSpawnFrame < f) unit.SetState(States::Idle, f);
            break;
        case States::BattleCry:
            if (unit.LastBattleCryFrame < f) unit.SetState(States::Idle, f);
            break;
        case States::Idle:
            if (TryAttackState(unit, f)) {
                unit.SetState(States::Attack, f);
            } else if (unit.CanWalk(f)) {
                // No step is worked out in this branch, so MovementStep has nothing to apply yet
                // and walking begins in the next frame.
                unit.SetState(States::Movement, f);
            }
            break;
        case States::Movement:
            if (TryAttackState(unit, f)) {
                unit.SetState(States::Attack, f);
            } else {
                TryWalkState(unit, f);
            }
            break;
        case States::Attack:
            if (!TryAttackState(unit, f)) unit.SetState(States::Idle, f);
            break;
        case States::Talent:
            if (unit.LastTalentFrame < f) {
                // A talent may end inside the battle cry. With LastTalentFrame 30 and
                // LastBattleCryFrame 40, frame 31 goes back to BattleCry and frame 41 to Idle.
                unit.SetState(unit.LastBattleCryFrame < f ? States::Idle : States::BattleCry, f);
            }
            break;
        default:
            break;
    }
    unit.TriggerData.IsWalkingChanged =
        unit.State != before && (before == States::Movement || unit.State == States::Movement);
    // The units after this one count it at its new walking distance.
    _samePosition.Update(index, unit);
}

// Tells whether the unit has something to attack and refreshes its target. True with an empty
// AttackTarget means that the enemy castle is in reach, and a melee impact then goes to the
// castle.
bool BattleController::TryAttackState(BattleUnit& unit, std::int32_t f) {
    if (f < unit.StartFightFrame || !unit.IsChannelAllow(BattleUnitChannelsE::AttackOwner)) return false;
    _deps.Targets.SetAttackTarget(unit);
    if (unit.AttackTarget) return true;
    // A mob never attacks a castle.
    if (!EnemyCastleOf(unit.Team)) return false;
    // Castle range is measured along Y alone, so the column makes no difference. An AttackDistance
    // of 2 reaches two slot heights.
    const float distance = std::fabs(Destination(unit).Y - unit.LogicPosition.Y);
    return distance <= unit.Card->AttackDistance * _deps.Slots.SlotHeight();
}

// The castle point, moved back against the walking direction by one offset per unit counted at the
// same position. With an offset of 0.25 and a count of 2 the unit aims 0.5 short of the point, so
// stacked units line up.
Vector3 BattleController::Destination(const BattleUnit& unit) const {
    return _deps.Targets.GetCastleAttackLogicPoint(unit) -
           unit.LogicDirection * (_deps.Settings.UnitsVerticalOffset * static_cast<float>(unit.SamePositionUnitsCount));
}

void BattleController::TryWalkState(BattleUnit& unit, std::int32_t f) {
    if (!unit.CanWalk(f)) return;
    const Vector3 toward = (Destination(unit) - unit.LogicPosition).Normalized();
    // The step is the same at every boost factor: a boost runs more frames a second and does not
    // lengthen the step.
    unit.NextLogicPosition = unit.LogicPosition + toward * (unit.Speed * FrameSeconds);
}

void BattleController::MovementStep(BattleUnit& unit) {
    if (!unit.NextLogicPosition) return;
    unit.LogicPosition = *unit.NextLogicPosition;
    unit.LogicCoords = _deps.Slots.GetCoordsByLogic(unit.LogicPosition);
    unit.View().SetPosition(_deps.Slots.GetAutoViewPosition(unit.LogicPosition));
    // Cleared so that a position is applied once; a unit that may not walk in the next frame then
    // stays in place.
    unit.NextLogicPosition.reset();
}

// Start, pre-impact and impact are tested one after another, so several may fall on the same
// frame. ImpactAttack receives both ways to deal damage, by bullets and by direct hit.
void BattleController::AttackStep(BattleUnit& unit, std::int32_t f) {
    if (unit.CanStartAttack(f)) unit.StartAttack(f);
    if (unit.CanPreImpactAttack(f)) _deps.Talents.TryCast(Trigger::PreAttackImpact, unit, nullptr);
    if (!unit.CanImpactAttack(f)) return;
    unit.ImpactAttack(
        [this](BattleUnit& shooter) {
            _deps.Bullets.CreateBullets(
                shooter, _deps.Context.Cols(),
                [this](const BattleBullet& bullet) {
                    // A bullet may land long after the shot, so its owner is looked up again; if
                    // the owner is gone, the hit deals nothing. Damage is read from the owner on
                    // landing, not when shooting.
                    if (BattleUnit* owner = _deps.Manager.Get(bullet.Owner)) DamageCastle(*owner, bullet.LogicCol);
                },
                [this](const BattleBullet& bullet, BattleUnit& enemy) {
                    if (BattleUnit* owner = _deps.Manager.Get(bullet.Owner)) HitEnemy(*owner, enemy, &bullet);
                });
        },
        [this](BattleUnit& attacker) {
            if (BattleUnit* enemy = _deps.Manager.Get(attacker.AttackTarget)) {
                HitEnemy(attacker, *enemy, nullptr);
            } else {
                DamageCastle(attacker, attacker.LogicCoords.Col);
            }
        });
}

void BattleController::HitEnemy(BattleUnit& attacker, BattleUnit& enemy, const BattleBullet* bullet) {
    enemy.TakeDamage(attacker, attacker.GetDamage(0), _frame);
    attacker.OnAttackEnemy(enemy.Self);
    // A true answer from the talents suppresses the normal damage display.
    if (!_deps.Talents.OnDamageEnemy(attacker, enemy, bullet) && _deps.Views != nullptr) {
        _deps.Views->ShowDamage(enemy, bullet);
    }
}

void BattleController::DamageCastle(BattleUnit& unit, std::int32_t logicCol) {
    const std::optional<Team> castle = EnemyCastleOf(unit.Team);
    if (!castle) return;
    std::int32_t& hp = _castleHp[TeamIndex(*castle)];
    // A fallen castle takes no more hits, so the event and the talents below do not run for it
    // again.
    if (hp <= 0) return;
    const std::int32_t damage = unit.GetDamage(0);
    const std::int32_t before = hp;
    // Negative damage deals none, as it does to units; with hp above 0 and the damage at most the
    // int limit, the difference cannot overflow.
    hp = std::max(0, hp - std::max(0, damage));
    // Even a hit that takes no HP counts here and holds off the no-damage abort.
    _lastCastleDamagedSeconds = _simulatedSeconds;
    if (_deps.Events != nullptr) {
        BattleUnitDamageInfo info;
        info.Attacker = unit.Self;
        info.OriginalDamage = damage;
        // With 30 HP left and a damage of 50, OriginalDamage is 50, TakenDamage 30 and HpAfter 0.
        info.TakenDamage = before - hp;
        info.HpBefore = before;
        info.HpAfter = hp;
        info.Frame = _frame;
        info.LogicCol = logicCol;
        unit.LogDamageDealt(info, nullptr);
        _deps.Events->OnCastleDamage(info);
    }
    // The empty handle stands for the castle, which is not a unit.
    unit.OnAttackEnemy(UnitHandle{});
    // Made at the first unit that answers castle hits: most hits find none.
    std::shared_ptr<BuffContext> context;
    BattleManager& manager = _deps.Manager;
    for (std::size_t i = 0; i < manager.Units.size(); ++i) {
        BattleUnit* other = manager.Get(manager.Units[i]);
        if (other == nullptr || !_deps.Talents.HasTalent(*other, Trigger::OnCastleDamaged)) continue;
        if (!context) {
            context = std::make_shared<BuffContext>();
            context->Interactor = unit.Self;
        }
        _deps.Talents.TryCast(Trigger::OnCastleDamaged, *other, context);
    }
    // Remembers the first fall only. The frame still runs to its end, and then Advance stops.
    if (hp == 0 && _castleDownFrame < 0) _castleDownFrame = _frame;
}

void BattleController::CheckUnitDeath(BattleUnit& unit, std::int32_t f) {
    unit.SetState(States::Dead, f);
    _deps.Talents.OnBattleUnitDead(unit);
    // Queued rather than erased, because SimulateFrame is still walking Units by index.
    _deadUnits.push_back(unit.Self);
}

void BattleController::ClearDeadUnits() {
    BattleManager& manager = _deps.Manager;
    for (UnitHandle handle : _deadUnits) {
        BattleUnit* unit = manager.Get(handle);
        if (unit == nullptr) continue;
        // The logic lets go at the frame; the view's continuation only finishes the look.
        std::erase(manager.Units, handle);
        manager.DeadUnits.push_back(handle);
        const bool isMob = unit->Source == UnitSourceE::Mob;
        if (isMob && _deps.Mobs != nullptr) {
            std::erase(_deps.Mobs->Mobs, handle);
            _deps.Mobs->DeadMobs.push_back(handle);
        }
        // Without views, or for a unit that has no attack, there is no death animation to wait
        // for.
        if (_deps.Views == nullptr || unit->Card->AttackTypeIsNone()) {
            FinishDeath(handle, isMob);
        } else {
            std::weak_ptr<char> alive = _alive;
            _deps.Views->PlayDeath(*unit, [this, alive, handle, isMob] {
                if (!alive.expired()) FinishDeath(handle, isMob);
            });
        }
    }
    _deadUnits.clear();
}

void BattleController::FinishDeath(UnitHandle handle, bool isMob) {
    BattleUnit* unit = _deps.Manager.Get(handle);
    if (unit == nullptr) return;
    // A unit restored in the meantime keeps its view.
    if (std::find(_deps.Manager.Units.begin(), _deps.Manager.Units.end(), handle) != _deps.Manager.Units.end()) return;
    if (isMob) {
        unit->HideBeforeDispose();
    } else {
        unit->Dispose();
    }
}

// Takes over the units spawned during the frame. Swapping the list out first means that a spawn
// caused by the start buffs lands in SpawnedUnits and joins a frame later, without disturbing the
// loops here.
void BattleController::JoinSpawned(std::int32_t f) {
    if (SpawnedUnits.empty()) return;
    _joining.swap(SpawnedUnits);
    SpawnedUnits.clear();
    BattleManager& manager = _deps.Manager;
    // All of them enter Units before any start buff is applied, so talents that look through Units
    // find the whole group.
    for (UnitHandle handle : _joining) manager.Units.push_back(handle);
    _deps.Talents.ApplyStartBuffs(_joining);
    for (UnitHandle handle : _joining) {
        BattleUnit* unit = manager.Get(handle);
        if (unit == nullptr) continue;
        unit->SetState(f <= unit->LastBattleCryFrame ? States::BattleCry : States::Spawn, f);
        if (_deps.Events != nullptr) _deps.Events->OnUnitSpawn(*unit);
    }
    _joining.clear();
}

void BattleController::CheckAborts(std::int32_t f) {
    const float step = FrameSeconds / _deps.Context.BoostFactorAtFrame(f);
    // Kept ahead of the early returns, as DamageCastle stamps its hits with this time. At boost
    // factor 2 a frame adds half of FrameSeconds.
    _simulatedSeconds += step;
    if (!_deps.Settings.EnableAbortSystem || _deps.Context.BattlePhase.Value() != BattlePhase::RoundFight) return;
    bool dangerous = false;
    for (UnitHandle handle : _deps.Manager.Units) {
        const BattleUnit* unit = _deps.Manager.Get(handle);
        if (unit != nullptr && IsFightingTeam(unit->Team) && IsDangerous(*unit)) {
            dangerous = true;
            break;
        }
    }
    if (dangerous) {
        // One dangerous unit on either side stops the countdown, and it later begins again from
        // the full time.
        _noDangerousUnitsTimer = -1;
    } else if (CountDown(_noDangerousUnitsTimer, _deps.Context.GetAbortNoUnitsTimer(), step)) {
        Abort(AbortReason::NoDangerousUnits);
    }
    // The no-damage rule applies only from the frame at which the boost starts.
    if (f < _deps.Context.GetFrames(_deps.Context.GetBoostTimer())) return;
    // The countdown needs more than half a second without a castle hit. After a hit at 70 s it can
    // start just past 70.5 s, and a new hit cancels it.
    if (_simulatedSeconds - _lastCastleDamagedSeconds > 0.5f) {
        if (CountDown(_noDamageToCastleTimer, _deps.Context.GetAbortWaitForDamageTimer(), step)) {
            Abort(AbortReason::NoDamageToCastles);
        }
    } else if (_noDamageToCastleTimer > 0) {
        _noDamageToCastleTimer = -1;
    }
}

// Only logs and reports. The round goes on until OnRoundFinished, so the same reason can be
// reported again after another full countdown.
void BattleController::Abort(AbortReason reason) {
    Platform::Log::Info(reason == AbortReason::NoDangerousUnits ? "#logic# Abort battle round by [No Dangerous Units]"
                                                                : "#logic# Abort battle round by [No Damage To Castles]");
    if (_deps.Events != nullptr) _deps.Events->OnAbortRound(reason);
}

// Covers the units still in Units; the dead were moved out by ClearDeadUnits.
void BattleController::ClearRoundUnits() {
    for (UnitHandle handle : _deps.Manager.Units) {
        BattleUnit* unit = _deps.Manager.Get(handle);
        if (unit == nullptr) continue;
        unit->Clear();
        unit->SetState(States::Idle, _deps.Context.Round.Frame);
    }
}

}  // namespace ORV::Battle::Logic
