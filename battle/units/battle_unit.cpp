/*
 * Carries one unit through its fight, from Init through state changes, attacks, damage and buffs
 * to Dispose. Timing rests on frame stamps: StartAttack and SetState write them, and the Can...
 * methods compare them with the current frame. View promises decide only what is shown, so the
 * outcome does not wait for an animation. Buffs act through modifier lists in the holder, which
 * CalcParamValues, CalcSpeed, GetDamage and TakeDamage fold into their results. Init has to run
 * first, because it fills the parameters and the state that the others read.
 */
#include "battle/units/battle_unit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include <nlohmann/json.hpp>

#include "battle/logic/frames.h"
#include "battle/units/unit_arena.h"
#include "battle/units/unit_utils.h"
#include "data/tables/card_rarity.h"
#include "data/tables/card_talents.h"
#include "data/tables/cards.h"
#include "data/facts/tweaks.h"
#include "platform/log/log.h"
#include "platform/math/mathf.h"

namespace ORV::Battle::Logic {
namespace {

// Stands for "has not happened yet" in the frame stamps. At frame 0 the distance to it is 32768
// frames, so a shorter cooldown counts as over.
constexpr std::int32_t FarPast = -32768;

// Saturating, NaN giving 0: a cast of an out-of-range float is undefined and differs by CPU (x86-64
// gives the smallest int, arm64 the limit of the sign), and stacked damage modifiers get there.
std::int32_t FloorToInt(float value) { return Platform::Math::Mathf::FloorToInt(value); }

std::vector<std::uint32_t>& ChannelList(std::vector<std::uint32_t> (&lists)[BattleUnitChannelCount],
                                        BattleUnitChannelsE channel) {
    return lists[static_cast<std::size_t>(channel)];
}

}  // namespace

// The view has to be given, as the methods use it unchecked. A missing buff holder is replaced
// with an empty one; events, tweaks and skeleton may be absent and are tested at each use.
BattleUnit::BattleUnit(const ServerData::Cards& card, BattleUnitParts parts)
    : Card(&card),
      _view(std::move(parts.View)),
      _buffHolder(parts.BuffHolder ? std::move(parts.BuffHolder) : std::make_unique<EmptyBuffHolder>()),
      _skeleton(std::move(parts.Skeleton)),
      _events(parts.Events),
      _tweaks(parts.Tweaks) {
    AliveSubunits = card.SubunitsNumber;
}

BattleUnit::~BattleUnit() = default;

// The serial tells a promise from one that replaced it in the same slot: if animation 1 resolves
// after animation 2 was kept, kept is 1, serial is 2, and nothing happens. The weak pointer is
// tested first, because slot and serial are members and are gone together with the unit.
void BattleUnit::KeepAnimation(Animation& slot, std::uint32_t& serial, const Platform::Promises::Promise<>& promise) {
    slot = promise;
    const std::uint32_t kept = ++serial;
    std::weak_ptr<char> alive = _alive;
    promise.Then([this, alive, &slot, &serial, kept] {
        if (alive.expired() || serial != kept || !slot) return;
        slot.reset();
        PlayWalkOrIdle();
    });
}

void BattleUnit::ResolveAnimation(Animation& slot) {
    if (!slot) return;
    // A copy, because the continuation from KeepAnimation empties the slot, and if it runs inside
    // Resolve the promise must outlive that.
    Platform::Promises::Promise<> promise = *slot;
    if (promise.IsPending()) promise.Resolve();
    slot.reset();
}

// UpdateWalkAnimation returns false outside Movement, and then idle is played.
void BattleUnit::PlayWalkOrIdle() {
    if (!UpdateWalkAnimation()) PlayIdleAnimation();
}

void BattleUnit::Init(const BattleUnitInitConf& conf) {
    UniqId = conf.UniqId;
    Team = conf.Team;
    OriginalTeam = conf.Team;
    Source = conf.Source;
    IsOpponent = conf.IsOpponent;
    IsStationary = conf.IsStationary;
    SpecialCell = conf.SpecialCell;
    SummonRoundIndex = conf.SummonRoundIndex;
    LevelIndex = conf.LevelIndex;
    BuffCount = conf.BuffCount;
    BuffFactor = conf.BuffFactor;
    OwnerId = conf.OwnerId;

    const ServerData::CardRarity* rarity = Card->Rarity();
    std::int32_t hp = rarity != nullptr ? rarity->GetCurrentHp(*Card, LevelIndex) : Card->Hp;
    std::int32_t damage = rarity != nullptr ? rarity->GetCurrentDamage(*Card, LevelIndex) : Card->Damage();
    // Hit points and damage are scaled and floored, speed is not: a factor of 1.5 on 101 hit
    // points gives 151.
    BaseParams = {FloorToInt(BuffFactor * static_cast<float>(hp)), FloorToInt(BuffFactor * static_cast<float>(damage)),
                  Card->Speed};
    Hp = BaseParams.Hp;
    // CalcParamValues scales Hp by its share of the cached maximum, so the two have to start out
    // equal.
    _cachedParams = BaseParams;
    Speed = BaseParams.Speed;

    _view->SetUniqId(UniqId);
    _view->SetIsOpponent(IsOpponent);
    _view->SetMaxHp(_cachedParams.Hp);
    _view->SetBuffCount(BuffCount);
    _view->SetBuffFactor(BuffFactor);
    _view->SetMergeLevel(0);
    ShowSide();
    if (Team == Logic::Team::Mob) _view->ShowMob();
    PlayIdleAnimation();

    TalentCooldowns.clear();
    for (const ServerData::CardTalents* talent : Card->Talents()) {
        if (talent == nullptr) continue;
        if (const auto* cooldown = talent->Conf->TriggerAsByCooldown()) {
            // A limit of 0 or less means unlimited activations. FirstDelay is the wait before the
            // first use; ResetTalentCooldownTimer puts in Delay for later ones.
            std::int32_t limit = cooldown->ActivationsLimit > 0 ? cooldown->ActivationsLimit
                                                                : std::numeric_limits<std::int32_t>::max();
            TalentCooldowns.emplace_back(talent, TalentCooldownData{limit, cooldown->FirstDelay});
        } else if (const auto* collision = talent->Conf->TriggerAsOnCollision()) {
            NeedCalcCollision = true;
            // One radius serves all collision talents of the card, so the widest is kept.
            CollisionRadius = std::max(CollisionRadius, collision->Radius);
        }
    }
    _waitingFirstAttack = true;
    // Comes last because it raises StateChangeEvent, whose listeners then find the unit filled in.
    SetState(BattleUnitStatesE::Spawn, 0);
}

// Moves the stamps back to FarPast, so that no attack or talent of an earlier round holds the unit
// up.
void BattleUnit::RoundInit() {
    LastAttackFrame = LastTalentFrame = StartWalkingFrame = StartFightFrame = FarPast;
    _startAttackFrame = _impactAttackFrame = FarPast;
    LastSpawnFrame = SecondsToFrames(0.5f);
}

// Ends kept animations, buffs and animation overrides but does not release the view. It runs a
// second time when Dispose follows HideBeforeDispose; the promise slots are then empty and are
// passed over.
void BattleUnit::Clear() {
    ResolveAnimation(_attackPromise);
    ResolveAnimation(_talentPromise);
    _buffHolder->Clear();
    IdleAnimation.Clear();
    WalkAnimation.Clear();
    RunAnimation.Clear();
    AttackAnimation.Clear();
    _view->ClearEffects();
}

// Takes the unit out of sight without releasing the view, so Dispose still has to follow.
void BattleUnit::HideBeforeDispose() {
    Clear();
    _view->PreRelease();
    _view->SetPosition({-100000, -100000, 0});
}

void BattleUnit::Dispose() {
    Clear();
    ReleaseView();
}

// The flag makes repeated calls release the view once.
void BattleUnit::ReleaseView() {
    if (_viewReleased) return;
    _viewReleased = true;
    _view->SetUniqId(-1);
    _view->Release();
}

void BattleUnit::ShowSide() { _view->ShowFace(IsOpponent ? UnitFace::Front : UnitFace::Back, AliveSubunits); }

std::string BattleUnit::ToString() const {
    nlohmann::ordered_json json;
    json["Code"] = _view->GetCode();
    json["IsOpponent"] = IsOpponent;
    return json.dump(2);
}

// Setting the current state again does nothing and raises no event. Otherwise the old state is
// wound up first, then the new one starts its animation, and the event comes last, when targets
// and stamps are settled.
void BattleUnit::SetState(BattleUnitStatesE state, std::int32_t frame) {
    if (state == State) return;
    BattleUnitStatesE old = State;
    TriggerData.LastState = old;
    // Set before the promises below are resolved, as their continuation picks walk or idle by
    // State.
    State = state;
    if (old == BattleUnitStatesE::BattleCry || old == BattleUnitStatesE::Talent) {
        ActiveTalent = nullptr;
        TalentTargets.clear();
        // The talent was cut short, so the rest of its time is given back. Left at frame 120 with
        // LastTalentFrame 140, the stamp becomes 121; it then allows walking from frame 122 and an
        // attack from 123.
        if (frame < LastTalentFrame) {
            ResolveAnimation(_talentPromise);
            LastTalentFrame = frame + 1;
        }
    }
    if (old == BattleUnitStatesE::Attack) {
        if (frame < LastAttackFrame) {
            ResolveAnimation(_attackPromise);
            LastAttackFrame = frame + 1;
        }
        // Drops a strike that has not landed yet: -1 matches no frame counted from 0.
        // _startAttackFrame stays, so the cooldown runs on after the state is left.
        _impactAttackFrame = -1;
        _preImpactAttackFrame = -1;
    }
    switch (state) {
        case BattleUnitStatesE::Spawn:
        case BattleUnitStatesE::BattleCry:
        case BattleUnitStatesE::Idle:
            PlayIdleAnimation();
            break;
        case BattleUnitStatesE::Movement:
            UpdateWalkAnimation();
            // With the walk channel closed the unit stands idle in Movement, and StartWalkingFrame
            // keeps its earlier value.
            if (State == BattleUnitStatesE::Movement && IsChannelAllow(BattleUnitChannelsE::Walk)) {
                StartWalkingFrame = frame;
                _view->PlayIdleToWalk();
            }
            break;
        default:
            break;
    }
    StateChangeEvent(*this, old);
}

bool BattleUnit::IsChannelAllow(BattleUnitChannelsE channel) const {
    return _disableChannels[static_cast<std::size_t>(channel)].empty();
}

std::int32_t BattleUnit::DisablerCount(BattleUnitChannelsE channel) const {
    return static_cast<std::int32_t>(_disableChannels[static_cast<std::size_t>(channel)].size());
}

// A disabler is listed once however often it is added, so a single removal takes it out. The walk
// animation is refreshed because the walk channel may just have closed.
void BattleUnit::AddChannelDisabler(BattleUnitChannelsE channel, std::uint32_t disabler) {
    auto& list = ChannelList(_disableChannels, channel);
    if (std::find(list.begin(), list.end(), disabler) != list.end()) return;
    list.push_back(disabler);
    UpdateWalkAnimation();
}

// The channel opens when its last disabler leaves: with 4 and 7 listed, removing 4 keeps it
// closed. An unknown number changes nothing in the list.
void BattleUnit::RemoveChannelDisabler(BattleUnitChannelsE channel, std::uint32_t disabler) {
    auto& list = ChannelList(_disableChannels, channel);
    auto it = std::find(list.begin(), list.end(), disabler);
    if (it != list.end()) list.erase(it);
    UpdateWalkAnimation();
}

bool BattleUnit::CanUseTalent(std::int32_t frame) const {
    return IsChannelAllow(BattleUnitChannelsE::TalentOwner) && LastTalentFrame < frame && ActiveTalent == nullptr &&
           !Card->Talents().empty();
}

// Attack without a target means the castle is being struck, and such a unit stays where it is. The
// stamps are compared strictly, so the last frame of an attack or talent still blocks walking.
bool BattleUnit::CanWalk(std::int32_t frame) const {
    return LastAttackFrame < frame && LastTalentFrame < frame &&
           !(State == BattleUnitStatesE::Attack && !AttackTarget) && IsChannelAllow(BattleUnitChannelsE::Walk) &&
           Speed > 0;
}

bool BattleUnit::IsBulletCard() const { return Card->AttackTypeIsBullet(); }

bool BattleUnit::CanStartAttack(std::int32_t frame) const {
    if (Card->AttackTypeIsNone()) return false;
    // Taken in 64 bits so that the difference cannot overflow, and compared by its size. The test
    // is strict: with a cooldown of 30 frames and a start at 100, the next attack may start at
    // 131. After a talent one extra frame has to pass.
    std::int64_t since = static_cast<std::int64_t>(frame) - _startAttackFrame;
    return SecondsToFrames(Card->AttackCooldown) < (since < 0 ? -since : since) && LastTalentFrame + 1 < frame;
}

// Plans the whole attack ahead as frame numbers. With a delay of 10 frames, an attack started at
// 100 has its pre-impact at 109 and its impact at 110; with no delay they fall on 100 and 101.
void BattleUnit::StartAttack(std::int32_t frame) {
    if (_waitingFirstAttack) {
        _waitingFirstAttack = false;
        if (_events != nullptr) _events->OnFirstAttack(_view->GetCode());
    }
    std::int32_t pre = std::max(0, SecondsToFrames(Card->AttackDelay) - 1);
    // At least pre + 1, so the animation limit does not fall before the impact even when the
    // cooldown is shorter than the delay.
    std::int32_t limit = std::max(pre + 1, SecondsToFrames(Card->AttackCooldown));
    std::int32_t anim = SecondsToFrames(PlayAttackAnimation(limit));
    _startAttackFrame = frame;
    _preImpactAttackFrame = frame + pre;
    _impactAttackFrame = frame + pre + 1;
    LastAttackFrame = frame + anim;
    if (_events != nullptr) _events->OnAttackStart(*_view);
}

// Tests for equality, as CanImpactAttack does, so both have to be asked on every frame: a skipped
// frame loses the strike.
bool BattleUnit::CanPreImpactAttack(std::int32_t frame) const {
    return frame == _preImpactAttackFrame && !Card->AttackTypeIsNone();
}

bool BattleUnit::CanImpactAttack(std::int32_t frame) const {
    return frame == _impactAttackFrame && !Card->AttackTypeIsNone();
}

// ImpactAttack calls this after the bullets or the melee strike have been dealt with.
void BattleUnit::RaiseAttackImpact() {
    if (_events != nullptr) _events->OnAttackImpact(*_view);
    AttackImpactEvent(*this);
}

// The ability bullet is good for one shot and is cleared as it is read, so call this once per
// shot. After that the override container decides, with the card's own bullet, or null if it has
// none, as the fallback.
const ServerData::CardBullets* BattleUnit::GetBullet() {
    if (NextAbilityBullet != nullptr) {
        const auto* bullet = NextAbilityBullet;
        NextAbilityBullet = nullptr;
        return bullet;
    }
    const auto* info = Card->AttackTypeAsBullet();
    return OverrideBullet.GetValue(info != nullptr ? info->CardBullet() : nullptr);
}

// Both sources are used up by reading. A fixed Y goes first and leaves a target in place for the
// next call; a target that is gone or dead is cleared too, but yields nothing.
std::optional<float> BattleUnit::GetNextBulletDestinationY() {
    if (NextBulletDestinationY) {
        std::optional<float> y = NextBulletDestinationY;
        NextBulletDestinationY.reset();
        return y;
    }
    if (NextBulletDestinationTarget) {
        const BattleUnit* target = Arena != nullptr ? Arena->Get(NextBulletDestinationTarget) : nullptr;
        NextBulletDestinationTarget = {};
        if (target != nullptr && target->Hp > 0) return target->LogicPosition.Y;
    }
    return std::nullopt;
}

void BattleUnit::OnAttackEnemy(UnitHandle victim) {
    // Counts strikes in a row on one victim: A, A, B, A gives 1, 2, 1, 1. It is updated before the
    // event, so listeners calling GetAttackNumber see the current strike counted.
    _sameVictimAttacksCount = victim == _lastVictim ? _sameVictimAttacksCount + 1 : 1;
    _lastVictim = victim;
    AttackEnemyEvent(*this, victim);
}

// A count of 0 or less means the subunits alive now. Damage is shared out by subunits: 3 of 4
// alive with damage 100 deal 75. Modifiers multiply in list order, and the result is floored once
// at the end, so keep the order and the single rounding for clients to agree.
std::int32_t BattleUnit::GetDamage(std::int32_t aliveSubunits) const {
    if (aliveSubunits <= 0) aliveSubunits = AliveSubunits;
    float value = Card->SubunitsNumber < 2
                      ? static_cast<float>(_cachedParams.Damage)
                      : static_cast<float>(aliveSubunits * _cachedParams.Damage) / static_cast<float>(Card->SubunitsNumber);
    for (const IDamageModifier* modifier : _buffHolder->DamageModifiers()) {
        if (modifier->Active()) value = value * modifier->GetDamageModifier();
    }
    return FloorToInt(value);
}

void BattleUnit::TakeDamage(const BattleUnit& attacker, std::int32_t damage, std::int32_t frame) {
    // A dead unit takes no more hits, so its Killer is not replaced and no events are raised.
    if (Hp <= 0) return;
    // Negative damage would heal through the hit path; it is taken as none.
    float offered = static_cast<float>(std::max(0, damage));
    // A closed channel brings the damage to 0, but the hit still plays its effect, is logged and
    // raises its events.
    if (IsChannelAllow(BattleUnitChannelsE::TakeDamage)) {
        for (const IIncomeDamageModifier* modifier : _buffHolder->IncomeDamageModifiers()) {
            if (modifier->Active()) offered = offered * modifier->GetIncomeDamageModifier();
        }
    } else {
        offered = 0;
    }
    std::int32_t taken = FloorToInt(offered);
    if (Card->SubunitsNumber > 1 && AliveSubunits >= 2) {
        // The hit points at which the next subunit falls. With 300 full hit points and 3 of 3
        // alive it is 200: a hit of 150 would leave 150, so one subunit falls and the loss is cut
        // to 100. One hit thus fells at most one subunit, and the last one has no threshold.
        std::int32_t threshold = FloorToInt(static_cast<float>(FullHp() * (AliveSubunits - 1)) /
                                            static_cast<float>(Card->SubunitsNumber));
        if (Hp - taken <= threshold) {
            --AliveSubunits;
            const ServerData::Cards::SubunitAnimationData* animations = nullptr;
            for (const auto& record : Card->SubunitsAnimations) {
                if (record && record->SubunitsCount == AliveSubunits) {
                    animations = record.get();
                    break;
                }
            }
            // Null when the card has no record for the new count.
            _view->LoadSubunitAnimations(animations);
            // Reports the count before the loss: 3 when going from 3 to 2.
            if (_events != nullptr) _events->OnSubUnitDeath({AliveSubunits + 1, Self, attacker.Self});
        }
        taken = Hp - std::max(threshold, Hp - taken);
    }
    std::int32_t hpBefore = Hp;
    Hp = std::max(0, Hp - taken);
    if (Hp <= 0) Killer = attacker.Self;
    _view->PlayDamageEffect();
    _view->SetHp(Hp);
    const BattleUnitDamageInfo hit{attacker.Self, Self, damage, taken, hpBefore, Hp, frame, attacker.LogicCoords.Col};
    attacker.LogDamageDealt(hit, this);
    if (_events != nullptr) _events->OnDamage(hit);
    // Listeners get the damage as it was passed in, before modifiers and the subunit cut; the
    // record above holds both that and the amount taken.
    TakeDamageEvent(*this, attacker, damage);
}

void BattleUnit::LogDamageDealt(const BattleUnitDamageInfo& info, const BattleUnit* receiver) const {
    if (_tweaks == nullptr || !_tweaks->EnableBattleUnitLogs.Value()) return;
    Platform::Log::Info(UnitUtils::DamageLine(info, _view->GetCode(), receiver ? receiver->_view->GetCode() : std::string()));
}

// Hp has to be raised beforehand; this only passes it to the view.
void BattleUnit::OnHealing() { _view->SetHp(Hp); }

// A single checker can refuse the buff; it is then neither applied nor held, and the caller gets
// false.
bool BattleUnit::AddBuff(IBuff& buff) {
    for (const IBuffGroupChecker* checker : _buffHolder->BuffGroupCheckers()) {
        if (checker->IgnoreBuff(buff)) return false;
    }
    buff.Apply(*this);
    _buffHolder->Add(buff);
    return true;
}

void BattleUnit::ApplyBuffsChanges(std::int32_t frame) {
    // The holder goes first, because CalcParamValues reads the modifier lists it has just brought
    // up to date.
    _buffHolder->ApplyChanges(frame);
    CalcParamValues();
}

// Starts from BaseParams every time, so a modifier that has ended leaves nothing behind. Current
// hit points keep their share of the maximum: 50 of 100 becomes 75 when the maximum rises to 150,
// and 33 of 100 becomes 16 when it drops to 50.
void BattleUnit::CalcParamValues() {
    ParamValues sum = BaseParams;
    for (const IParamValuesModifier* modifier : _buffHolder->ParamValuesModifiers()) {
        if (modifier->Active()) sum = sum + modifier->GetParamValues();
    }
    if (_cachedParams.Hp > 0) {
        Hp = FloorToInt(static_cast<float>(Hp) / static_cast<float>(_cachedParams.Hp) * static_cast<float>(sum.Hp));
    }
    // An old maximum of 0 or less has no share to keep: the hit points are only capped.
    Hp = std::min(Hp, sum.Hp);
    // Compared before the cache is overwritten; the view is told only of a real change.
    bool changed = !(sum == _cachedParams);
    _cachedParams = sum;
    if (changed) {
        _view->SetMaxHp(_cachedParams.Hp);
        _view->SetHp(Hp);
    }
}

// Rebuilt from the cached speed on each call, so factors do not pile up from frame to frame. One
// running modifier is enough to make the unit run, and the animation is restarted only when that
// flag flips.
void BattleUnit::CalcSpeed() {
    Speed = _cachedParams.Speed;
    bool running = false;
    for (const ISpeedModifier* modifier : _buffHolder->SpeedModifiers()) {
        Speed = Speed * modifier->GetSpeedModifier();
        running = running || modifier->IsRunning();
    }
    if (running != IsRunning) {
        IsRunning = running;
        UpdateWalkAnimation();
    }
}

void BattleUnit::ResetTalentCooldownTimer(const ServerData::CardTalents& talent) {
    for (auto& [row, data] : TalentCooldowns) {
        // Rows are matched by address, so pass the same table row that Init stored; a talent
        // without an entry is ignored.
        if (row != &talent) continue;
        if (const auto* cooldown = talent.Conf->TriggerAsByCooldown()) data.Timer = cooldown->Delay;
        return;
    }
}

void BattleUnit::PlayIdleAnimation() { _view->PlayLoop(IdleAnimation.GetValue(_view->IdleAnimationName())); }
void BattleUnit::PlayWalkAnimation() { _view->PlayLoop(WalkAnimation.GetValue(_view->WalkAnimationName())); }
void BattleUnit::PlayRunAnimation() { _view->PlayLoop(RunAnimation.GetValue("run")); }

// Returns whether the unit is in Movement, not whether it walks: with the walk channel closed it
// plays idle and still returns true.
bool BattleUnit::UpdateWalkAnimation() {
    if (State != BattleUnitStatesE::Movement) return false;
    bool walk = IsChannelAllow(BattleUnitChannelsE::Walk);
    if (IsRunning && walk) {
        PlayRunAnimation();
    } else if (walk) {
        PlayWalkAnimation();
    } else {
        PlayIdleAnimation();
    }
    return true;
}

float BattleUnit::PlayAttackAnimation(std::int32_t limitFrames) {
    std::string name = AttackAnimation.GetValue(_view->AttackAnimationName());
    if (_view->ShowsAnimations()) KeepAnimation(_attackPromise, _attackSerial, _view->PlayOnce(name, limitFrames));
    // The length comes from the card's skeleton, alike on every client, never from the screen.
    float duration = _skeleton ? _skeleton(*Card, name) : 0.0f;
    // A limit of 0 or less leaves the length uncapped.
    if (limitFrames > 0) duration = std::min(duration, static_cast<float>(limitFrames) * FrameDuration);
    return duration;
}

Platform::Promises::Promise<> BattleUnit::PlayTalentAnimation(const ServerData::CardTalents& talent,
                                                             std::int32_t limitFrames) {
    // Without a cast animation there is nothing to wait for, so the caller gets a promise that is
    // already resolved.
    if (talent.CastAnimation.empty()) {
        PlayWalkOrIdle();
        return Platform::Promises::Promise<>::Resolved();
    }
    auto promise = _view->PlayTalent(talent, talent.CastAnimation, limitFrames);
    KeepAnimation(_talentPromise, _talentSerial, promise);
    return promise;
}

void BattleUnit::RemoveFx(std::uint32_t owner) {
    // Goes backwards, so a removal does not shift the entries still to be visited. An effect
    // shared by several owners stays until the last one is removed.
    for (std::size_t i = _view->FxCount(); i-- > 0;) {
        IUnitFx& fx = _view->FxAt(i);
        if (!fx.RemoveOwner(owner) || fx.HasOwners()) continue;
        fx.PlayDisappear();
        _view->RemoveFxAt(i);
    }
}

void BattleUnit::AlignFx() {
    for (std::size_t i = _view->FxCount(); i-- > 0;) {
        IUnitFx& fx = _view->FxAt(i);
        fx.Align();
        // A timer of 0 or less on entry means no time limit, and such an effect stays until
        // RemoveFx. A running timer loses one frame per call and ends the effect whatever owners
        // it has, so call this once a frame.
        if (fx.Timer() <= 0) continue;
        fx.SetTimer(fx.Timer() - FrameDuration);
        if (fx.Timer() > 0) continue;
        fx.PlayDisappear();
        _view->RemoveFxAt(i);
    }
}

void BattleUnit::UpdateDebugInfo() {
    if (_tweaks == nullptr) return;
    if (_tweaks->EnableBattleUnitLogs.Value()) {
        _view->SetAdditionalInfo("(" + std::to_string(LogicCoords.Col) + ":" + std::to_string(LogicCoords.Row) + ")");
    }
    const bool ids = _tweaks->VisualizeIdsInBattle.Value();
    const bool cooldowns = _tweaks->VisualizeTalentCooldownInBattle.Value();
    if (!ids && !cooldowns) return;
    std::string label = ids ? _view->GetCode() : std::string();
    if (cooldowns) {
        for (const auto& [talent, data] : TalentCooldowns) {
            // Timers that have run out get no line; the line break goes in only when the label
            // already has text.
            if (data.Timer <= 0) continue;
            char timer[32];
            std::snprintf(timer, sizeof timer, "%.2f", static_cast<double>(data.Timer));
            if (!label.empty()) label += "\n";
            label.append(talent->Title).append(" - ").append(timer);
        }
    }
    _view->SetDebugLabel(label);
}

// Several owners may ask for the ghostly look, and it lasts until the last of them turns it off.
void BattleUnit::SetGhostlyEnabled(std::uint32_t owner, bool on) {
    auto it = std::find(_ghostly.begin(), _ghostly.end(), owner);
    if (on && it == _ghostly.end()) _ghostly.push_back(owner);
    if (!on && it != _ghostly.end()) _ghostly.erase(it);
    _view->SetGhostly(!_ghostly.empty());
}

// Speed is worked out before the holder ticks, so it reflects the speed modifiers as they stood at
// the start of the frame.
void BattleUnit::Tick(std::int32_t frame) {
    CalcSpeed();
    _buffHolder->Tick(frame);
    AlignFx();
    if (State == BattleUnitStatesE::Movement && !_view->IsMainAnimationPlaying()) {
        ++_noAnimationFrames;
        // One frame without a playing animation is tolerated. From the second on, the walk
        // animation is started again and logged on every frame until the view reports it playing.
        if (_noAnimationFrames > 1) {
            Platform::Log::Info("#" + _view->GetCode() + "# Movement animation is broke.");
            UpdateWalkAnimation();
        }
    } else {
        _noAnimationFrames = 0;
    }
}

}  // namespace ORV::Battle::Logic
