#pragma once
// The fight of every round as a fixed-step simulation: once per engine frame it runs every round
// frame the battle clock says is due, in one order on every client (bullets, delayed talents,
// collisions, unit states, moves and attacks, deaths and casts, buff changes, the dead leave and
// the spawned join). It follows the master's phase messages, keeps the castles by team and
// watches the two abort conditions, which count simulated time only, so that an abort follows
// from the battle alone. The loop stops after the frame in which a castle reached 0, and never
// runs a frame past the master's final one.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "battle/logic/battle_context.h"
#include "battle/logic/battle_enums.h"
#include "battle/loop/contact_index.h"
#include "battle/loop/same_position_index.h"
#include "battle/time/castle_info.h"
#include "battle/units/battle_unit.h"
#include "battle/units/unit_handle.h"

namespace ORV::Battle::Grid {
class SlotManager;
}
namespace ORV::Battle::Managers {
class BulletManager;
}
namespace ORV::Battle::Payloads {
struct SharedState;
}
namespace ORV::Battle::Talents {
class ITalentEngine;
}

namespace ORV::Battle::Logic {

class BattleManager;
class BattleTargetManager;
class MobsManager;
struct BattleBullet;

// Simulated seconds of one frame at speed 1.
inline constexpr float FrameSeconds = 0.016666668f;

enum class AbortReason : std::int32_t { NoDangerousUnits = 0, NoDamageToCastles = 1 };

struct LoopSettings {
    bool EnableAbortSystem = false;
    // How far a unit queued behind others in its column stops short of them.
    float UnitsVerticalOffset = 0;
};

// What the loop tells the rest of the battle (the hub in the game, a recorder in tests).
class IBattleLoopEvents {
public:
    virtual ~IBattleLoopEvents() = default;
    // The battle's start and end, for the profiler.
    virtual void OnBattleStarted() {}
    virtual void OnBattleFinished() {}
    virtual void OnRoundFightStarted() {}
    virtual void OnUnitSpawn(BattleUnit&) {}
    virtual void OnCastleDamage(const BattleUnitDamageInfo&) {}
    virtual void OnAbortRound(AbortReason) {}
};

// The views the loop waits for or starts. Without them the reveal is over at once and a death
// shows nothing.
class ILoopViews {
public:
    virtual ~ILoopViews() = default;
    virtual bool IsRevealPlaying() const = 0;
    virtual void PlayReveal(std::function<void()> finished) = 0;
    // `finished` runs when the death animation ends on screen; it touches only the view.
    virtual void PlayDeath(BattleUnit& unit, std::function<void()> finished) = 0;
    virtual void ShowDamage(BattleUnit& enemy, const BattleBullet* bullet) = 0;
};

// Puts a round back as it was when its fight began, for a client that must play it again.
class IRoundRestart {
public:
    virtual ~IRoundRestart() = default;
    // False when it cannot: the round's frames then stay as simulated, and the loop logs a desync.
    virtual bool RestoreRoundStart() = 0;
};

struct BattleControllerDeps {
    BattleManager& Manager;
    Grid::SlotManager& Slots;
    Managers::BulletManager& Bullets;
    BattleContext& Context;
    BattleTargetManager& Targets;
    Talents::ITalentEngine& Talents;
    const Payloads::SharedState& State;
    const IBattleClock& Clock;
    MobsManager* Mobs = nullptr;
    LoopSettings Settings{};
    IBattleLoopEvents* Events = nullptr;
    ILoopViews* Views = nullptr;
    // None: a client past the master's last frame can only report the desync.
    IRoundRestart* Restart = nullptr;
};

class BattleController {
public:
    explicit BattleController(BattleControllerDeps deps);
    BattleController(const BattleController&) = delete;
    BattleController& operator=(const BattleController&) = delete;

    // The master's messages and the battle's own events.
    void OnBattleStarted();
    // Only the round start addressed to the local player counts.
    void OnRoundStarted();
    void OnRoundPreparationFinished();
    void OnBattleUnitsReady();
    // The master's final frame of the round. A frame below 0 simulates nothing more.
    void OnRoundFinished(std::int32_t lastFrame);
    void OnBattleFinish();
    // Unit events the talents answer.
    void OnUnitChangeCol(const UnitChangeColInfo& info);
    void OnBattleSubUnitDeath(const BattleSubUnitDeathInfo& info);
    void Dispose();

    // Once per engine frame.
    void Tick();

    // Where a round past the master's last frame is put back; set once the battle's units exist.
    void SetRestart(IRoundRestart* restart) { _deps.Restart = restart; }

    // Castle hit points by team (Blue, Red); the game controller sets them for each round.
    void SetCastle(Team team, std::int32_t hp, std::int32_t fullHp);
    std::int32_t CastleHp(Team team) const;
    std::int32_t FullCastleHp(Team team) const;
    const std::optional<CastleInfo>& CastleRecord(Team team) const;

    // Units made during a frame wait here and join at its end.
    std::vector<UnitHandle> SpawnedUnits;

    bool TicksEnabled() const { return _ticksEnabled; }
    bool BattleStopped() const { return _battleStopped; }
    bool RoundStopped() const { return _roundStopped; }
    // A round being played again, unseen and unheard.
    bool Replaying() const { return _replaying; }
    // A castle reached 0 in this round; the frame it happened in, else -1.
    std::int32_t CastleDownFrame() const { return _castleDownFrame; }
    std::int32_t LastFrame() const { return _lastFrame; }
    float SimulatedSeconds() const { return _simulatedSeconds; }
    float NoDangerousUnitsTimer() const { return _noDangerousUnitsTimer; }
    float NoDamageToCastleTimer() const { return _noDamageToCastleTimer; }
    float LastCastleDamagedSeconds() const { return _lastCastleDamagedSeconds; }
    const std::vector<UnitHandle>& DyingUnits() const { return _deadUnits; }

private:
    void PlaceMobs();
    void Advance();
    void StartFight();
    void SimulateFrame(std::int32_t f);
    void Collisions(std::int32_t f);
    void TickUnitPrepare(std::size_t index, BattleUnit& unit, std::int32_t f);
    bool TryAttackState(BattleUnit& unit, std::int32_t f);
    Platform::Math::Vector3 Destination(const BattleUnit& unit) const;
    void TryWalkState(BattleUnit& unit, std::int32_t f);
    void MovementStep(BattleUnit& unit);
    void AttackStep(BattleUnit& unit, std::int32_t f);
    void HitEnemy(BattleUnit& attacker, BattleUnit& enemy, const BattleBullet* bullet);
    void DamageCastle(BattleUnit& unit, std::int32_t logicCol);
    void CheckUnitDeath(BattleUnit& unit, std::int32_t f);
    void ClearDeadUnits();
    void FinishDeath(UnitHandle handle, bool isMob);
    void JoinSpawned(std::int32_t f);
    void CheckAborts(std::int32_t f);
    void Abort(AbortReason reason);
    void ClearRoundUnits();
    void Replay(std::int32_t lastFrame);

    BattleControllerDeps _deps;
    SamePositionIndex _samePosition;
    ContactIndex _contactIndex;
    std::vector<std::uint32_t> _contacts;
    std::vector<UnitHandle> _deadUnits;
    std::vector<UnitHandle> _joining;
    std::int32_t _lastFrame = 0;
    bool _ticksEnabled = false;
    bool _battleStopped = false;
    bool _roundStopped = false;
    std::int32_t _castleDownFrame = -1;
    // The frame being simulated, for the bullet callbacks.
    std::int32_t _frame = 0;
    float _simulatedSeconds = 0;
    float _noDangerousUnitsTimer = -1;
    float _lastCastleDamagedSeconds = 0;
    float _noDamageToCastleTimer = -1;
    std::array<std::int32_t, 2> _castleHp{0, 0};
    std::array<std::int32_t, 2> _fullCastleHp{0, 0};
    std::array<std::int32_t, 2> _startCastleHp{0, 0};
    std::uint32_t _startBulletsSpawned = 0;
    // Playing a round again: the fight keeps its start time and dropped frames.
    bool _replaying = false;
    std::array<std::optional<CastleInfo>, 2> _castleInfo{};
    // View continuations hold it weakly: a controller gone is not touched.
    std::shared_ptr<char> _alive = std::make_shared<char>();
};

}  // namespace ORV::Battle::Logic
