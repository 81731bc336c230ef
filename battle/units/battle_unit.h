#pragma once
// One fighting unit of a round's fight: a player's squad unit, a unit a talent spawned, or a mob
// on a special cell. Everything the lockstep simulation knows of it lives here and every rule is
// computed in float32 steps exactly as written, so every client gets the same unit on the same
// frame. Other units are referred to by handle (a unit that is gone reads as none); the view is
// driven one way and read back only for its code and whether its main animation plays.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "battle/logic/battle_enums.h"
#include "battle/logic/coords.h"
#include "battle/units/battle_unit_records.h"
#include "battle/units/buff_holder.h"
#include "battle/units/override_container.h"
#include "battle/units/param_values.h"
#include "battle/units/unit_event.h"
#include "battle/units/unit_handle.h"
#include "battle/units/unit_view.h"
#include "platform/math/vector3.h"

namespace ORV::Data {
class Tweaks;
}

namespace ServerData {
class Cards;
class CardTalents;
class CardBullets;
class SpecialCells;
}  // namespace ServerData

namespace ORV::Battle::Logic {

class UnitArena;

struct BattleUnitParts {
    std::unique_ptr<IUnitView> View;
    std::unique_ptr<IBuffHolder> BuffHolder;
    UnitSkeleton Skeleton;
    IBattleUnitEvents* Events = nullptr;
    // The developer switches of the debug label; none shows nothing.
    const ORV::Data::Tweaks* Tweaks = nullptr;
};

class BattleUnit {
public:
    using SourceE = UnitSourceE;

    BattleUnit(const ServerData::Cards& card, BattleUnitParts parts);
    BattleUnit(const BattleUnit&) = delete;
    BattleUnit& operator=(const BattleUnit&) = delete;
    ~BattleUnit();

    UnitEvent<BattleUnit&, BattleUnitStatesE> StateChangeEvent;
    UnitEvent<BattleUnit&, UnitHandle> AttackEnemyEvent;
    UnitEvent<BattleUnit&> AttackImpactEvent;
    UnitEvent<BattleUnit&, const BattleUnit&, std::int32_t> TakeDamageEvent;

    // Set by the arena when the unit is put into it.
    UnitHandle Self;
    const UnitArena* Arena = nullptr;

    std::int32_t UniqId = 0;
    std::int32_t OwnerId = 0;
    bool IsOpponent = false;  // view flag only: the simulation keys on Team and OwnerId
    Logic::Team Team = Logic::Team::Blue;
    Logic::Team OriginalTeam = Logic::Team::Blue;
    SourceE Source = SourceE::Unknown;
    const ServerData::Cards* Card = nullptr;
    bool IsStationary = false;
    const ServerData::SpecialCells* SpecialCell = nullptr;
    ParamValues BaseParams;
    std::int32_t Hp = 0;
    UnitHandle Killer;
    float Speed = 0;
    std::int32_t StartWalkingFrame = 0;
    bool IsRunning = false;
    std::int32_t AliveSubunits = 0;
    std::int32_t LastAttackFrame = 0;
    BattleUnitStatesE State = BattleUnitStatesE::None;
    UnitHandle AttackTarget;
    std::int32_t LastSpawnFrame = 0;
    std::int32_t StartBattleCryFrame = -1;
    std::int32_t LastBattleCryFrame = 0;
    std::int32_t StartFightFrame = 0;
    std::vector<UnitHandle> TalentTargets;
    const ServerData::CardTalents* ActiveTalent = nullptr;
    std::int32_t LastTalentFrame = 0;
    // Insertion-ordered: one entry per cooldown talent, in card order.
    std::vector<std::pair<const ServerData::CardTalents*, TalentCooldownData>> TalentCooldowns;
    bool NeedCalcCollision = false;
    float CollisionRadius = 0;
    std::vector<UnitHandle> Collisions;
    std::vector<UnitHandle> NewCollisions;
    BattleUnitTriggerData TriggerData;
    bool IsCharmed = false;
    Coords LogicCoords;
    Coords LogicTargetCoords;
    Platform::Math::Vector3 LogicPosition{0, 0, 0};
    Platform::Math::Vector3 LogicDirection{0, 1, 0};
    std::optional<Platform::Math::Vector3> NextLogicPosition;
    std::int32_t SamePositionUnitsCount = 0;
    float NextAttackDistance = 0;
    AnimationOverrideContainer IdleAnimation;
    AnimationOverrideContainer WalkAnimation;
    AnimationOverrideContainer RunAnimation;
    AnimationOverrideContainer AttackAnimation;
    BulletOverrideContainer OverrideBullet;
    std::optional<float> NextBulletDestinationY;
    UnitHandle NextBulletDestinationTarget;
    std::int32_t LevelIndex = 0;
    std::int32_t BuffCount = 0;
    std::int32_t SummonRoundIndex = 0;
    float BuffFactor = 0;
    const ServerData::CardBullets* NextAbilityBullet = nullptr;
    bool IsSelfPlayerUnit = false;  // view flag only

    IUnitView& View() const { return *_view; }
    IBuffHolder& BuffHolder() const { return *_buffHolder; }

    void Init(const BattleUnitInitConf& conf);
    void RoundInit();
    void Clear();
    void HideBeforeDispose();
    void Restore() {}
    void Dispose();
    void ShowSide();
    std::string ToString() const;
    // The hit's line under the per-unit log switch, written by the attacker; no receiver is the
    // castle.
    void LogDamageDealt(const BattleUnitDamageInfo& info, const BattleUnit* receiver) const;

    std::int32_t FullHp() const { return _cachedParams.Hp; }
    const ParamValues& CachedParams() const { return _cachedParams; }
    bool IsWalking() const { return State == BattleUnitStatesE::Movement && IsChannelAllow(BattleUnitChannelsE::Walk); }
    bool IsAttackingCastle() const { return State == BattleUnitStatesE::Attack && !AttackTarget; }
    bool IsAttackingEnemy() const { return State == BattleUnitStatesE::Attack && static_cast<bool>(AttackTarget); }

    void SetState(BattleUnitStatesE state, std::int32_t frame);
    bool IsChannelAllow(BattleUnitChannelsE channel) const;
    // Disablers are named by their creation number.
    void AddChannelDisabler(BattleUnitChannelsE channel, std::uint32_t disabler);
    void RemoveChannelDisabler(BattleUnitChannelsE channel, std::uint32_t disabler);
    std::int32_t DisablerCount(BattleUnitChannelsE channel) const;
    bool CanBeTalentTarget() const { return IsChannelAllow(BattleUnitChannelsE::TalentReceiver); }
    bool CanUseTalent(std::int32_t frame) const;
    bool CanWalk(std::int32_t frame) const;

    bool CanStartAttack(std::int32_t frame) const;
    void StartAttack(std::int32_t frame);
    bool CanPreImpactAttack(std::int32_t frame) const;
    bool CanImpactAttack(std::int32_t frame) const;
    bool IsBulletCard() const;
    template <class Bullets, class Melee>
    void ImpactAttack(Bullets&& createBullets, Melee&& meleeAttack);
    const ServerData::CardBullets* GetBullet();
    std::optional<float> GetNextBulletDestinationY();
    void OnAttackEnemy(UnitHandle victim);
    std::int32_t GetAttackNumber(UnitHandle enemy) const { return enemy == _lastVictim ? _sameVictimAttacksCount : 0; }
    void ResetAttackNumber() { _sameVictimAttacksCount = 0; }

    std::int32_t GetDamage(std::int32_t aliveSubunits) const;
    void TakeDamage(const BattleUnit& attacker, std::int32_t damage, std::int32_t frame);
    void OnHealing();
    bool AddBuff(IBuff& buff);
    void RemoveBuff(IBuff& buff) { _buffHolder->Remove(buff); }
    void ApplyBuffsChanges(std::int32_t frame);
    void CalcParamValues();
    void CalcSpeed();
    void ResetTalentCooldownTimer(const ServerData::CardTalents& talent);

    void PlayIdleAnimation();
    void PlayWalkAnimation();
    void PlayRunAnimation();
    bool UpdateWalkAnimation();
    // Seconds from the card's skeleton, capped at the limit; the view's promise is kept until
    // the animation ends on screen.
    float PlayAttackAnimation(std::int32_t limitFrames);
    Platform::Promises::Promise<> PlayTalentAnimation(const ServerData::CardTalents& talent, std::int32_t limitFrames);
    void SetAnimationSpeed(float speed) { _view->SetAnimationSpeed(speed); }
    void SetSortingOrder(std::int32_t order) { _view->SetSortingOrder(order); }
    void SetGhostlyEnabled(std::uint32_t owner, bool on);
    void AddFx(std::string_view fxTemplate, std::uint32_t owner, float duration) {
        _view->AddFx(fxTemplate, owner, duration);
    }
    void RemoveFx(std::uint32_t owner);
    void AlignFx();
    void UpdateDebugInfo();
    // Seconds of one of the card's animations from its skeleton data; 0 without one.
    float SkeletonSeconds(std::string_view animation) const { return _skeleton ? _skeleton(*Card, animation) : 0.0f; }

    void Tick(std::int32_t frame);

    std::int32_t StartAttackFrame() const { return _startAttackFrame; }
    std::int32_t ImpactAttackFrame() const { return _impactAttackFrame; }
    std::int32_t PreImpactAttackFrame() const { return _preImpactAttackFrame; }
    std::int32_t SameVictimAttacksCount() const { return _sameVictimAttacksCount; }
    UnitHandle LastVictim() const { return _lastVictim; }
    bool IsAttackAnimationPending() const { return _attackPromise.has_value(); }
    bool IsTalentAnimationPending() const { return _talentPromise.has_value(); }

private:
    using Animation = std::optional<Platform::Promises::Promise<>>;

    void RaiseAttackImpact();
    void ReleaseView();
    // Keeps `promise` in `slot`; when it resolves while still kept, drops it and plays walk or
    // idle.
    void KeepAnimation(Animation& slot, std::uint32_t& serial, const Platform::Promises::Promise<>& promise);
    static void ResolveAnimation(Animation& slot);
    void PlayWalkOrIdle();

    std::unique_ptr<IUnitView> _view;
    std::unique_ptr<IBuffHolder> _buffHolder;
    UnitSkeleton _skeleton;
    IBattleUnitEvents* _events = nullptr;
    const ORV::Data::Tweaks* _tweaks = nullptr;
    ParamValues _cachedParams;
    std::int32_t _startAttackFrame = 0;
    std::int32_t _impactAttackFrame = 0;
    std::int32_t _preImpactAttackFrame = 0;
    std::int32_t _sameVictimAttacksCount = 0;
    // Per channel, the disablers in the order they came; an empty list is an open channel.
    std::vector<std::uint32_t> _disableChannels[BattleUnitChannelCount];
    std::vector<std::uint32_t> _ghostly;
    bool _waitingFirstAttack = false;
    UnitHandle _lastVictim;
    Animation _attackPromise;
    Animation _talentPromise;
    std::uint32_t _attackSerial = 0;
    std::uint32_t _talentSerial = 0;
    // Continuations of view promises hold it weakly: a unit gone is not touched.
    std::shared_ptr<char> _alive = std::make_shared<char>();
    std::int32_t _noAnimationFrames = 0;
    bool _viewReleased = false;
};

template <class Bullets, class Melee>
void BattleUnit::ImpactAttack(Bullets&& createBullets, Melee&& meleeAttack) {
    if (!IsBulletCard()) {
        meleeAttack(*this);
    } else {
        createBullets(*this);
    }
    RaiseAttackImpact();
}

}  // namespace ORV::Battle::Logic
